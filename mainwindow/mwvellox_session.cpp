// The session: written to the session list and the temporary folder when the
// main window closes, restored at the next start as tabs that are loaded
// when they are first needed.
#include "mainwindow/mwvellox.h"

#include "app/diskwriter.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "files/sessionlist.h"
#include "files/tempfolder.h"
#include "mainwindow/draggabletabwidget.h"
#include "qscilexerext.h"
#include "ui_mwvellox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QToolButton>
#include <algorithm>

namespace {

// Files this big or bigger never enter the session.
constexpr qint64 kSessionFileLimit = 5 * 1024 * 1024;
// Set on a view whose copy was written by the close under way.
const char* const kFreshCopy = "sessioncopy";
// Set on a view whose entry is in the list the close under way wrote.
const char* const kEntryWritten = "sessionentry";

// Lives as long as the window that restored the session: its lazy tabs need
// the records whenever they are first shown or saved.
QMap<QString, FileRestoreInfo_>* s_restoreRecords = nullptr;

const FileRestoreInfo_* restoreRecord(const QString& path)
{
    if (!s_restoreRecords)
        return nullptr;
    auto found = s_restoreRecords->constFind(path);
    return found == s_restoreRecords->constEnd() ? nullptr : &found.value();
}

} // namespace

QSet<QString> restoredSessionCopies()
{
    QSet<QString> copies;
    if (s_restoreRecords)
        for (const FileRestoreInfo_& record : *s_restoreRecords)
            if (!record.copy.isEmpty())
                copies.insert(record.copy);
    return copies;
}

void renameRestoredDocument(const QString& from, const QString& to)
{
    if (!s_restoreRecords || !s_restoreRecords->contains(from))
        return;
    FileRestoreInfo_ record = s_restoreRecords->take(from);
    record.path = to;
    s_restoreRecords->insert(to, record);
}

