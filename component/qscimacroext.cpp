/*
 * Turns editing into a list of steps, the list into one line of text and back, and plays it into
 * the view again. While recording is on, a signal of the view feeds record(), which copies the
 * text behind the pointer it gets, so m_steps does not depend on the widget's memory. load()
 * collects its steps apart and sets m_steps once the last token has passed. play() walks a copy of
 * m_steps and asks playable() about each step, which takes from recordedArgs() what the message
 * may carry and measures positions against the document of that moment.
 */
#include "qscimacroext.h"

#include "qsciscintillaext.h"

#include <algorithm>
#include <iterator>

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isUnreserved(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.'
           || c == '_' || c == '~';
}

// Strict: only what toPercentEncoding() writes, every '%' with two hexadecimal digits.
bool decodeText(const QByteArray& encoded, QByteArray* text)
{
    // The two digits after a '%' are unreserved characters themselves, so the loop may walk over
    // them again. In "%41" the index 0 + 2 is still inside the 3 bytes and the result is "A"; "%4"
    // ends too early and is refused. The output is written only after the whole input has passed.
    for (int i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c != '%' && !isUnreserved(c))
            return false;
        if (c == '%' && (i + 2 >= encoded.size() || !isHexDigit(encoded.at(i + 1)) || !isHexDigit(encoded.at(i + 2))))
            return false;
    }
    *text = QByteArray::fromPercentEncoding(encoded);
    return true;
}

// Tells record() which pointers to read up to a terminating zero. The program's own messages
// belong here by number alone: 5000 counts, 4999 does not.
bool isNullTerminatedText(unsigned int message)
{
    switch (message) {
    case QsciScintillaBase::SCI_REPLACESEL:
    case QsciScintillaBase::SCI_INSERTTEXT:
    case QsciScintillaBase::SCI_SEARCHNEXT:
    case QsciScintillaBase::SCI_SEARCHPREV:
        return true;
    default:
        return message >= QsciMacroExt::firstUserMessage;
    }
}

// These two carry their byte count in wParam, so their text may hold zero bytes and need not end
// in one. record() cuts the text by that count, and play() sends the stored size as the count.
bool isCountedText(unsigned int message)
{
    return message == QsciScintillaBase::SCI_ADDTEXT || message == QsciScintillaBase::SCI_APPENDTEXT;
}

// What a recorded message carries, so that the player can check a step
// before the widget reads or writes through its arguments.
enum class Args { None, Text, CountedText, InsertText, Position, Line, SelectionMode, Search };

