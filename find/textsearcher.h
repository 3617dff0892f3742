#pragma once
// A search over a text held outside any editor, with the editing
// component's search-flag word and engine; the window side makes them (the
// engines may not reach the component), one per thread that searches.
// Qt Core only.
#include <QByteArray>
#include <functional>
#include <memory>

class TextSearcher {
public:
    virtual ~TextSearcher() = default;
    // The UTF-8 text searched from now on.
    virtual void setText(const QByteArray& text) = 0;
    // The first match of pattern in [from, to] with the flags: its start and
    // *end, or -1 for none, -2 for an invalid regular expression, -3 for a
    // search that failed (a limit of the engine).
    virtual long find(long from, long to, const QByteArray& pattern, int flags, long* end) = 0;
};

using TextSearcherFactory = std::function<std::unique_ptr<TextSearcher>()>;
