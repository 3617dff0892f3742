#include "qscimacroext.h"

#include "qsciscintillaext.h"

#include <cstring>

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

bool isCountedText(unsigned int message)
{
    return message == QsciScintillaBase::SCI_ADDTEXT || message == QsciScintillaBase::SCI_APPENDTEXT;
}

} // namespace

QsciMacroExt::QsciMacroExt(QsciScintillaExt* parent)
    : QObject(parent)
    , m_view(parent)
{
}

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

bool QsciMacroExt::load(const QString& text)
{
    clear();
    const QByteArray bytes = text.toLatin1();
    QVector<Step> steps;
    for (const QByteArray& token : bytes.split(' ')) {
        if (token.isEmpty())
            continue;
        const int first = token.indexOf(':');
        if (first <= 0)
            return false;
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

void QsciMacroExt::play()
{
    if (!m_view)
        return;
    // A program step may replace or delete this macro while it plays.
    const QVector<Step> steps = m_steps;
    const QPointer<QsciMacroExt> alive(this);
    for (const Step& step : steps) {
        if (!alive || !m_view)
            return;
        if (step.message >= firstUserMessage) {
            void* text = step.kind == Step::Text ? const_cast<char*>(step.text.constData())
                                                 : reinterpret_cast<void*>(step.number);
            m_view->playUserMacroRecord(step.message, step.wParam, text);
        } else if (step.kind == Step::Text) {
            const unsigned long wParam = isCountedText(step.message) ? step.text.size() : step.wParam;
            m_view->SendScintilla(step.message, wParam, step.text.constData());
        } else {
            m_view->SendScintilla(step.message, step.wParam, step.kind == Step::Number ? step.number : 0L);
        }
    }
}

void QsciMacroExt::startRecording()
{
    if (!m_view)
        return;
    clear();
    connect(m_view.data(), &QsciScintillaBase::SCN_MACRORECORD, this, &QsciMacroExt::record, Qt::UniqueConnection);
    m_view->SendScintilla(QsciScintillaBase::SCI_STARTRECORD);
}

void QsciMacroExt::endRecording()
{
    if (!m_view)
        return;
    m_view->SendScintilla(QsciScintillaBase::SCI_STOPRECORD);
    disconnect(m_view.data(), &QsciScintillaBase::SCN_MACRORECORD, this, &QsciMacroExt::record);
}

void QsciMacroExt::record(unsigned int message, unsigned long wParam, void* lParam)
{
    Step step;
    step.message = message;
    step.wParam = wParam;
    const char* text = static_cast<const char*>(lParam);
    if (text && isCountedText(message)) {
        step.kind = Step::Text;
        step.text = QByteArray(text, static_cast<int>(wParam));
    } else if (text && isNullTerminatedText(message)) {
        step.kind = Step::Text;
        step.text = QByteArray(text);
    } else if (lParam) {
        step.kind = Step::Number;
        step.number = reinterpret_cast<long>(lParam);
    }
    m_steps.append(step);
}
