// The right-click menu, assembled at each right-click in the stored order,
// and the actions that belong to it alone: non-printing characters, date and
// time, text to HTML, word count, line export and going to a block.
#include "editor/scintillaeditview.h"

#include "app/ctipwin.h"
#include "app/vlxhost.h"
#include "app/widgethelpers.h"
#include "editor/docproperties.h"
#include "editor/markdownview.h"
#include "editor/outputselectlines.h"
#include "editor/userdefinemenu.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/filemanager.h"
#include "langs/styleset.h"
#include "options/userdefinemenudata.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QTextEdit>
#include <functional>
#include <sys/stat.h>

namespace {

using Base = QsciScintillaBase;

// Each number is a case in contextUserDefineMenuEvent. Number 10, the comment commands, is not
// among them, so those appear only when the stored order names them.
const char* const defaultMenuOrder = "1:2:3:4:5:6:7:8:9:12:13:14:15:16";

// Characters the component otherwise draws as nothing or as a plain blank,
// with the abbreviation shown in their place.
const struct {
    // One 16-bit unit holds the character, so the table can only take code points up to U+FFFF.
    char16_t codePoint;
    const char* abbreviation;
} nonPrintChars[] = {
    {0x00A0, "NBSP"}, {0x00AD, "SHY"},   {0x061C, "ALM"},   {0x070F, "SAM"},   {0x1680, "OSPM"},
    {0x180E, "MVS"},  {0x2000, "NQSP"},  {0x2001, "MQSP"},  {0x2002, "ENSP"},  {0x2003, "EMSP"},
    {0x2004, "3/MSP"}, {0x2005, "4/MSP"}, {0x2006, "6/MSP"}, {0x2007, "FSP"},   {0x2008, "PSP"},
    {0x2009, "THSP"}, {0x200A, "HSP"},   {0x200B, "ZWSP"},  {0x200C, "ZWNJ"},  {0x200D, "ZWJ"},
    {0x200E, "LRM"},  {0x200F, "RLM"},   {0x202A, "LRE"},   {0x202B, "RLE"},   {0x202C, "PDF"},
    {0x202D, "LRO"},  {0x202E, "RLO"},   {0x202F, "NNBSP"}, {0x205F, "MMSP"},  {0x2060, "WJ"},
    {0x2061, "(FA)"}, {0x2062, "(IT)"},  {0x2063, "(IS)"},  {0x2064, "(IP)"},  {0x2066, "LRI"},
    {0x2067, "RLI"},  {0x2068, "FSI"},   {0x2069, "PDI"},   {0x206A, "ISS"},   {0x206B, "ASS"},
    {0x206C, "IAFS"}, {0x206D, "AAFS"},  {0x206E, "NADS"},  {0x206F, "NODS"},  {0x3000, "IDSP"},
    {0xFEFF, "ZWNBSP"}, {0xFFF9, "IAA"}, {0xFFFA, "IAS"},   {0xFFFB, "IAT"},
};

// document: the widget that carries the document's properties, the tab's
// page, which for a big file in blocks is the page view around the editing view.
bool isUntitled(QWidget* document)
{
    return getFileNewIndexProperty(document) != -1;
}

QString documentPath(QWidget* document)
{
    return getFilePathProperty(document);
}

// A fresh entry for a submenu, so that a submenu can be offered twice.
void addSubmenu(QMenu* menu, QMenu* submenu)
{
    // The title is copied here, so callers must set the submenu's title in the current language
    // first. The entry belongs to menu and goes with it, while the submenu stays with its own
    // parent and can be used at the next right-click.
    auto* entry = new QAction(submenu->title(), menu);
    entry->setMenu(submenu);
    menu->addAction(entry);
}

// Both names reach the same file, by a link too.
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa;
    struct stat sb;
    // stat follows symbolic links, and hard links share device and inode. A path that cannot be
    // examined, such as an output file not yet created, counts as a different file.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Hands every line of the file to take, with its own line end (CR LF, LF or
// CR, as the editor counts lines), until take returns false. False when
// reading fails.
bool forEachLine(QIODevice& in, const std::function<bool(const QByteArray&)>& take)
{
    // Holds the bytes not yet handed over, at most one unfinished line between two reads, so a
    // file of ordinary lines is never in memory as a whole.
    QByteArray pending;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        pending.append(chunk.constData(), int(n));
        int start = 0;
        for (int i = 0; i < pending.size(); ++i) {
            const char c = pending.at(i);
            if (c != '\n' && c != '\r')
                continue;
            if (c == '\r') {
                // A CR as the last byte cannot be judged yet. Leaving the loop keeps the line in
                // pending, and it is scanned again once more bytes are there; otherwise a CR LF
                // split between two chunks would count as two lines.
                if (i + 1 == pending.size())
                    break; // an LF may follow in the next chunk
                if (pending.at(i + 1) == '\n')
                    ++i;
            }
            // The slice includes the line end: for "a\r\nb", i stands on the LF at 2, so three
            // bytes are handed over and the next line starts at 3.
            if (!take(pending.mid(start, i + 1 - start)))
                return true;
            start = i + 1;
        }
        // Removing the finished lines once per chunk avoids moving the remaining bytes after every
        // line.
        pending.remove(0, start);
    }
    // The last line has no line end, or ends in a lone CR that was held back; nothing is left over
    // when the file ends in LF.
    if (!pending.isEmpty())
        take(pending);
    return true;
}

