#pragma once
// The component's search document: text held without any widget, searched
// with the same flag word and engine as the editing widget. Each instance
// belongs to the thread that uses it; several may work on different threads.
#include "searchengine.h"

#include <QByteArray>
#include <cstddef>

namespace Sci {
using Position = std::ptrdiff_t;
}

namespace Scintilla {
namespace Internal {

class Document
{
public:
    // A new empty document for searching outside any editor; the caller deletes it.
    static Document* createDefaultDocForSearch();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Sci::Position Length() const;
    // Both refuse a range outside the document and report it.
    bool DeleteChars(Sci::Position pos, Sci::Position len);
    // Returns the length inserted, 0 when refused.
    Sci::Position InsertString(Sci::Position position, const char* s, Sci::Position insertLength);
    // Match start between minPos and maxPos (backward when maxPos < minPos) with the
    // component's search flags; *length is the pattern length on entry and the
    // match length on return. -1 no match, -2 invalid regular expression, -3 the
    // search failed (a limit or the time budget was reached).
    Sci::Position FindText(Sci::Position minPos, Sci::Position maxPos, const char* search, int flags,
                           Sci::Position* length);
    // Milliseconds one FindText may run (0: no budget).
    void SetSearchTimeBudget(int milliseconds) { m_engine.setTimeBudget(milliseconds); }

private:
    Document();

    QByteArray m_text;
    SearchEngine m_engine;
};

} // namespace Internal
} // namespace Scintilla
