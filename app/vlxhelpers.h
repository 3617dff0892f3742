#pragma once
// Small free helpers of paths, sizes and file transfers, shared by engines and
// windows. readfile, writefile, tranFileSize and getRegularFilePath keep no
// state and may run on worker threads; getUserLangDirPath belongs to the GUI
// thread. The widget helpers are in app/widgethelpers.h.
#include <QString>

class QFile;

// Turns every backslash into a slash, in place; returns the changed path.
QString getRegularFilePath(QString& path);

// The form a path takes before it is compared, stored or becomes a
// document's path, so that one file is one document: slashes, absolute
// against the current folder, cleaned. Where cleaning would name another
// file (a link before a ".."), the path with its links resolved.
QString getDocumentFilePath(QString path);

// Whether two such paths name one file: the same path, or, for existing
// files, the same path with every link resolved.
bool isSameDocumentFile(const QString& a, const QString& b);

// Swap file of a safe save: "%1/%2.swp", the file's folder and name.
QString getSwapFilePath(QString path);

// Folder of the user-defined language files (not created here).
QString getUserLangDirPath();

// A byte count as text in units of 1024: "1024", "1.50 KB", "3.00 MB", "5.00 GB".
QString tranFileSize(long long size);

// Reads or writes the whole length, going on after short transfers; the
// result is the count done, short when the file ended or failed.
int readfile(QFile& file, char* buffer, int length);
int writefile(QFile& file, char* buffer, int length);