// Kind 1 writes lines first to last of the saved file to the output file,
// kind 2 puts them on the clipboard.
void exportLines(ScintillaEditView* view, OutputSelectLines* dialog, const QString& path, int kind)
{
    // Other kinds end here, before the dialog is asked for its values or a file is opened.
    if (kind != 1 && kind != 2)
        return;
    int first = 0;
    int last = 0;
    QString outPath;
    dialog->getOutputfilePara(first, last, outPath);

    // The lines come from the file on disk and not from the editor, so changes not yet saved are
    // missing from the export.
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(dialog, ScintillaEditView::tr("Error"), ScintillaEditView::tr("Open File %1 failed !").arg(path));
        return;
    }
    QSaveFile output(outPath);
    if (kind == 1) {
        // Checked before the output is opened, since committing would replace the very document
        // that is being read.
        if (sameFile(outPath, path)) {
            QMessageBox::warning(dialog, ScintillaEditView::tr("Error"),
                                 ScintillaEditView::tr("The output file %1 is the file of the document itself, please choose "
                                          "another file !")
                                     .arg(outPath));
            return;
        }
        // The question comes before the open, so refusing leaves the existing file untouched.
        if (QFileInfo::exists(outPath)
            && QMessageBox::question(dialog, ScintillaEditView::tr("Overwrite"),
                                     ScintillaEditView::tr("The file %1 already exists. Do you want to overwrite it?").arg(outPath))
                   != QMessageBox::Yes)
            return;
        // The old content stays until the new one is complete on disk.
        if (!output.open(QIODevice::WriteOnly)) {
            QMessageBox::warning(dialog, ScintillaEditView::tr("Error"), ScintillaEditView::tr("Create output File %1 failed !").arg(outPath));
            return;
        }
    }

    QByteArray collected;
    qint64 number = 0;
    // A short write ends the reading early, yet forEachLine still reports success; this flag is
    // what tells the two apart afterwards.
    bool written = true;
    const bool read = forEachLine(source, [&](const QByteArray& line) {
        ++number;
        if (number > last)
            return false;
        if (number < first)
            return true;
        // The bytes are copied as they are, line end included, so the output keeps the encoding
        // and line ends of the source.
        if (kind == 1)
            written = output.write(line) == line.size();
        else
            collected += line;
        return written;
    });
    // Returning without a commit discards the temporary file of QSaveFile, so a file already at
    // the output path keeps its content.
    if (!read) {
        QMessageBox::warning(dialog, ScintillaEditView::tr("Error"),
                             ScintillaEditView::tr("Read File %1 failed : %2").arg(path, source.errorString()));
        return;
    }
    if (kind == 1) {
        // The order matters: after a failed write commit is not attempted, and the output path
        // counts as written only once commit has succeeded.
        if (!written || !output.commit()) {
            QMessageBox::warning(dialog, ScintillaEditView::tr("Error"),
                                 ScintillaEditView::tr("Write output File %1 failed : %2").arg(outPath, output.errorString()));
            return;
        }
        CTipWin::showTips(view, ScintillaEditView::tr("Save line %1 - %2 to file %3 finished !").arg(first).arg(last).arg(outPath),
                          5000, true);
        return;
    }
    QApplication::clipboard()->setText(QsciScintillaExt::utf8ToText(collected.constData(), collected.size()));
    CTipWin::showTips(view, ScintillaEditView::tr("Copy line %1 - %2 to clipboard finished !").arg(first).arg(last), 5000, true);
}

