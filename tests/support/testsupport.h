#pragma once
// Shared fixtures of the test suite: files made by the test, encodings
// converted by iconv, and answers to modal dialogs.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QWidget;

namespace testsupport {

QByteArray readBytes(const QString& path);
bool writeBytes(const QString& path, const QByteArray& bytes);
// The file saved anew by another program: a new file renamed over it. Cut
// short in place, a file a view maps and still reads would end the process.
bool replaceBytes(const QString& path, const QByteArray& bytes);

// Converts with the system iconv; fails the calling test when iconv refuses.
QByteArray iconv(const QByteArray& bytes, const char* from, const char* to);

// Runs a program to its end and returns its exit code (-1 when it did not start).
int run(const QString& program, const QStringList& args, QByteArray* out = nullptr, int timeoutMs = 60000);

bool isRoot();

// Entries of a folder, hidden ones too, sorted by name.
QStringList folderEntries(const QString& folder);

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

// A tmpfs of the given size in KiB mounted at a folder while it lives, for
// full-disk faults; path() is empty where none can be mounted.
class TinyTmpfs {
public:
    TinyTmpfs(const QString& at, int kib);
    ~TinyTmpfs();
    TinyTmpfs(const TinyTmpfs&) = delete;
    TinyTmpfs& operator=(const TinyTmpfs&) = delete;
    QString path() const { return m_path; }

private:
    QString m_path;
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

// Answers the next modal widgets in order: each step waits until the one
// before it was given, so two dialogs may share a button's name.
class ModalAnswers {
public:
    struct Step {
        QString button;
        std::function<void(QWidget*)> before = {};
    };
    ModalAnswers(std::initializer_list<Step> steps);
    explicit ModalAnswers(const QList<Step>& steps);
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;
    bool allAnswered() const;
    QString seenText() const; // the texts of every box answered so far

private:
    void next();
    QList<Step> m_steps;
    QList<ModalAnswer*> m_answers;
    int m_given = 0;
};

// A step's before: types path into the file name field of a file dialog.
std::function<void(QWidget*)> nameInFileDialog(const QString& path);

// Processes events until cond() holds or timeoutMs passes; returns cond().
bool waitFor(const std::function<bool()>& cond, int timeoutMs = 10000);

// A wait for work whose time grows with its size: ms, stretched for the
// sanitizer builds, which run such work several times slower.
int workTimeout(int ms);

// Runs this test program again with the variables ("NAME=value") added to its
// environment. True when it ran to its end, its exit code then in *code;
// false when a signal ended it or it did not end in time.
bool runSelf(const QStringList& environment, int* code, int timeoutMs = 120000);

} // namespace testsupport