namespace {

QString tempFolderFile(const QString& name)
{
    QString path = QString("%1/%2").arg(getGlboalTempSaveDir(), name);
    return getRegularFilePath(path);
}

bool tooBigForSession(const QString& path)
{
    return QFileInfo(path).size() >= kSessionFileLimit;
}

// The copy of a modified document: written now unless this close wrote it
// already; a lazy document keeps the copy it was restored from.
bool keepSessionCopy(ScintillaEditView* view, const QString& copy)
{
    if (view->property(kFreshCopy).toBool())
        return true;
    if (getLazyLoadProperty(view) != 1)
        return writeTempCopy(view, copy);
    // Copies of older entries are named by their key; their text moves to
    // the name the new entry gives.
    const FileRestoreInfo_* record = restoreRecord(getRegularFilePathProperty(view));
    if (!record || record->copy.isEmpty() || record->copy == copy || !DiskWriter::isOwnRegularFile(record->copy))
        return true;
    QFile old(record->copy);
    if (!old.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = old.readAll();
    return old.error() == QFileDevice::NoError && DiskWriter::replaceOwnFile(copy, bytes, nullptr);
}

int viewLanguage(ScintillaEditView* view, bool changed)
{
    if (QsciLexer* lexer = view->lexer()) {
        const int id = QsciLexerExt::of(lexer)->lexerId();
        return id > 97 ? PLAIN_TEXT_LANG : id;
    }
    if (!changed || getLazyLoadProperty(view) == 1)
        return getLexerIdProperty(view);
    return PLAIN_TEXT_LANG;
}

} // namespace

void MwVellox::closeAllFileStatic()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    // A refused close leaves every document as it was, watched again.
    auto keepOpen = [tabs] {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            page->setProperty(kFreshCopy, QVariant());
            page->setProperty(kEntryWritten, QVariant());
            if (getDocTypeProperty(page) == TXT_TYPE && getFileNewIndexProperty(page) == -1)
                addWatchFilePath(getRegularFilePathProperty(page));
        }
    };
    m_closeCancelled = false;

    // The unsaved text of every document is kept before anything closes. A
    // document whose text cannot be kept (its copy fails, or its file is too
    // big for the session) gets the save question; a Cancel there leaves the
    // window as it was. "Do not save all" lasts for this close only.
    m_closeNoSaveAll = false;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        // Quick-text edits have no session copy: they are saved or dropped
        // now, and a save that fails or is cancelled keeps the window open.
        if (auto* quick = qobject_cast<CoreEditView*>(tabs->widget(i))) {
            if (quick->getModel() && (quick->getModel()->modified || getTextChangeProperty(quick))) {
                tabs->setCurrentIndex(i);
                tabClose(nullptr, i, true, true, false, nullptr, false);
                if (m_closeCancelled) {
                    keepOpen();
                    return;
                }
            }
            continue;
        }
        auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i));
        if (!view || getDocTypeProperty(view) != TXT_TYPE || !getTextChangeProperty(view)
            || getLazyLoadProperty(view) == 1)
            continue;
        const QString path = getRegularFilePathProperty(view);
        const bool untitled = getFileNewIndexProperty(view) >= 0;
        const bool kept = (untitled || !tooBigForSession(path))
                          && writeTempCopy(view, tempFolderFile(getDirtyTempFileName(path, 0)));
        if (kept) {
            view->setProperty(kFreshCopy, true);
            continue;
        }
        tabs->setCurrentIndex(i);
        showMessage(tr("The unsaved text of %1 cannot be kept for the next start.").arg(path), 0);
        tabClose(nullptr, i, true, true, false, nullptr, false);
        if (m_closeCancelled) {
            m_closeNoSaveAll = false;
            keepOpen();
            return;
        }
    }
    m_closeNoSaveAll = false;

    std::unique_ptr<QSettings> list(getTempIniQSetting());
    QMap<QString, QVariant> previous;
    for (const QString& key : list->allKeys())
        previous.insert(key, list->value(key));
    list->clear();
    bool unsaved = false;
    QStringList swapFiles;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i));
        saveSnapshotFile(view, i, *list, swapFiles);
        if (view)
            view->setProperty(kEntryWritten, true);
        unsaved = unsaved || (view && getTextChangeProperty(view));
    }
    // The entries are on disk before the first tab goes; without them the
    // copies of unsaved text would never come back.
    list->sync();
    const bool written = list->status() == QSettings::NoError;
    if (!written && unsaved) {
        // What stays pending is written by the next sync of the list: the
        // last session, until this window closes.
        list->clear();
        for (auto it = previous.cbegin(); it != previous.cend(); ++it)
            list->setValue(it.key(), it.value());
        keepOpen();
        QMessageBox::warning(this, tr("Error"),
                             tr("The session could not be written to %1. The window stays open.").arg(list->fileName()));
        m_closeCancelled = true;
        return;
    }
    // A swap file is the last copy of its text until the list names the cache copy.
    if (written)
        for (const QString& swap : swapFiles)
            DiskWriter::removeOwnFile(swap);

    VlxSetting::updataKeyValueFromNumSets(LATI_KEY, tabs->currentIndex());
    disconnect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged);
    for (int i = tabs->count() - 1; i >= 0; --i) {
        tabs->setCurrentIndex(i);
        closeFileStatic(i, *list);
    }
    list.reset();
    VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 1);
}

void MwVellox::closeFileStatic(int index, QSettings& list)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QWidget* page = tabs->widget(index);
    if (!page)
        return;
    QString path = getFilePathProperty(page);
    switch (getDocTypeProperty(page)) {
    case BIG_TEXT_BLOCK_TYPE:
    case HEX_TYPE:
        // Their own savers and records, as in any close; they have no entry.
        tabClose(page, -1, false, true, false, nullptr, false);
        return;
    case QUICK_TEXT_TYPE:
        if (auto* quick = qobject_cast<CoreEditView*>(page))
            closeQuickTextTab(quick, path);
        return;
    default:
        break;
    }
    if (auto* view = qobject_cast<ScintillaEditView*>(page); view && !view->property(kEntryWritten).toBool()) {
        QStringList swapFiles;
        saveSnapshotFile(view, index, list, swapFiles);
        list.sync();
        if (list.status() == QSettings::NoError)
            for (const QString& swap : swapFiles)
                DiskWriter::removeOwnFile(swap);
    }
    tabs->removeTab(index);
    releaseNewFileId(page);
    removeWatchFilePath(path);
    page->deleteLater();
}

