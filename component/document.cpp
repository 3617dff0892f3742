/*
 * Holds the text of a search document and keeps its search engine informed of edits. Insertions
 * and deletions change m_text first and then report the same byte range to m_engine, and a search
 * hands the engine a view of the current text without copying it.
 */
#include "document.h"

#include <limits>

namespace Scintilla {
namespace Internal {

Document::Document() = default;

Document::~Document() = default;

Document* Document::createDefaultDocForSearch()
{
    return new Document;
}

Sci::Position Document::Length() const
{
    return m_text.size();
}

bool Document::DeleteChars(Sci::Position pos, Sci::Position len)
{
    if (pos < 0 || len < 0 || pos + len > m_text.size())
        return false;
    m_text.remove(static_cast<int>(pos), static_cast<int>(len));
    m_engine.textDeleted(pos, len);
    return true;
}

Sci::Position Document::InsertString(Sci::Position position, const char* s, Sci::Position insertLength)
{
    // The room left is found by subtraction, as a sum could overflow. It also ensures that the
    // casts to int below lose nothing.
    if (position < 0 || position > m_text.size() || insertLength <= 0 || !s
        || insertLength > std::numeric_limits<int>::max() - m_text.size())
        return 0;
    m_text.insert(static_cast<int>(position), s, static_cast<int>(insertLength));
    m_engine.textInserted(position, insertLength);
    return insertLength;
}

Sci::Position Document::FindText(Sci::Position minPos, Sci::Position maxPos, const char* search, int flags,
                                 Sci::Position* length)
{
    if (!search || !length || *length < 0 || *length > std::numeric_limits<int>::max())
        return SearchEngine::NoMatch;
    // The pattern is wrapped, not copied, so search must stay valid during the call.
    const QByteArray pattern = QByteArray::fromRawData(search, static_cast<int>(*length));
    const SearchEngine::Text text{m_text.constData(), 0, m_text.size(), m_text.size()};
    long end = 0;
    const long start = m_engine.find(text, minPos, maxPos, pattern, static_cast<unsigned>(flags), &end);
    // On a negative result *length keeps the pattern length.
    if (start >= 0)
        *length = end - start;
    return start;
}

} // namespace Internal
} // namespace Scintilla