// Shows another block of the big file of a block page view.
void gotoBlock(ScintillaEditView* view, VlxHost* window, const QString& path)
{
    // A path without a block manager gives null, and then there is nothing to choose from.
    BigTextEditFileMgr* mgr = FileManager::getInstance()->getBigFileEditMgr(path, false);
    if (!mgr)
        return;
    // The count is copied out in a scope of its own so that the lock is released before the modal
    // dialog opens. Held any longer, it would keep the indexer waiting until the user answers.
    int blocks = 0;
    {
        // The indexer may still be adding blocks.
        BlockReadLocker lock(mgr->rwLock);
        blocks = mgr->blocks.size();
    }
    if (blocks < 1)
        return;
    bool ok = false;
    // Blocks count from 0, so three blocks offer 0 to 2. The block on screen is the value
    // suggested, and cancelling leaves ok false and the view as it is.
    const int block = QInputDialog::getInt(view, ScintillaEditView::tr("Goto Block"), ScintillaEditView::tr("Block Num:(0-%1)").arg(blocks - 1),
                                           mgr->curBlockIndex, 0, blocks - 1, 1, &ok, Qt::WindowCloseButtonHint);
    if (ok)
        window->setPageViewBlock(mgr, block);
}

} // namespace

// Fills the given menu from a list of numbers joined by colons and shows it. The view's state is
// read while the menu is being built, so check marks and wording are right for this one showing.
// Without a host the menu is shown just as it was passed in.
void ScintillaEditView::contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event)
{
    if (!menu)
        return;
    if (!host()) {
        menu->popup(event->globalPos());
        return;
    }
    menu->setObjectName("vx_frmenu");
    QString order = UserDefineMenuData::getRightMenuSet();
    if (order.isEmpty())
        order = defaultMenuOrder;

    for (const QString& part : order.split(':')) {
        bool ok = false;
        const int id = part.toInt(&ok, 10);
        // Parts that are no number are skipped, and numbers without a case add nothing, so a
        // damaged or outdated stored order still gives a usable menu.
        if (!ok)
            continue;
        switch (id) {
        case 1:
            menu->addSeparator();
            break;
        case 2:
            // The path is looked up when the entry is chosen and not when the menu is built.
            menu->addAction(tr("Show File in Explorer"), this, [this] { showFileInExplorer(documentPath(documentWidget())); });
            break;
        case 3:
            // The submenu has to exist and carry the current language before addSubmenu copies its
            // title.
            initStyleColorMenu();
            retranslateStyleColorMenu();
            addSubmenu(menu, m_styleColorMenu);
            break;
        case 4: {
            QAction* blanks = menu->addAction(tr("Display blank chars"), this, [this] {
                // The handler switches the view itself; the check mark set below merely reflects
                // the state at this right-click, as the entry is made anew each time.
                setWhitespaceVisibility(whitespaceVisibility() == WsInvisible ? WsVisible : WsInvisible);
            });
            blanks->setCheckable(true);
            blanks->setChecked(whitespaceVisibility() == WsVisible);
            break;
        }
        case 5: {
            QAction* nonPrint =
                menu->addAction(tr("Display Non Prints chars"), this, &ScintillaEditView::on_showNonPrintChars);
            nonPrint->setCheckable(true);
            nonPrint->setChecked(m_isShowNonPrintChars);
            break;
        }
        case 6: {
            QAction* spaces = menu->addAction(tr("Space replacement tab"), this,
                                              [this] { setIndentationsUseTabs(!indentationsUseTabs()); });
            spaces->setCheckable(true);
            // Checked means that indentation uses spaces, the opposite of what the getter reports.
            spaces->setChecked(!indentationsUseTabs());
            break;
        }
        case 7:
            // Only the other of the two wrap modes is offered. In any further mode, such as no
            // wrapping, the entry is left out.
            if (wrapMode() == WrapCharacter)
                menu->addAction(tr("Wrap by word"), this, [this] { setWrapMode(WrapWord); });
            else if (wrapMode() == WrapWord)
                menu->addAction(tr("Wrap by character"), this, [this] { setWrapMode(WrapCharacter); });
            break;
        case 8:
            // Built once and then reused; its parent is the view and not the context menu, so it
            // outlives each showing.
            if (!m_insertMenu) {
                m_insertMenu = new QMenu(this);
                auto* group = new QActionGroup(this);
                connect(group, &QActionGroup::triggered, this, &ScintillaEditView::on_insertData);
                // These are labels only, with "mm" for months and minutes alike. The index stored
                // in each entry selects the real format in on_insertData, so the two lists must
                // keep the same order.
                const char* const formats[] = {"yyyy-mm-dd",          "yyyy/mm/dd",          "yyyy.mm.dd",
                                               "yyyy-mm-dd hh:mm:ss", "yyyy/mm/dd hh:mm:ss", "yyyy.mm.dd hh:mm:ss"};
                for (int i = 0; i < 6; ++i) {
                    // Separates the three plain dates from the three with a time.
                    if (i == 3)
                        m_insertMenu->addSeparator();
                    QAction* entry = m_insertMenu->addAction(QString::fromLatin1(formats[i]));
                    entry->setData(i);
                    group->addAction(entry);
                }
            }
            // Kept for the view's life: its title follows the language in force.
            m_insertMenu->setTitle(tr("Insert"));
            addSubmenu(menu, m_insertMenu);
            break;
        case 9:
            menu->addAction(tr("ClearAll BookMark"), this, &ScintillaEditView::bookmarkClearAll);
            break;
        case 10:
            menu->addAction(tr("Add/Del line comment"), this, [this] { doBlockComment(COMMENT_TOGGLE); });
            menu->addAction(tr("Add Block comment"), this, [this] { doStreamComment(); });
            menu->addAction(tr("Del Block comment"), this, [this] { undoStreamComment(true); });
            break;
        case 13:
            menu->addAction(tr("Text to Html"), this, &ScintillaEditView::on_textToHtml);
            break;
        case 14:
            menu->addAction(tr("Word Count"), this, &ScintillaEditView::showWordNums);
            break;
        case 15:
            // The export reads the file from disk, so the entry is disabled for an untitled
            // document.
            menu->addAction(tr("Select Line or output to file"), this, &ScintillaEditView::on_outputLineFile)
                ->setEnabled(!isUntitled(documentWidget()));
            break;
        case 16:
            if (!m_foldMenu) {
                m_foldMenu = new QMenu(this);
                // Entry n works on fold level n - 1.
                for (bool expand : {false, true}) {
                    QMenu* levels = m_foldMenu->addMenu(QString());
                    auto* group = new QActionGroup(levels);
                    // Each half has its own run of numbers, 27 to 34 for folding and 35 to 42 for
                    // unfolding. The handler subtracts the base again: UNFOLD 3 carries 37 and
                    // calls collapse with level 2.
                    const int base = expand ? 35 : 27;
                    for (int n = 1; n <= 8; ++n) {
                        QAction* entry =
                            levels->addAction(QString(expand ? "UNFOLD %1" : "FOLD %1").arg(n));
                        entry->setData(base + n - 1);
                        group->addAction(entry);
                    }
                    connect(group, &QActionGroup::triggered, this, [this, base, expand](QAction* entry) {
                        collapse(entry->data().toInt() - base, expand);
                    });
                }
            }
            m_foldMenu->setTitle(tr("Fold or UnFold"));
            // The loop above adds the folding submenu first, so action 0 is that one and action 1
            // the unfolding one. The titles are set at each showing to follow the language.
            m_foldMenu->actions().at(0)->setText(tr("Fold"));
            m_foldMenu->actions().at(1)->setText(tr("UnFold"));
            addSubmenu(menu, m_foldMenu);
            break;
        default:
            break;
        }
    }
    // This entry and the one after it do not depend on the stored order, so the menu can still be
    // customised when that order leaves out everything else.
    if (m_textMode == 1)
        menu->addAction(tr("Goto Block"), this, [this] {
            // The host is asked for again, because the choice is made after this function has
            // returned.
            if (VlxHost* window = host())
                gotoBlock(this, window, documentPath(documentWidget()));
        });
    menu->addAction(tr("User defined right-click menu"), this, &ScintillaEditView::on_rightMenuDef);
    // popup returns at once, so the handlers run later; they capture the view and no local
    // variable.
    menu->popup(event->globalPos());
}

