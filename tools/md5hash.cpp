/*
 * Computes the digest of typed text or of files and appends the results to the output box. A
 * change of text or of method enters on_hash, which either hashes the text at once or starts a
 * pass over the pending files. hashNextFiles works through small files directly and returns as
 * soon as a large one goes to the worker thread; largeFileDone joins that worker and calls
 * hashNextFiles again for the rest. m_runState guards the pass: on_hash sets 1, on_cancel sets 2,
 * endPass puts 0 back, and the commands that would disturb the pending list are refused until
 * then.
 */
#include "tools/md5hash.h"

#include "tools/filehash.h"
#include "tools/toolsourcebox.h"
#include "ui_md5hash.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

constexpr qint64 kLargeFile = 104857600; // larger files go to the worker
constexpr int kChunk = 10485760;

} // namespace

Md5hash::Md5hash(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_Md5hashClass>())
    , m_methods(new QButtonGroup(this))
{
    ui->setupUi(this);
    // The button ids are the algorithm values themselves, so checkedId() can be cast straight back
    // to an algorithm.
    m_methods->addButton(ui->md4RadioBt, QCryptographicHash::Md4);
    m_methods->addButton(ui->md5RadioBt, QCryptographicHash::Md5);
    m_methods->addButton(ui->sha1RadioBt, QCryptographicHash::Sha1);
    m_methods->addButton(ui->sha256RadioBt, QCryptographicHash::Sha256);
    m_methods->addButton(ui->kec256RadioBt, QCryptographicHash::Keccak_256);
    m_methods->addButton(ui->sha3RadioBt, QCryptographicHash::RealSha3_256);
    setProperty("working", 0);

    connect(ui->toolButton, &QToolButton::clicked, this, &Md5hash::slot_select);
    connect(ui->cancelBt, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton, &QPushButton::clicked, this, &Md5hash::on_copyClipboard);
    connect(ui->clear, &QPushButton::clicked, this, &Md5hash::on_clear);
    connect(ui->cancalBt, &QPushButton::clicked, this, &Md5hash::on_cancel);
    connect(m_methods, &QButtonGroup::idClicked, this, &Md5hash::on_methodIdChange);
    connect(ui->srcTextEdit, &QPlainTextEdit::textChanged, this, &Md5hash::on_hash);
    // information is also emitted on the worker thread. The automatic connection queues those
    // calls to this object's thread, so on_msg touches the text box only there.
    connect(this, &Md5hash::information, this, &Md5hash::on_msg);
}

Md5hash::~Md5hash()
{
    // The worker uses this object: it is stopped and joined first.
    if (m_worker) {
        // The worker sees this value at its next progress callback and stops reading. The finished
        // call still queued to this object is dropped when the object is destroyed.
        m_runState = 2;
        m_worker->wait();
    }
}

// Returns true, after logging a message, while a pass is under way. A requested cancel still
// counts as busy, because the worker may hold the file and the digest until endPass.
bool Md5hash::refuseWhileBusy()
{
    if (m_runState == 0)
        return false;
    emit information(tr("Busy, please wait to complete or cancel the task"));
    return true;
}

void Md5hash::on_hash()
{
    const QString text = ToolSourceBox::exactText(ui->srcTextEdit);
    // Empty text is tested first, so clearing the source box ends here without a busy message.
    if (text.isEmpty() || refuseWhileBusy())
        return;
    m_runState = 1;
    setProperty("working", 1);

    QString target = text;
    if (!m_fileMode) {
        if (text.startsWith(QLatin1String("file:///"))) {
            target = text.trimmed().split(QLatin1Char('\n')).last().mid(7);
            m_fileMode = true;
            m_pending << target;
            appendToSource();
        } else if (ToolSourceBox::namesExistingPath(text)) {
            m_fileMode = true;
            m_pending << text;
        }
    }
    // Text that names no existing path is hashed as text, even in file mode, and the pending list
    // is dropped so that the next pass does not pick it up.
    if (!m_fileMode || !ToolSourceBox::namesExistingPath(target)) {
        m_fileMode = false;
        m_pending.clear();
        hashText(text);
        endPass();
        return;
    }
    // The pass keeps its own copy of the algorithm and its name: the radio buttons can still be
    // clicked while a worker reads, and every result line has to match the digest made.
    m_algorithm = m_methods->checkedId();
    m_algorithmName = m_methods->checkedButton()->text();
    m_next = 0;
    m_results.clear();
    hashNextFiles();
}

// Adds an empty line below a dropped address. With the signal connected, the change would enter
// on_hash again in the middle of the pass and log the busy message.
void Md5hash::appendToSource()
{
    disconnect(ui->srcTextEdit, &QPlainTextEdit::textChanged, this, &Md5hash::on_hash);
    ui->srcTextEdit->appendPlainText(QString());
    connect(ui->srcTextEdit, &QPlainTextEdit::textChanged, this, &Md5hash::on_hash);
}

void Md5hash::hashText(const QString& text)
{
    const auto algorithm = QCryptographicHash::Algorithm(m_methods->checkedId());
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), algorithm).toHex();
    ui->hashTextEdit->setPlainText(QString("%1 \n").arg(QString::fromLatin1(digest)));
}

QString Md5hash::resultLine(const QString& path, const QString& digest) const
{
    return tr("File %1 %2 hash is \n%3\n").arg(path, m_algorithmName, digest);
}

