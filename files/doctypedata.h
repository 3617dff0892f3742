#pragma once
// Which file extensions are editable text and which are binary (opened in the
// hex view, skipped by searches). Lookups ignore case. Worker threads may look
// up while the GUI thread edits the text extensions: all access is locked.
#include <QSet>
#include <QString>
#include <QStringList>

class DocTypeData {
public:
    DocTypeData() = default;
    ~DocTypeData() = default;

    static bool isSupportExt(QString ext);
    static bool isHexExt(QString ext);
    // The text after the last dot of a path's file name; empty when it has none.
    static QString fileSuffix(const QString& path);
    // Whether a file is compared as text: a text suffix, else a text MIME type
    // (which may read the file's head). Safe on any thread once the tables are built.
    static bool isTextFile(const QString& path);
    // Builds the tables once, on the GUI thread, before any worker consults them.
    static void initSupportFileTypes();

    // The options page of file types edits the tables through these.
    static QStringList extBindFileType();
    static void setExtBindFileType(const QStringList& groups);
    static void addSupportExt(QString ext);
    static void removeSupportExt(QString ext);

private:
    // The pointer is read after the tables are built, hence by reference.
    static bool contains(QSet<QString>* const& table, const QString& ext);

    static QSet<QString>* s_binFileExts;
    static QSet<QString>* s_supportFileExts;
    static QStringList s_extBindFileType;
};