// The messages the widget's recorder records that take no arguments, in order.
constexpr unsigned int kCommands[] = {
    QsciScintillaBase::SCI_CLEARALL, QsciScintillaBase::SCI_SELECTALL, QsciScintillaBase::SCI_CUT,
    QsciScintillaBase::SCI_COPY, QsciScintillaBase::SCI_PASTE, QsciScintillaBase::SCI_CLEAR,
    QsciScintillaBase::SCI_LINEDOWN, QsciScintillaBase::SCI_LINEDOWNEXTEND, QsciScintillaBase::SCI_LINEUP,
    QsciScintillaBase::SCI_LINEUPEXTEND, QsciScintillaBase::SCI_CHARLEFT, QsciScintillaBase::SCI_CHARLEFTEXTEND,
    QsciScintillaBase::SCI_CHARRIGHT, QsciScintillaBase::SCI_CHARRIGHTEXTEND, QsciScintillaBase::SCI_WORDLEFT,
    QsciScintillaBase::SCI_WORDLEFTEXTEND, QsciScintillaBase::SCI_WORDRIGHT, QsciScintillaBase::SCI_WORDRIGHTEXTEND,
    QsciScintillaBase::SCI_HOME, QsciScintillaBase::SCI_HOMEEXTEND, QsciScintillaBase::SCI_LINEEND,
    QsciScintillaBase::SCI_LINEENDEXTEND, QsciScintillaBase::SCI_DOCUMENTSTART,
    QsciScintillaBase::SCI_DOCUMENTSTARTEXTEND, QsciScintillaBase::SCI_DOCUMENTEND,
    QsciScintillaBase::SCI_DOCUMENTENDEXTEND, QsciScintillaBase::SCI_PAGEUP, QsciScintillaBase::SCI_PAGEUPEXTEND,
    QsciScintillaBase::SCI_PAGEDOWN, QsciScintillaBase::SCI_PAGEDOWNEXTEND, QsciScintillaBase::SCI_EDITTOGGLEOVERTYPE,
    QsciScintillaBase::SCI_CANCEL, QsciScintillaBase::SCI_DELETEBACK, QsciScintillaBase::SCI_TAB,
    QsciScintillaBase::SCI_BACKTAB, QsciScintillaBase::SCI_FORMFEED, QsciScintillaBase::SCI_VCHOME,
    QsciScintillaBase::SCI_VCHOMEEXTEND, QsciScintillaBase::SCI_DELWORDLEFT, QsciScintillaBase::SCI_DELWORDRIGHT,
    QsciScintillaBase::SCI_LINECUT, QsciScintillaBase::SCI_LINEDELETE, QsciScintillaBase::SCI_LINETRANSPOSE,
    QsciScintillaBase::SCI_LOWERCASE, QsciScintillaBase::SCI_UPPERCASE, QsciScintillaBase::SCI_LINESCROLLDOWN,
    QsciScintillaBase::SCI_LINESCROLLUP, QsciScintillaBase::SCI_DELETEBACKNOTLINE, QsciScintillaBase::SCI_HOMEDISPLAY,
    QsciScintillaBase::SCI_HOMEDISPLAYEXTEND, QsciScintillaBase::SCI_LINEENDDISPLAY,
    QsciScintillaBase::SCI_LINEENDDISPLAYEXTEND, QsciScintillaBase::SCI_LINEREVERSE,
    QsciScintillaBase::SCI_SEARCHANCHOR, QsciScintillaBase::SCI_WORDPARTLEFT,
    QsciScintillaBase::SCI_WORDPARTLEFTEXTEND, QsciScintillaBase::SCI_WORDPARTRIGHT,
    QsciScintillaBase::SCI_WORDPARTRIGHTEXTEND, QsciScintillaBase::SCI_DELLINELEFT,
    QsciScintillaBase::SCI_DELLINERIGHT, QsciScintillaBase::SCI_LINEDUPLICATE, QsciScintillaBase::SCI_PARADOWN,
    QsciScintillaBase::SCI_PARADOWNEXTEND, QsciScintillaBase::SCI_PARAUP, QsciScintillaBase::SCI_PARAUPEXTEND,
    QsciScintillaBase::SCI_LINEDOWNRECTEXTEND, QsciScintillaBase::SCI_LINEUPRECTEXTEND,
    QsciScintillaBase::SCI_CHARLEFTRECTEXTEND, QsciScintillaBase::SCI_CHARRIGHTRECTEXTEND,
    QsciScintillaBase::SCI_HOMERECTEXTEND, QsciScintillaBase::SCI_VCHOMERECTEXTEND,
    QsciScintillaBase::SCI_LINEENDRECTEXTEND, QsciScintillaBase::SCI_PAGEUPRECTEXTEND,
    QsciScintillaBase::SCI_PAGEDOWNRECTEXTEND, QsciScintillaBase::SCI_STUTTEREDPAGEUP,
    QsciScintillaBase::SCI_STUTTEREDPAGEUPEXTEND, QsciScintillaBase::SCI_STUTTEREDPAGEDOWN,
    QsciScintillaBase::SCI_STUTTEREDPAGEDOWNEXTEND, QsciScintillaBase::SCI_WORDLEFTEND,
    QsciScintillaBase::SCI_WORDLEFTENDEXTEND, QsciScintillaBase::SCI_WORDRIGHTEND,
    QsciScintillaBase::SCI_WORDRIGHTENDEXTEND, QsciScintillaBase::SCI_HOMEWRAP,
    QsciScintillaBase::SCI_HOMEWRAPEXTEND, QsciScintillaBase::SCI_LINEENDWRAP,
    QsciScintillaBase::SCI_LINEENDWRAPEXTEND, QsciScintillaBase::SCI_VCHOMEWRAP,
    QsciScintillaBase::SCI_VCHOMEWRAPEXTEND, QsciScintillaBase::SCI_LINECOPY,
    QsciScintillaBase::SCI_SELECTIONDUPLICATE, QsciScintillaBase::SCI_DELWORDRIGHTEND,
    QsciScintillaBase::SCI_COPYALLOWLINE, QsciScintillaBase::SCI_VERTICALCENTRECARET,
    QsciScintillaBase::SCI_MOVESELECTEDLINESUP, QsciScintillaBase::SCI_MOVESELECTEDLINESDOWN,
    QsciScintillaBase::SCI_SCROLLTOSTART, QsciScintillaBase::SCI_SCROLLTOEND, QsciScintillaBase::SCI_VCHOMEDISPLAY,
    QsciScintillaBase::SCI_VCHOMEDISPLAYEXTEND,
};

// The search flags SCI_SEARCHNEXT and SCI_SEARCHPREV take from a recording;
// the C++11 engine is left out, it recurses without bound on long matches.
constexpr unsigned long kSearchFlags = QsciScintillaBase::SCFIND_WHOLEWORD | QsciScintillaBase::SCFIND_MATCHCASE
                                       | QsciScintillaBase::SCFIND_WORDSTART | QsciScintillaBase::SCFIND_REGEXP
                                       | QsciScintillaBase::SCFIND_POSIX;

