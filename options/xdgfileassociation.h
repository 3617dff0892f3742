#pragma once
// File associations on a freedesktop.org desktop: a desktop entry of our
// own in $XDG_DATA_HOME/applications that starts the program with the file,
// made the user's default application of the extension's MIME type through
// xdg-mime. Removing takes our entry out of the user's mimeapps.list only
// where it is the default. No system file is touched.
#include "options/fileassociation.h"

#include <QCoreApplication>
#include <QString>

class XdgFileAssociation : public FileAssociation {
public:
    // program: the absolute path that the desktop entry starts.
    explicit XdgFileAssociation(QString program = QCoreApplication::applicationFilePath());

    bool prepare(QString* error) override;
    bool add(const QString& ext, QString* error) override;
    bool remove(const QString& ext, QString* error) override;

    static const char* const DESKTOP_ID;
    static QString desktopEntryPath();
    static QString mimeAppsPath();
    // The MIME type the shared MIME database gives files of ext; empty when none.
    static QString mimeTypeOf(const QString& ext);
    // The Exec value that starts program with one file: the path, quoted and
    // escaped as desktop entries require where it holds a reserved
    // character, then %f. Empty when the path holds characters a desktop
    // entry cannot carry.
    static QString execValue(const QString& program);
    // mimeapps.list content without our entry as the default of mimeType;
    // the same bytes when it is not (or not only) ours.
    static QByteArray withoutOurDefault(const QByteArray& content, const QString& mimeType);

private:
    QString m_program;
};