bool MwVellox::saveSnapshotFile(ScintillaEditView* view, int index, QSettings& list, QStringList& swapFiles)
{
    if (!view || getDocTypeProperty(view) != TXT_TYPE)
        return true;
    const QString key = QString::number(index);
    const bool changed = getTextChangeProperty(view);
    const QString path = getRegularFilePathProperty(view);
    const bool untitled = getFileNewIndexProperty(view) >= 0;

    quint32 line = 0;
    quint32 pos = 0;
    if (getLazyLoadProperty(view) == 1) {
        if (const FileRestoreInfo_* record = restoreRecord(path)) {
            line = quint32(record->line);
            pos = quint32(record->pos);
        }
    } else {
        const auto visible = view->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        line = quint32(view->execute(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(visible)));
        pos = quint32(view->execute(QsciScintillaBase::SCI_GETCURRENTPOS));
    }
    const int language = viewLanguage(view, changed);
    auto entry = [&](int tag) { list.setValue(key, sessionFileEntry(path, line, pos, language, tag)); };

    if (!changed) {
        if (untitled)
            return true;
        if (!tooBigForSession(path))
            entry(SESSION_TAG_FILE);
        swapFiles << getSwapFilePath(path);
        return true;
    }

    const QString copy = tempFolderFile(getDirtyTempFileName(path, 0));
    if (untitled) {
        if (!keepSessionCopy(view, copy))
            return false;
        list.setValue(key, sessionUntitledEntry(path, line, pos, language, getCodeTypeProperty(view)));
        return true;
    }

    if (path.isEmpty())
        return true;
    removeWatchFilePath(path);
    if (tooBigForSession(path))
        return false;
    // Without its copy the file comes back from disk, and its swap file stays.
    entry(SESSION_TAG_FILE);
    if (!keepSessionCopy(view, copy))
        return false;
    entry(SESSION_TAG_CHANGED);
    const FileRestoreInfo_* record = getLazyLoadProperty(view) == 1 ? restoreRecord(path) : nullptr;
    list.setValue(sessionCopyCodeKey(index), record ? record->code : int(getCodeTypeProperty(view)));
    swapFiles << getSwapFilePath(path);
    return true;
}

