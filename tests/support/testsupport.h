#pragma once
// Shared fixtures of the test suite: files made by the test, encodings
// converted by iconv, and answers to modal dialogs.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace testsupport {

QByteArray readBytes(const QString& path);
bool writeBytes(const QString& path, const QByteArray& bytes);

// Converts with the system iconv; fails the calling test when iconv refuses.
QByteArray iconv(const QByteArray& bytes, const char* from, const char* to);

// Runs a program to its end and returns its exit code (-1 when it did not start).
int run(const QString& program, const QStringList& args, QByteArray* out = nullptr, int timeoutMs = 60000);

bool isRoot();

// Entries of a folder, hidden ones too, sorted by name.
QStringList folderEntries(const QString& folder);

// A tiny tmpfs of size KiB mounted on folder (made when missing) while it
// lives: a full disk for the tests. path() is empty where none can be mounted.
// Files still open on it do not keep it mounted.
class TmpfsMount {
public:
    TmpfsMount(const QString& folder, int kib);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    QString path() const { return m_path; }

private:
    QString m_path;
};

// While it lives, file permissions bind the calling thread even under root:
// the capabilities that override them are set aside, and access() is kept
// from taking them back. bound() is false where that cannot be done.
class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;
    bool bound() const { return m_bound; }

private:
    bool m_bound = true;
    bool m_dropped = false;
    int m_secureBits = 0;
    unsigned m_effective[2] = {};
};

// Clicks the named button (its text without '&', or its object name) of the next
// modal widget that becomes active, from inside the event loop of that dialog.
// The returned handle's destructor stops waiting. Widget tests only: engine
// tests link testsupport_core, which leaves it out.
class ModalAnswer {
public:
    explicit ModalAnswer(const QString& button, std::function<void(QWidget*)> before = {});
    ~ModalAnswer();
    bool answered() const;
    QString seenText() const; // the dialog's text when it is a QMessageBox-like box
private:
    struct Impl;
    Impl* d;
};

// Processes events until cond() holds or timeoutMs passes; returns cond().
bool waitFor(const std::function<bool()>& cond, int timeoutMs = 10000);

} // namespace testsupport