// A false result means the message is not on the list; *args is then Args::None as well, so the
// caller has to test the result first. The cases below and kCommands together make up the list: a
// widget message missing from both is skipped by playable().
bool recordedArgs(unsigned int message, Args* args)
{
    switch (message) {
    case QsciScintillaBase::SCI_REPLACESEL:
        *args = Args::Text;
        return true;
    case QsciScintillaBase::SCI_ADDTEXT:
    case QsciScintillaBase::SCI_APPENDTEXT:
        *args = Args::CountedText;
        return true;
    case QsciScintillaBase::SCI_INSERTTEXT:
        *args = Args::InsertText;
        return true;
    case QsciScintillaBase::SCI_GOTOPOS:
        *args = Args::Position;
        return true;
    case QsciScintillaBase::SCI_GOTOLINE:
        *args = Args::Line;
        return true;
    case QsciScintillaBase::SCI_SETSELECTIONMODE:
        *args = Args::SelectionMode;
        return true;
    case QsciScintillaBase::SCI_SEARCHNEXT:
    case QsciScintillaBase::SCI_SEARCHPREV:
        *args = Args::Search;
        return true;
    default:
        *args = Args::None;
        return std::find(std::begin(kCommands), std::end(kCommands), message) != std::end(kCommands);
    }
}

} // namespace

QsciMacroExt::QsciMacroExt(QsciScintillaExt* parent)
    : QObject(parent)
    , m_view(parent)
{
}

// The result of load() is not passed on: a malformed text gives a macro without steps.
QsciMacroExt::QsciMacroExt(const QString& text, QsciScintillaExt* parent)
    : QsciMacroExt(parent)
{
    load(text);
}

QsciMacroExt::~QsciMacroExt() = default;

void QsciMacroExt::clear()
{
    m_steps.clear();
}

// Reads all or nothing. The old steps go first, so a false result leaves the macro empty, not as
// it was. A text without tokens is a valid, empty macro.
bool QsciMacroExt::load(const QString& text)
{
    clear();
    const QByteArray bytes = text.toLatin1();
    QVector<Step> steps;
    for (const QByteArray& token : bytes.split(' ')) {
        // Two spaces in a row, or one at either end, give empty tokens, which are passed over.
        if (token.isEmpty())
            continue;
        const int first = token.indexOf(':');
        if (first <= 0)
            return false;
        // In "5001:7:a%20b" the colons are at 4 and 6, so wParam is the one character from 5, "7",
        // and the rest is the payload. Without a second colon the length -1 takes everything after
        // the first, and the step keeps the kind None.
        const int second = token.indexOf(':', first + 1);
        Step step;
        bool ok = false;
        step.message = token.left(first).toUInt(&ok);
        if (!ok)
            return false;
        step.wParam = token.mid(first + 1, second < 0 ? -1 : second - first - 1).toULong(&ok);
        if (!ok)
            return false;
        if (second >= 0) {
            const QByteArray payload = token.mid(second + 1);
            // A text cannot be mistaken for a number: percent-encoding writes a leading '#' as
            // "%23". An empty payload, as in "5001:7:", is an empty text and not a missing one.
            if (payload.startsWith('#')) {
                step.kind = Step::Number;
                step.number = payload.mid(1).toLong(&ok);
                if (!ok)
                    return false;
            } else {
                step.kind = Step::Text;
                if (!decodeText(payload, &step.text))
                    return false;
            }
        }
        steps.append(step);
    }
    m_steps = steps;
    return true;
}

// The kind decides the third field. For message 5001 with wParam 7, None gives "5001:7", the
// number 12 gives "5001:7:#12" and the text "a b" gives "5001:7:a%20b". Encoded texts hold no
// space or colon, which load() relies on when it splits.
QString QsciMacroExt::save() const
{
    QByteArray out;
    for (const Step& step : m_steps) {
        if (!out.isEmpty())
            out.append(' ');
        out.append(QByteArray::number(step.message)).append(':').append(QByteArray::number(qulonglong(step.wParam)));
        if (step.kind == Step::Number)
            out.append(":#").append(QByteArray::number(qlonglong(step.number)));
        else if (step.kind == Step::Text)
            out.append(':').append(step.text.toPercentEncoding());
    }
    return QString::fromLatin1(out);
}

