#pragma once
// A file for a save to fail on, in a folder named after the fault: on a tiny
// tmpfs ("tmpfs"), under permissions that bind root too ("readonly"; the test
// makes the file read-only when it wants), or with a folder or a link to
// another file at the path of the new file a save writes first ("folder",
// "link"). Any other kind is a plain file. skip() says why the fault cannot
// be made here.
#include "testfiles.h"
#include "testsupport.h"

#include <QDir>
#include <memory>

class SaveFault {
public:
    SaveFault(const TestFiles& files, const QString& kind, const QString& name, const QByteArray& bytes,
              int tmpfsKib = 0)
        : m_elsewhere(files.path("elsewhere"))
    {
        const QString folder = files.path(kind);
        QDir().mkpath(folder);
        if (kind == "tmpfs") {
            m_disk = std::make_unique<testsupport::TinyTmpfs>(folder, tmpfsKib);
            if (m_disk->path().isEmpty()) {
                m_skip = "no tmpfs can be mounted here";
                return;
            }
        }
        if (kind == "readonly") {
            m_permissions = std::make_unique<testsupport::PermissionsBind>();
            if (!m_permissions->bound()) {
                m_skip = "permissions cannot be made to bind root here";
                return;
            }
        }
        m_path = folder + "/" + name;
        if (!testsupport::writeBytes(m_path, bytes) || !testsupport::writeBytes(m_elsewhere, kUntouched))
            m_skip = "the fixture cannot be written";
        const QString newFile = m_path + ".vlxtmp";
        if ((kind == "folder" && !QDir().mkdir(newFile)) || (kind == "link" && !QFile::link(m_elsewhere, newFile)))
            m_skip = "the fixture cannot be made";
    }
    ~SaveFault()
    {
        m_permissions.reset();
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    SaveFault(const SaveFault&) = delete;
    SaveFault& operator=(const SaveFault&) = delete;

    QString skip() const { return m_skip; }
    QString path() const { return m_path; }
    // A file the save must never write through nor remove.
    bool elsewhereUntouched() const { return testsupport::readBytes(m_elsewhere) == kUntouched; }
    QString elsewhere() const { return m_elsewhere; }

private:
    static constexpr const char* kUntouched = "not to be touched";
    QString m_elsewhere;
    QString m_path;
    QString m_skip;
    std::unique_ptr<testsupport::TinyTmpfs> m_disk;
    std::unique_ptr<testsupport::PermissionsBind> m_permissions;
};
