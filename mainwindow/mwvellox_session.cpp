// The session: written to the session list and the temporary folder when the
// main window closes, restored at the next start as tabs that are loaded
// when they are first needed.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "bigfile/coreeditview.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/diskwriter.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/tempfolder.h"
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

constexpr int kPlainText = 96;
// Files this big or bigger never enter the session.
constexpr qint64 kSessionFileLimit = 5 * 1024 * 1024;
// Set on a view whose copy was written by the close under way.
const char* const kFreshCopy = "sessioncopy";

// What the restore remembers of one entry until its tab is loaded.
struct FileRestoreInfo_ {
    int tag = 0;
    int line = -1;
    int pos = 0;
    int code = CODE_DETECT;
    int lexer = kPlainText;
    QString path;
    QString copy;
};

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
        return id > 97 ? kPlainText : id;
    }
    if (!changed || getLazyLoadProperty(view) == 1)
        return getLexerIdProperty(view);
    return kPlainText;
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
    for (const QString& key : list->childKeys())
        previous.insert(key, list->value(key));
    list->clear();
    bool unsaved = false;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i));
        saveSnapshotFile(view, i, *list);
        unsaved = unsaved || (view && getTextChangeProperty(view));
    }
    // The entries are on disk before the first tab goes; without them the
    // copies of unsaved text would never come back.
    list->sync();
    if (list->status() != QSettings::NoError && unsaved) {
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
    if (auto* view = qobject_cast<ScintillaEditView*>(page))
        saveSnapshotFile(view, index, list);
    tabs->removeTab(index);
    releaseNewFileId(page);
    removeWatchFilePath(path);
    page->deleteLater();
}

bool MwVellox::saveSnapshotFile(ScintillaEditView* view, int index, QSettings& list)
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
    auto entry = [&](QChar tag) {
        list.setValue(key, QString("%1|%2|%3|%4|%5")
                               .arg(path, QString::number(line), QString::number(pos), QString::number(language), QString(tag)));
    };

    if (!changed) {
        if (untitled)
            return true;
        if (!tooBigForSession(path))
            entry('6');
        DiskWriter::removeOwnFile(getSwapFilePath(path));
        return true;
    }

    const QString copy = tempFolderFile(getDirtyTempFileName(path, 0));
    if (untitled) {
        if (!keepSessionCopy(view, copy))
            return false;
        // One pass of arg: a '%' in the name stays as it is.
        const QString code = QString::number(getCodeTypeProperty(view));
        if (language == kPlainText)
            list.setValue(key, QString("%1|%2|%3|%4|8").arg(path, QString::number(line), QString::number(pos), code));
        else
            list.setValue(key, QString("%1|%2|%3|%4|%5|9")
                                   .arg(path, QString::number(language), QString::number(line), QString::number(pos),
                                        code));
        return true;
    }

    if (path.isEmpty())
        return true;
    removeWatchFilePath(path);
    if (tooBigForSession(path))
        return false;
    // Without its copy the file comes back from disk, and its swap file stays.
    entry('6');
    if (!keepSessionCopy(view, copy))
        return false;
    entry('a');
    DiskWriter::removeOwnFile(getSwapFilePath(path));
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
        if (answer == QMessageBox::Yes)
            showFileInExplorer(list->fileName());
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
        if (value.isEmpty())
            continue;
        bool hex = false;
        const int tag = value.right(1).toInt(&hex, 16);
        if (!hex)
            continue;
        const QStringList fields = value.split('|');
        if (fields.size() < 2 || tag == 1)
            continue;

        ScintillaEditView* view = FileManager::getInstance()->newEmptyDocument(0);
        setDocTypeProperty(view, TXT_TYPE);
        setLazyLoadProperty(view, 1);
        const int index =
            tabs->addTab(view, QIcon(getNewFileTabIcon()), getShortName(QFileInfo(fields[0]).fileName()));
        ++added;

        FileRestoreInfo_ record;
        record.tag = tag;
        QString path = fields[0];
        record.path = getRegularFilePath(path);
        auto lineAndPos = [&](int at) {
            if (fields.size() >= at + 2) {
                record.line = int(fields[at].toUInt());
                record.pos = int(fields[at + 1].toUInt());
            }
        };
        const QString byKey = QString("%1/%2").arg(folder, QString::number(k));
        const QString byName = QString("%1/%2").arg(folder, getDirtyTempFileName(fields[0], 0));
        bool untitled = false;
        switch (tag) {
        case 2:
            lineAndPos(1);
            break;
        case 6:
        case 7:
        case 10:
            if (fields.size() >= 4) {
                lineAndPos(1);
                record.lexer = fields[3].toInt();
            }
            if (tag != 6)
                record.copy = tag == 7 ? byKey : byName;
            break;
        case 4:
            lineAndPos(1);
            record.copy = byKey;
            break;
        case 3:
        case 8:
            untitled = true;
            if (fields.size() >= 5)
                record.code = fields[3].toInt();
            lineAndPos(1);
            record.copy = tag == 3 ? byKey : byName;
            break;
        case 5:
        case 9: {
            bool number = false;
            record.lexer = fields[1].toInt(&number);
            if (!number)
                continue; // the tab stays bare
            untitled = true;
            if (fields.size() >= 6)
                record.code = fields[4].toInt();
            lineAndPos(2);
            record.copy = tag == 5 ? byKey : byName;
            break;
        }
        default:
            continue;
        }

        setFilePathProperty(view, record.path);
        view->setProperty("newfile", untitled ? FileManager::getInstance()->getNextNewFileId() : -1);
        if (tag == 5 || tag == 6 || tag == 7 || tag == 9 || tag == 10)
            setLexerIdProperty(view, record.lexer);
        if (tag != 2 && tag != 6) {
            setTextChangeProperty(view, true);
            setNeedSaveIcon(index, true);
        }
        // Under the path every lookup uses, slashes only.
        s_restoreRecords->insert(record.path, record);
    }

    tabs->setCurrentIndex(VlxSetting::getKeyValueFromNumSets(LATI_KEY));
    if (auto* current = qobject_cast<ScintillaEditView*>(tabs->currentWidget())) {
        loadRestoryFile(current);
        current->viewport()->setFocus();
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
    case 5:
    case 9:
        restoreDirtyNewFile(record.path, record.copy, CODE_ID(record.code), record.lexer, view);
        break;
    case 3:
    case 8:
        restoreDirtyNewFile(record.path, record.copy, CODE_ID(record.code), kPlainText, view);
        break;
    case 7:
    case 10:
        loaded = restoreDirtyExistFile(record.path, record.copy, record.lexer, view) != nullptr;
        break;
    case 4:
        loaded = restoreDirtyExistFile(record.path, record.copy, -1, view) != nullptr;
        break;
    case 2:
        loaded = openTextFile(record.path, CODE_DETECT, false, -1, -1, view);
        break;
    case 6:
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
    } else if ((record.tag == 2 || record.tag == 6) && !QFileInfo::exists(record.path)) {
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
    if (lexerId != kPlainText)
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

ScintillaEditView* MwVellox::restoreDirtyExistFile(QString const& path, QString& copyPath, int lexerId,
                                                   ScintillaEditView* view)
{
    view->setNoteWidget(this);
    setDocTypeProperty(view, TXT_TYPE);
    CODE_ID code = CODE_DETECT;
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
        if (result == 0 || result == 6) {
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
        if (result != 0 && result != 6) {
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