int MwVellox::asyncRestoreLastFiles()
{
    if (s_restoreLastFile != 1) {
        m_isReadyTabHandle = true;
        return 0;
    }
    std::unique_ptr<QSettings> list(getTempIniQSetting());

    if (VlxSetting::getKeyValueFromNumSets(STATUS_KEY, 1) != 1) {
        const auto answer = QMessageBox::question(
            this, tr("Warnning"),
            tr("Last time VLX was likely to have exited abnormally.\nDo you want to open the temporary directory and "
               "try to find the backup file?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        backNewTempFile();
        // The backups are in the temporary folder, whether or not the list is.
        if (answer == QMessageBox::Yes)
            showFileInExplorer(getGlboalTempSaveDir());
    }

    QList<qint64> keys;
    for (const QString& key : list->childKeys()) {
        bool number = false;
        const qint64 value = key.toLongLong(&number);
        if (number)
            keys << value;
    }
    std::sort(keys.begin(), keys.end());

    // A crash while the tabs load is an abnormal exit at the next start.
    VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 0);
    VlxSetting::realTimeSycSaveSet();

    static QMetaObject::Connection release;
    delete s_restoreRecords;
    s_restoreRecords = new QMap<QString, FileRestoreInfo_>;
    QObject::disconnect(release);
    release = connect(this, &QObject::destroyed, [] {
        delete s_restoreRecords;
        s_restoreRecords = nullptr;
    });

    DraggableTabWidget* tabs = ui->editTabWidget;
    const QString folder = getGlboalTempSaveDir();
    int added = 0;
    for (qint64 k : keys) {
        const QString value = list->value(QString::number(k)).toString();
        FileRestoreInfo_ record;
        bool untitled = false;
        const SessionEntryUse use = parseSessionEntry(value, k, folder, record, untitled);
        if (use == SESSION_ENTRY_SKIP)
            continue;
        const QString codeKey = sessionCopyCodeKey(k);
        if (list->contains(codeKey))
            record.code = list->value(codeKey).toInt();

        ScintillaEditView* view = FileManager::getInstance()->newEmptyDocument(0);
        setDocTypeProperty(view, TXT_TYPE);
        setLazyLoadProperty(view, 1);
        const int index = tabs->addTab(view, QIcon(getNewFileTabIcon()), getShortName(QFileInfo(record.path).fileName()));
        ++added;
        if (use == SESSION_ENTRY_BARE)
            continue;

        setFilePathProperty(view, record.path);
        setFileNewIndexProperty(view, untitled ? FileManager::getInstance()->getNextNewFileId() : -1);
        const int tag = record.tag;
        if (tag == SESSION_TAG_UNTITLED_LANG_BY_KEY || tag == SESSION_TAG_FILE || tag == SESSION_TAG_CHANGED_LANG_BY_KEY
            || tag == SESSION_TAG_UNTITLED_LANG || tag == SESSION_TAG_CHANGED)
            setLexerIdProperty(view, record.lexer);
        if (tag != SESSION_TAG_FILE_OLD && tag != SESSION_TAG_FILE) {
            setTextChangeProperty(view, true);
            setNeedSaveIcon(index, true);
        }
        // A list of an older version names the copy the older way.
        const QString former = formerSessionCopy(record, folder);
        if (!former.isEmpty() && !QFileInfo::exists(record.copy) && QFileInfo::exists(former))
            record.copy = former;
        // Under the path every lookup uses, slashes only.
        s_restoreRecords->insert(record.path, record);
    }

    tabs->setCurrentIndex(VlxSetting::getKeyValueFromNumSets(LATI_KEY));
    if (auto* current = qobject_cast<ScintillaEditView*>(tabs->currentWidget())) {
        loadRestoryFile(current);
        current->setFocus(Qt::OtherFocusReason);
        current->startChangeHistory(s_showModifymark);
    }
    m_isReadyTabHandle = true;
    // The tab became current before the window handled switches: bring the
    // title, status bar and Undo/Redo buttons in step with it now.
    slot_tabCurrentChanged(tabs->currentIndex());
    syncFileTabToListView();
    return added;
}

bool MwVellox::loadRestoryFile(ScintillaEditView* view)
{
    const FileRestoreInfo_* found = restoreRecord(getRegularFilePathProperty(view));
    if (!found)
        return false;
    FileRestoreInfo_ record = *found;
    bool loaded = true;
    switch (record.tag) {
    case SESSION_TAG_UNTITLED_LANG_BY_KEY:
    case SESSION_TAG_UNTITLED_LANG:
        restoreDirtyNewFile(record.path, record.copy, CODE_ID(record.code), record.lexer, view);
        break;
    case SESSION_TAG_UNTITLED_BY_KEY:
    case SESSION_TAG_UNTITLED:
        restoreDirtyNewFile(record.path, record.copy, CODE_ID(record.code), PLAIN_TEXT_LANG, view);
        break;
    case SESSION_TAG_CHANGED_LANG_BY_KEY:
    case SESSION_TAG_CHANGED:
        loaded = restoreDirtyExistFile(record.path, record.copy, CODE_ID(record.code), record.lexer, view) != nullptr;
        break;
    case SESSION_TAG_CHANGED_BY_KEY:
        loaded = restoreDirtyExistFile(record.path, record.copy, CODE_ID(record.code), -1, view) != nullptr;
        break;
    case SESSION_TAG_FILE_OLD:
        loaded = openTextFile(record.path, CODE_DETECT, false, -1, -1, view);
        break;
    case SESSION_TAG_FILE:
        loaded = openTextFile(record.path, CODE_DETECT, false, record.lexer, -1, view);
        break;
    default:
        break;
    }
    setLazyLoadProperty(view, 0);

    if (loaded) {
        if (record.line != -1) {
            view->execute(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(record.pos));
            // The stored line is a document line; wrapped lines count as several.
            const auto display =
                view->execute(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(record.line));
            view->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(display));
        }
        return true;
    }
    if (!record.copy.isEmpty()) {
        showMessage(tr("Restore Last Temp File %1 Failed").arg(record.copy), 5000);
        if (getFileNewIndexProperty(view) == -1) {
            setTextChangeProperty(view, false);
            reloadEditFile(view, false, -1);
        }
    } else if ((record.tag == SESSION_TAG_FILE_OLD || record.tag == SESSION_TAG_FILE) && !QFileInfo::exists(record.path)) {
        showMessage(tr("Restore Last Temp File %1 Failed. Notice: The file no longer exists ! Please close the current "
                       "editing box directly.")
                        .arg(record.path),
                    10000);
    } else {
        showMessage(tr("Restore Last Temp File %1 Failed").arg(record.path), 10000);
    }
    return false;
}

