/*
 * Keeps one private document, loads each text into it and lets the component's FindText search
 * there.
 */
#include "find/documentsearcher.h"

#include "document.h"

DocumentSearcher::DocumentSearcher()
    : m_document(Scintilla::Internal::Document::createDefaultDocForSearch())
{
}

DocumentSearcher::~DocumentSearcher()
{
    // Deleting needs the full type from document.h; the header only declares it.
    delete m_document;
}

void DocumentSearcher::setText(const QByteArray& text)
{
    m_document->DeleteChars(0, m_document->Length());
    m_document->InsertString(0, text.constData(), text.size());
}

long DocumentSearcher::find(long from, long to, const QByteArray& pattern, int flags, long* end)
{
    // Goes in as the pattern's length and comes back as the match's, which gives the end.
    Sci::Position length = pattern.size();
    const Sci::Position at = m_document->FindText(from, to, pattern.constData(), flags, &length);
    if (at >= 0 && end)
        *end = long(at + length);
    return long(at);
}

TextSearcherFactory DocumentSearcher::factory()
{
    return [] { return std::unique_ptr<TextSearcher>(new DocumentSearcher); };
}