// Turns the abbreviations on or off for the whole table. The flag is flipped first, and wasOn
// decides for every character alike, so the table cannot end up half switched.
void ScintillaEditView::on_showNonPrintChars()
{
    const bool wasOn = m_isShowNonPrintChars;
    m_isShowNonPrintChars = !wasOn;
    for (const auto& c : nonPrintChars) {
        // The component identifies a character by its UTF-8 bytes: U+00A0 becomes C2 A0. The array
        // is a named variable so that the pointer stays valid during the call.
        const QByteArray bytes = QString(QChar(c.codePoint)).toUtf8();
        if (wasOn)
            execute(SCI_CLEARREPRESENTATION, reinterpret_cast<unsigned long>(bytes.constData()));
        else
            execute(SCI_SETREPRESENTATION, reinterpret_cast<unsigned long>(bytes.constData()),
                    reinterpret_cast<long>(c.abbreviation));
    }
    // Setting the line-end display again redraws the text.
    execute(SCI_SETVIEWEOL, static_cast<unsigned long>(execute(SCI_GETVIEWEOL)));
}

// Inserts the current date, with the time for kinds 3 to 5, in the format whose index the menu
// entry carries.
void ScintillaEditView::on_insertData(QAction* action)
{
    // Here "MM" is the month and "mm" the minutes, as QDateTime distinguishes them. The leading
    // space sets the date off from the text before it.
    static const char* const formats[] = {" yyyy-MM-dd",          " yyyy/MM/dd",          " yyyy.MM.dd",
                                          " yyyy-MM-dd hh:mm:ss", " yyyy/MM/dd hh:mm:ss", " yyyy.MM.dd hh:mm:ss"};
    // A missing action gives -1, which matches no format; the text then stays empty and nothing is
    // inserted.
    const int kind = action ? action->data().toInt() : -1;
    QString text;
    if (kind >= 0 && kind < 6)
        text = QDateTime::currentDateTime().toString(QString::fromLatin1(formats[kind]));
    const QByteArray bytes = text.toUtf8();
    // Position -1 stands for the caret. Inserted this way, the text does not replace a selection.
    execute(SCI_INSERTTEXT, static_cast<unsigned long>(-1), reinterpret_cast<long>(bytes.constData()));
}

