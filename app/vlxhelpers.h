#pragma once
// Small free helpers shared by the windows of every subsystem. readfile,
// writefile, tranFileSize and getRegularFilePath keep no state and may run on
// worker threads; the others belong to the GUI thread.
#include <QFont>
#include <QString>

class QFile;
class QWidget;

// Turns every backslash into a slash, in place; returns the changed path.
QString getRegularFilePath(QString& path);

// Folder of the user-defined language files (not created here).
QString getUserLangDirPath();

// A byte count as text in units of 1024: "1024", "1.50 KB", "3.00 MB", "5.00 GB".
QString tranFileSize(long long size);

// Shows the folder of a file, or the folder itself, in the desktop's file manager.
void showFileInExplorer(QString path);

// Reads or writes the whole length, going on after short transfers; the
// result is the count done, short when the file ended or failed.
int readfile(QFile& file, char* buffer, int length);
int writefile(QFile& file, char* buffer, int length);

// Applies the font to the widget and every widget below it.
void setWidgetFont(QWidget* widget, const QFont& font);