ScintillaEditView* MwVellox::restoreDirtyNewFile(QString const& name, QString& copyPath, CODE_ID code, int lexerId,
                                                 ScintillaEditView* view)
{
    newTxtFile(name, getFileNewIndexProperty(view), code, copyPath, view);
    if (lexerId != PLAIN_TEXT_LANG)
        if (QsciLexer* lexer = ScintillaEditView::createLexer(lexerId, QString(), false, -1)) {
            view->setLexer(lexer);
            syncCurDocLexerToMenu(view);
        }
    setTextChangeProperty(view, true);
    DraggableTabWidget* tabs = ui->editTabWidget;
    if (tabs->currentWidget() == view)
        setSaveButtonStatus(true);
    setSaveAllButtonStatus(true);
    setNeedSaveIcon(tabs->indexOf(view), true);
    return view;
}

ScintillaEditView* MwVellox::restoreDirtyExistFile(QString const& path, QString& copyPath, CODE_ID copyCode,
                                                   int lexerId, ScintillaEditView* view)
{
    view->setNoteWidget(this);
    setDocTypeProperty(view, TXT_TYPE);
    CODE_ID code = copyCode;
    PX_LINE_FORM lineEnd = UNIX_LINE;
    bool modified = false;
    disEnableEditTextChangeSign(view);

    const QFileInfo copy(copyPath);
    // A file changed after the session was saved wins over the copy. The
    // unsaved text is not dropped with it: the copy becomes a backup, which
    // closing the document leaves alone.
    bool fromFile = copyPath.isEmpty() || copy.lastModified() < QFileInfo(path).lastModified();
    QString backup;
    if (fromFile && copy.size() > 0 && DiskWriter::isOwnRegularFile(copyPath)) {
        const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd-hh-mm-ss");
        backup = tempFolderFile(QString("bak%1-%2").arg(copy.fileName().mid(5), stamp));
        if (!QFile::rename(copyPath, backup))
            backup.clear();
    }
    if (!fromFile) {
        const int result = FileManager::getInstance()->loadFileDataInText(view, copyPath, code, lineEnd, nullptr,
                                                                          false, this, false, lexerId);
        if (result == TEXT_LOAD_OK || result == TEXT_LOAD_INVALID_CHARS) {
            fromFile = copy.size() == 0;
            modified = !fromFile;
        } else {
            showMessage(tr("Restore Last Temp File %1 Failed").arg(copyPath), 5000);
            fromFile = true;
        }
    }
    if (fromFile) {
        code = CODE_DETECT;
        const int result =
            FileManager::getInstance()->loadFileDataInText(view, path, code, lineEnd, this, true, this, false, lexerId);
        if (result != TEXT_LOAD_OK && result != TEXT_LOAD_INVALID_CHARS) {
            enableEditTextChangeSign(view);
            return nullptr;
        }
    }
    setNormalTextEditInitPro(view, path, code, lineEnd, false, modified, -1, false, false);
    if (!backup.isEmpty())
        showMessage(tr("File %1 was changed after the last session; its unsaved text is kept in %2").arg(path, backup),
                    0);
    return view;
}

void MwVellox::backNewTempFile()
{
    const QString folder = getGlboalTempSaveDir();
    const QString time = QDateTime::currentDateTime().toString("yyyy-MM-dd-hh-mm-ss");
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        if (!DiskWriter::isOwnRegularFile(file.absoluteFilePath()))
            continue;
        QString from = QString("%1/%2").arg(folder, name);
        if (name.startsWith("tmp_")) {
            QFile::rename(getRegularFilePath(from), tempFolderFile(QString("bak%1-%2").arg(name.mid(3), time)));
        } else if (name.startsWith("cache_new")) {
            DiskWriter::copyToOwnFile(getRegularFilePath(from), true,
                                      tempFolderFile(QString("bak%1-%2").arg(name.mid(5), time)), nullptr);
        } else if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.isDigit(); })) {
            DiskWriter::copyToOwnFile(getRegularFilePath(from), true,
                                      tempFolderFile(QString("bak%1-%2").arg(name, time)), nullptr);
        }
    }
}