// Decides whether a step may go to the view. Steps with a number are kept by load() and save(),
// but no case here lets them through, so an address recorded as a number is not sent back as a
// pointer.
bool QsciMacroExt::playable(const Step& step) const
{
    if (step.message >= firstUserMessage)
        return step.kind != Step::Number; // the program's steps carry a text or nothing
    Args args = Args::None;
    if (!recordedArgs(step.message, &args))
        return false;
    const bool text = step.kind == Step::Text;
    const bool none = step.kind == Step::None;
    // Asked again for each step, because the steps played before may have made the document longer
    // or shorter.
    const long length = m_view->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    switch (args) {
    case Args::None:
        return none;
    case Args::Text:
    case Args::CountedText:
        return text;
    case Args::InsertText:
        // -1 stands for the current position in SCI_INSERTTEXT. save() writes it as an unsigned
        // number, and the cast to long turns that back into -1.
        return text && (long(step.wParam) == -1 || step.wParam <= static_cast<unsigned long>(length));
    case Args::Position:
        return none && step.wParam <= static_cast<unsigned long>(length);
    case Args::Line:
        return none && step.wParam < static_cast<unsigned long>(m_view->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    case Args::SelectionMode:
        return none && step.wParam <= QsciScintillaBase::SC_SEL_THIN;
    case Args::Search:
        // One bit outside the mask is enough to skip the step; the flags are not trimmed to fit.
        return text && (step.wParam & ~kSearchFlags) == 0;
    }
    return false;
}

// A skipped step does not stop the macro; the rest still plays. Without a view nothing plays and
// the result is 0, the same as for a macro that played in full.
int QsciMacroExt::play()
{
    if (!m_view)
        return 0;
    // A program step may replace or delete this macro while it plays.
    const QVector<Step> steps = m_steps;
    // Both are watched because playUserMacroRecord() runs code of the view that may delete either
    // one. They are tested before each step; the loop touches no member directly, and playable()
    // is reached only while this object lives.
    const QPointer<QsciMacroExt> alive(this);
    const QPointer<QsciScintillaExt> view = m_view;
    int skipped = 0;
    for (const Step& step : steps) {
        if (!alive || !view)
            break;
        if (!playable(step)) {
            ++skipped;
            continue;
        }
        if (step.message >= firstUserMessage) {
            // A program step without a text gets a null pointer, one with an empty text a pointer
            // to an empty string. The bytes belong to the copied list and last as long as play()
            // runs.
            void* text = step.kind == Step::Text ? const_cast<char*>(step.text.constData()) : nullptr;
            view->playUserMacroRecord(step.message, step.wParam, text);
        } else if (step.kind == Step::Text) {
            // The count comes from the text held here, not from the recorded wParam: a step that
            // claims 500 bytes but holds 3 sends 3, so the widget does not read past the end.
            const unsigned long wParam = isCountedText(step.message) ? step.text.size() : step.wParam;
            view->SendScintilla(step.message, wParam, step.text.constData());
        } else {
            view->SendScintilla(step.message, step.wParam, 0L);
        }
    }
    return skipped;
}

// Starts from an empty list, so a new recording replaces the old macro. The slot is connected
// before the widget is told to record, so the first message is not lost.
void QsciMacroExt::startRecording()
{
    if (!m_view)
        return;
    clear();
    // The unique connection keeps a second start without an end between from storing each message
    // twice.
    connect(m_view.data(), &QsciScintillaBase::SCN_MACRORECORD, this, &QsciMacroExt::record, Qt::UniqueConnection);
    m_view->SendScintilla(QsciScintillaBase::SCI_STARTRECORD);
}

// The steps stay in the macro, ready for play() or save(). If the view is gone, its connection
// went with it and there is nothing to stop.
void QsciMacroExt::endRecording()
{
    if (!m_view)
        return;
    m_view->SendScintilla(QsciScintillaBase::SCI_STOPRECORD);
    disconnect(m_view.data(), &QsciScintillaBase::SCN_MACRORECORD, this, &QsciMacroExt::record);
}

// Sorts the untyped pointer by the message number. The text is copied at once, as the pointer is
// read only during the signal. A null pointer leaves the kind None, whatever the message is.
void QsciMacroExt::record(unsigned int message, unsigned long wParam, void* lParam)
{
    Step step;
    step.message = message;
    step.wParam = wParam;
    const char* text = static_cast<const char*>(lParam);
    if (text && isCountedText(message)) {
        step.kind = Step::Text;
        // Exactly wParam bytes are taken, zero bytes included.
        step.text = QByteArray(text, static_cast<int>(wParam));
    } else if (text && isNullTerminatedText(message)) {
        step.kind = Step::Text;
        step.text = QByteArray(text);
    } else if (lParam) {
        // For other messages the pointer is kept as a plain number and not followed.
        step.kind = Step::Number;
        step.number = reinterpret_cast<long>(lParam);
    }
    m_steps.append(step);
}
