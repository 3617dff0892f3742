// The file manager's members that make views or load files into them.
#include "files/filemanager.h"

#include "bigfile/bigtextrwedit.h"
#include "compare/hex/hexedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filedecoder.h"
#include "langs/extlexermanager.h"
#include "mainwindow/mwvellox.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QVariant>

namespace {

// Sizes in bytes as stored on disk: 2097152 is 2 MiB and 10485760 is 10 MiB.
constexpr qint64 kLongLineSize = 2097152;
constexpr qint64 kNoLexerSize = 10485760;
constexpr int kDetectChars = 100;
constexpr int kChooseLexerId = -2;

void showOpenFailed(QWidget* parent, const QFile& file)
{
    QMessageBox box(QMessageBox::Warning, FileManager::tr("Error"),
                    FileManager::tr("Open File %1 failed").arg(file.fileName()), QMessageBox::Ok, parent);
    box.setInformativeText(file.errorString());
    box.exec();
}

} // namespace

ScintillaEditView* FileManager::newEmptyDocument(int textMode)
{
    auto* view = new ScintillaEditView(nullptr, textMode);
    view->initForMode();
    return view;
}

BigTextRwEdit* FileManager::newEmptyBigTextRoDoc()
{
    auto* page = new BigTextRwEdit(nullptr);
    // The signal carries any manager, so the page reacts only to the one showing in it; a count of
    // 5 gives the range 0 to 4. With page as the context object, the connection ends when the page
    // is destroyed.
    connect(this, &FileManager::s_blocksIndexed, page, [page](BigTextEditFileMgr* mgr, int count) {
        if (mgr->pageView == page)
            page->setRange(0, count - 1);
    });
    return page;
}

HexEdit* FileManager::newEmptyHexDocument()
{
    return new HexEdit(nullptr);
}

