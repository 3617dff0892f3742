#pragma once
// The fixture files of one test, in a folder of their own that goes away
// with the test.
#include "testsupport.h"

#include <QTemporaryDir>

class TestFiles {
public:
    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString make(const QString& name, const QByteArray& bytes) const
    {
        const QString file = path(name);
        if (!testsupport::writeBytes(file, bytes))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

private:
    QTemporaryDir m_dir;
};
