#pragma once
// What the file association window needs of the desktop: the program's own
// entry made ready, and the program made (or no longer) the handler of one
// extension. Each answer is true, or false with the reason.
#include <QString>

class FileAssociation {
public:
    virtual ~FileAssociation();

    virtual bool prepare(QString* error) = 0;
    virtual bool add(const QString& ext, QString* error) = 0;
    // Takes away only what add gave: another program's handling stays.
    virtual bool remove(const QString& ext, QString* error) = 0;

    // "." followed by one or more letters, digits, "_", "+" or "-".
    static bool isValidExtension(const QString& ext);
};