// Checks the file, decodes it, chooses a lexer and only then fills the view. The result tells the
// caller which stage ended the load; code and lineEnd are also outputs, and lineEnd stays
// untouched when there is no text to examine.
int FileManager::loadFileDataInText(ScintillaEditView* view, QString path, CODE_ID& code, PX_LINE_FORM& lineEnd,
                                    MwVellox* window, bool unused, QWidget* msgParent, bool acceptLongLine,
                                    int lexerId)
{
    Q_UNUSED(window)
    Q_UNUSED(unused)
    resetEmptyLoadFlag();
    const QFileInfo info(path);
    if (!info.exists())
        return TEXT_LOAD_MISSING;
    if (!info.isFile())
        return TEXT_LOAD_UNREADABLE;
    QFile file(path);
    if (!openForReading(file)) {
        showOpenFailed(msgParent, file);
        return TEXT_LOAD_UNREADABLE;
    }
    // Set before the size checks, so an empty file also gets its read-only state.
    setReadOnlyProperty(view, !(file.permissions() & QFileDevice::WriteUser));

    const qint64 size = file.size();
    if (size == 0) {
        m_emptyLoadFlag = 0;
        return TEXT_LOAD_OK;
    }
    if (tooBigForText(size)) {
        file.close();
        QMessageBox::warning(msgParent, tr("Error"), tr("File is too big to be opened by Vellox"));
        return TEXT_LOAD_TOO_BIG;
    }

    // The document's memory is made ready while the file is read and decoded.
    view->prepareText(size);
    // Covers every return from here on, including the ones for empty text and a long line, where
    // the prepared memory is not used.
    const auto dropUnused = qScopeGuard([view] { view->dropPreparedText(); });
    QString text;
    bool hasErrors = false;
    // Peeking leaves the read position at the start, so the scan below still sees the whole file.
    const QByteArray head = file.peek(2);
    QByteArray utf8;
    code = FileDecoder::scanFileOutPut(file, code, path, text, hasErrors, nullptr, &utf8);
    file.close();
    // UTF-16 read from a file without its mark is written back without one.
    const bool wide = code == UNICODE_LE || code == UNICODE_BE;
    // A UTF-16 LE file that does not start with FF FE keeps UNICODE_LE in this property; a marked
    // file, or one in another encoding, gets CODE_DETECT.
    setUnmarkedCodeProperty(view, wide && !head.startsWith(Encode::getEncodeStartFlagByte(code)) ? code : CODE_DETECT);
    if (text.isEmpty()) {
        // Up to 3 bytes can be nothing but an encoding mark, such as the three bytes of the UTF-8
        // one, so empty text is a normal result there. From 4 bytes on it counts as a decoding
        // that produced nothing.
        m_emptyLoadFlag = size > 3 ? 1 : 0;
        return size > 3 ? TEXT_LOAD_DECODED_EMPTY : TEXT_LOAD_OK;
    }

    lineEnd = Encode::getLineEndFormByText(text);
    // Lines broken by CR alone are lines too; only text without any break is one long line.
    const bool noLineBreak = text.indexOf(QLatin1Char('\n'), 1) < 0 && !text.contains(QLatin1Char('\r'));
    // Nothing has been put into the view yet, so the caller can load again with acceptLongLine or
    // choose another view. The .json exception is case-sensitive.
    if (noLineBreak && size > kLongLineSize && !acceptLongLine && !path.endsWith(QLatin1String(".json")))
        return TEXT_LOAD_LONG_LINE;

    // From this size on no lexer is created, even when the caller asked for a language.
    if (size >= kNoLexerSize) {
        setNoLexerProperty(view);
    } else if (lexerId == PLAIN_TEXT_LANG || lexerId == kChooseLexerId) {
        // The extension decides first; the first 100 characters are examined only when it says no
        // more than plain text.
        const LexerInfo byExt = MwVellox::getLangLexerIdByFileExt(path);
        if (byExt.id == PLAIN_TEXT_LANG) {
            QString head = text.left(kDetectChars);
            const int detected = detectLanguage(head, path);
            // Ids outside 0 to 99 leave the view's lexer as it is.
            if (detected >= 0 && detected <= 99)
                view->setLexer(ScintillaEditView::createLexer(detected, QString(), false, -1));
        } else {
            view->setLexer(ScintillaEditView::createLexer(byExt.id, byExt.tag, false, -1));
        }
    } else {
        view->setLexer(ScintillaEditView::createLexer(lexerId, QString(), false, -1));
    }

    // When the scan also supplied UTF-8 bytes and the view stores UTF-8, they go in directly
    // instead of being converted back from the QString.
    if (!utf8.isEmpty() && view->isUtf8())
        view->setRawText(utf8);
    else
        view->setText(text);
    // Invalid characters do not stop the load: the text is already in the view and the result only
    // reports them.
    return hasErrors ? TEXT_LOAD_INVALID_CHARS : TEXT_LOAD_OK;
}

int FileManager::loadFileDataInTextFromOffset(ScintillaEditView* view, QString path, CODE_ID code,
                                              QWidget* msgParent, unsigned long long offset)
{
    if (!QFileInfo::exists(path))
        return TEXT_LOAD_MISSING;
    QFile file(path);
    if (!openForReading(file)) {
        showOpenFailed(msgParent, file);
        return TEXT_LOAD_UNREADABLE;
    }
    // An offset at or past the end, such as 500 in a file of 500 bytes, counts as success with
    // nothing to append.
    if (offset >= static_cast<unsigned long long>(file.size()) || !file.seek(qint64(offset)))
        return TEXT_LOAD_OK;
    const QByteArray tail = file.readAll();
    file.close();
    QString text;
    // Only the tail is decoded, so the offset must fall on a character boundary of the given
    // encoding.
    Encode::tranStrToUNICODE(code, tail.constData(), tail.size(), text);
    view->append(text);
    return TEXT_LOAD_OK;
}

int FileManager::loadFileForSearch(ScintillaEditView* view, QString path, bool force)
{
    QString text;
    CODE_ID used = CODE_DETECT;
    const int result = readForSearch(path, text, used, force);
    // These two results leave the view untouched; with any other, it takes the text and encoding
    // that were read and the result is passed on.
    if (result == TEXT_LOAD_UNREADABLE || result == TEXT_LOAD_TOO_BIG)
        return result;
    setCodeTypeProperty(view, int(used));
    view->setText(text);
    return result;
}
