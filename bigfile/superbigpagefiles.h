#pragma once
// The edited pages of a super-big file, one file each, in a private folder
// made for the window: created new beside the file (".tmp_<name>.XXXXXX",
// mode 0700), or in the user's cache folder when the file's folder does not
// allow it. Page files are created exclusively, never through a link, 0600.
// Only files made here are ever removed, then the folder itself.
#include <QByteArray>
#include <QSet>
#include <QString>

class SuperBigPageFiles {
public:
    explicit SuperBigPageFiles(const QString& filePath);
    ~SuperBigPageFiles();
    SuperBigPageFiles(const SuperBigPageFiles&) = delete;
    SuperBigPageFiles& operator=(const SuperBigPageFiles&) = delete;

    // Makes the folder when there is none yet.
    bool ensureFolder(QString* error);
    // Empty until ensureFolder succeeded.
    QString folder() const { return m_folder; }

    // Writes a new page file of that number; false with the reason.
    bool write(int id, const QByteArray& bytes, QString* error);
    bool read(int id, QByteArray& bytes, QString* error) const;
    // A descriptor of the page file for reading, the caller closes it; -1 when there is none.
    int open(int id) const;
    void remove(int id);
    // Every page file made here, then the folder.
    void removeAll();

private:
    QString m_filePath;
    QString m_folder;
    int m_folderFd = -1;
    QSet<int> m_made;
};