// Can be entered repeatedly in one pass. m_next is advanced before a file is handled, so the call
// from largeFileDone continues with the file after the large one.
void Md5hash::hashNextFiles()
{
    const auto algorithm = QCryptographicHash::Algorithm(m_algorithm);
    while (m_next < m_pending.size()) {
        const QString path = m_pending.at(m_next++);
        if (QFileInfo(path).size() > kLargeFile) {
            m_largeDigest = std::make_unique<QCryptographicHash>(algorithm);
            // Returning here leaves m_runState set and the results collected so far in m_results.
            // If no worker starts, the file gets no result line and the loop goes on.
            if (dealLargeFileInThread(path, m_largeDigest.get()))
                return;
            continue;
        }
        QCryptographicHash digest(algorithm);
        QFile file(path);
        const bool read = file.open(QIODevice::ReadOnly) && digest.addData(&file);
        m_results << resultLine(path, read ? QString::fromLatin1(digest.result().toHex()) : tr("Error Null"));
    }
    // Results are shown together at the end, in list order, after the progress messages of the
    // large files.
    for (const QString& line : qAsConst(m_results))
        ui->hashTextEdit->appendPlainText(line);
    m_results.clear();
    m_fileMode = false;
    m_pending.clear();
    endPass();
}

void Md5hash::endPass()
{
    m_runState = 0;
    setProperty("working", 0);
}

// The caller keeps ownership of hash, which must outlive the thread. Here it is m_largeDigest,
// released only after the join in largeFileDone.
bool Md5hash::dealLargeFileInThread(QString path, QCryptographicHash* hash)
{
    m_workerFailed = false;
    m_worker.reset(QThread::create([this, path, hash] { readLargeFile(path, hash); }));
    // Queued: the worker's messages come first, then the end of its file.
    connect(m_worker.get(), &QThread::finished, this, [this, path] { largeFileDone(path); });
    m_worker->start();
    // A very short run may be over already, so a finished thread counts as started too; its queued
    // finished call still continues the pass.
    if (m_worker->isRunning() || m_worker->isFinished())
        return true;
    m_worker.reset();
    emit information(tr("Read large file %1 failed ... ").arg(path));
    return false;
}

void Md5hash::largeFileDone(const QString& path)
{
    // finished is emitted shortly before the thread has really ended, and destroying a QThread
    // that still runs aborts the program, hence the wait before the reset.
    m_worker->wait();
    m_worker.reset();
    // A failed or cancelled file has only part of its data in the digest, so no result line is
    // made from it.
    if (!m_workerFailed && m_runState != 2) {
        emit information(tr("Cmp large file %1 finish !").arg(path));
        m_results << resultLine(path, QString::fromLatin1(m_largeDigest->result().toHex()));
    }
    m_largeDigest.reset();
    hashNextFiles();
}

// Runs on the worker thread: it reports through signals and touches no widget, and it shares only
// the atomic state and the digest with the window's thread.
void Md5hash::readLargeFile(const QString& path, QCryptographicHash* hash)
{
    emit information(tr("Deal large file size %1 filepath %2 , please wait ...").arg(QFileInfo(path).size()).arg(path));
    const QString baseName = QFileInfo(path).completeBaseName();
    qint64 reported = 0;
    const HashFileResult result = hashFileInChunks(path, *hash, kChunk, [&](qint64 done, qint64 size) {
        // Reports only after more than a hundredth of the file has been read since the last
        // report. For 209715200 bytes that is 2097152, so a call at 10485760 bytes done reports
        // 5%.
        if (done - reported > size / 100) {
            emit information(tr("File %1 hash integrity rate %2% ...").arg(baseName).arg(done * 100 / size));
            reported = done;
        }
        if (m_runState != 2)
            return true;
        emit information(tr("Cmp large file %1 cancel !").arg(path));
        return false;
    });
    if (result == HASH_FILE_FAILED) {
        emit information(tr("Read large file %1 failed ... ").arg(path));
        m_workerFailed = true;
    }
}

void Md5hash::on_methodIdChange(int)
{
    on_hash();
}

void Md5hash::on_msg(QString text)
{
    ui->hashTextEdit->appendPlainText(text);
}

void Md5hash::slot_select()
{
    // The running pass reads the pending list after its worker ends.
    if (refuseWhileBusy())
        return;
    ToolSourceBox::selectFile(this, m_pending, m_fileMode, ui->srcTextEdit, ui->hashTextEdit);
}

void Md5hash::on_copyClipboard()
{
    ToolSourceBox::copyResult(this, ui->hashTextEdit, tr("Copy to clipboard Finished!"));
}

void Md5hash::on_clear()
{
    if (refuseWhileBusy())
        return;
    ui->hashTextEdit->clear();
    m_fileMode = false;
    m_pending.clear();
    // Fires textChanged, but on_hash returns at once on the empty text.
    ui->srcTextEdit->clear();
}

void Md5hash::on_cancel()
{
    // Only a running pass may be marked: setting 2 while idle would leave the window busy for
    // good, as no endPass would follow.
    if (m_runState != 0)
        m_runState = 2;
}

void Md5hash::closeEvent(QCloseEvent* event)
{
    // Closing is refused until the pass has ended; after a cancel that means until the worker has
    // been joined and endPass has run.
    if (refuseWhileBusy())
        event->ignore();
    else
        event->accept();
}