void ScintillaEditView::on_textToHtml()
{
    // Serves only as a converter and is never shown. Going through plain text means that tags in
    // the document come out escaped, as visible text, instead of being taken as markup.
    QTextEdit renderer;
    renderer.setPlainText(text());
    QString html = renderer.toHtml();
    if (VlxHost* window = host())
        window->createNewEditWithText(html, 7);
}

// Despite the captions, characters are counted and not words: the size of the text without its
// line-end characters. Sizes are in UTF-16 units, so a character beyond U+FFFF counts as two.
void ScintillaEditView::showWordNums()
{
    auto count = [](const QString& text, int& lineEnds, int& spaces) {
        lineEnds = 0;
        spaces = 0;
        for (QChar c : text) {
            // CR and LF each count, so a CR LF adds 2 and both are taken off the size again. They
            // are tested first because isSpace would accept them as blanks as well.
            if (c == '\r' || c == '\n')
                ++lineEnds;
            else if (c.isSpace())
                ++spaces;
        }
    };
    int lineEnds = 0;
    int spaces = 0;
    QString message;
    if (hasSelectedText()) {
        const QString selected = selectedText();
        if (selected.isEmpty())
            return;
        count(selected, lineEnds, spaces);
        // A last line without a line end still counts. Selecting "a b\r\nc" gives 2 lines, 4
        // characters, 1 space and 3 non-spaces; selecting "a\n" gives 1 line.
        const int lines = selected.count('\n') + (selected.endsWith('\n') ? 0 : 1);
        message = tr("Current Select Word Nums is %1 . \nLine nums is %2 . \nSpace nums is %3, Non-space is %4 .")
                      .arg(selected.size() - lineEnds)
                      .arg(lines)
                      .arg(spaces)
                      .arg(selected.size() - spaces - lineEnds);
    } else {
        const QString all = text();
        count(all, lineEnds, spaces);
        message = tr("Current Doc Word Nums is %1 . \nLine nums is %2 . \nSpace nums is %3, Non-space is %4 .")
                      .arg(all.size() - lineEnds)
                      .arg(QsciScintilla::lines())
                      .arg(spaces)
                      .arg(all.size() - spaces - lineEnds);
    }
    QMessageBox::about(this, tr("Word Nums"), message);
}

