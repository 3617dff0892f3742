#pragma once
// The searcher of find in folders over the editing component's search
// document: the same flags and engine as the editing views, no widget, one
// document per thread that searches.
#include "find/textsearcher.h"

namespace Scintilla {
namespace Internal {
class Document;
}
}

class DocumentSearcher : public TextSearcher {
public:
    DocumentSearcher();
    ~DocumentSearcher() override;
    DocumentSearcher(const DocumentSearcher&) = delete;
    DocumentSearcher& operator=(const DocumentSearcher&) = delete;

    void setText(const QByteArray& text) override;
    long find(long from, long to, const QByteArray& pattern, int flags, long* end) override;

    // Makes one searcher per call, for the workers.
    static TextSearcherFactory factory();

private:
    Scintilla::Internal::Document* m_document;
};