void ScintillaEditView::on_outputLineFile()
{
    const QString path = documentPath(documentWidget());
    const long caret = long(execute(SCI_GETCURRENTPOS));
    // The component counts lines from 0, the dialog from 1, hence the added 1 below.
    const int line = int(execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
    auto* dialog = new OutputSelectLines(path, line + 1, this, 0);
    // The dialog is not modal and outlives this function, so it deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The path is captured when the dialog opens, so a later result still refers to that file. The
    // dialog pointer is valid in the handler because the dialog itself sends the signal.
    connect(dialog, &OutputSelectLines::outResult, this,
            [this, dialog, path](int kind) { exportLines(this, dialog, path, kind); });
    dialog->show();
}

// Runs modally. The menu needs no refresh afterwards, since the stored order is read again at each
// right-click.
void ScintillaEditView::on_rightMenuDef()
{
    UserDefineMenu editor(this);
    StyleSet::setToolWinStyle(&editor);
    editor.exec();
}

void ScintillaEditView::on_updataMarkdown()
{
    // Without a preview window there is nothing to update; this function does not create one.
    if (!m_markdownWin)
        return;
    QString all = text();
    // The line of the caret, counted from 0, goes along with the whole text.
    const int line = int(execute(SCI_LINEFROMPOSITION, static_cast<unsigned long>(execute(SCI_GETCURRENTPOS))));
    m_markdownWin->viewMarkdown(all, line);
    m_markdownWin->show();
}

// Collects words of the document that begin with prefix, leaving out word itself. The caller's
// list is added to and not cleared, so its entries count towards the limit of ten and are not
// repeated.
void getWordArray(ScintillaEditView* view, QStringList& words, QString& prefix, QString& word)
{
    if (!view || word.isEmpty())
        return;
    // A word made of digits alone gets no suggestions.
    if (std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
        return;
    // A word start, the prefix, then anything up to a blank or a punctuation mark.
    QByteArray pattern = "\\<" + prefix.toUtf8() + "[^ \\t\\n\\r\".,;:(){}=<>'+!?\\[\\]]+";
    view->execute(Base::SCI_SETSEARCHFLAGS, 0x700004);
    // Only the first 512000 bytes are searched, which bounds the time spent in large documents.
    const unsigned long end =
        static_cast<unsigned long>(std::min<long>(long(view->execute(Base::SCI_GETLENGTH)), 512000));
    unsigned long from = 0;
    while (words.size() < 10 && from < end) {
        const long found = view->searchInTarget(pattern, from, end);
        if (found < 0)
            break;
        const long hitEnd = long(view->execute(Base::SCI_GETTARGETEND));
        // Moved on before the length test, so that skipping an overlong hit still advances the
        // search.
        from = static_cast<unsigned long>(hitEnd);
        // Hits of more than 255 bytes are passed over and do not use up one of the ten places.
        if (hitEnd - found > 255)
            continue;
        const QString hit = view->getGenericTextAsQString(static_cast<unsigned long>(found), from);
        if (hit != word && !words.contains(hit))
            words.append(hit);
    }
}
