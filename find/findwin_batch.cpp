// Keyword lists counted, replaced or marked in the current document in one
// pass over its text, for the batch keyword tool.
#include "app/appstate.h"
#include "editor/scintillaeditview.h"
#include "find/findwin_p.h"
#include "find/keywordbatch.h"

namespace {

using Sci = QsciScintillaBase;

// Lists longer than this show a progress window.
constexpr int kProgressKeywords = 1000;

} // namespace

// The view of a batch operation: the current editing view that may change,
// else null (after the read-only notice).
ScintillaEditView* FindWin::batchView(const QStringList& keywords)
{
    if (keywords.isEmpty())
        return nullptr;
    ScintillaEditView* view = editView(autoAdjustCurrentEditWin());
    if (view && view->isReadOnly()) {
        showStatus(tr("The ReadOnly document does not allow replacement."), 8000, true);
        return nullptr;
    }
    return view;
}

// Returns null for up to 1000 keywords, so callers test the pointer before each use. The step
// count is keywords divided by perStep: 2500 keywords at 100 per step give 25 steps, and perStep
// must match the modulus in the caller's loop.
std::unique_ptr<SearchProgress> FindWin::batchProgress(const QStringList& keywords, int perStep)
{
    if (keywords.size() <= kProgressKeywords)
        return nullptr;
    return std::make_unique<SearchProgress>(this, tr("total %1 keyword, please wait ...").arg(keywords.size()),
                                            keywords.size() / perStep);
}

// Sums the hits of each keyword on its own, so text covered by two keywords counts for both.
// Cancelling returns the sum reached so far.
int FindWin::findAtBack(QStringList& keywords, bool ignoreCase)
{
    ScintillaEditView* view = batchView(keywords);
    if (!view)
        return 0;
    const std::unique_ptr<SearchProgress> bar = batchProgress(keywords, 100);
    const QString text = view->text();
    const QByteArray bytes = text.toUtf8();
    int total = 0;
    for (int i = 0; i < keywords.size(); ++i) {
        if (bar && bar->isCancel())
            break;
        total += KeywordBatch::count(text, bytes, keywords.at(i), ignoreCase);
        if (bar && i % 100 == 0)
            bar->moveStep();
    }
    return total;
}

// Keywords are applied in list order to the same text, so a later one sees what earlier ones
// produced: with a to b followed by b to c, an "a" ends up as "c".
void FindWin::replaceAtBack(QStringList& keywords, QStringList& replacements, bool ignoreCase)
{
    ScintillaEditView* view = batchView(keywords);
    if (!view)
        return;
    const std::unique_ptr<SearchProgress> bar = batchProgress(keywords, 10);
    const QString old = view->text();
    // One replacement of the whole text (one undo step), or none when the
    // text stays the same; what is bound to positions (bookmarks, marks,
    // folds) follows it.
    view->replaceRange(0, view->execute(Sci::SCI_GETLENGTH),
                       [&](const std::vector<long>& positions, QByteArray* bytes, std::vector<long>* mapped) {
                           QString text = old;
                           // The editor hands over byte positions while the replacing works on
                           // QString characters. The positions are therefore turned into character
                           // positions here, kept in step by each replacement, and turned back
                           // into UTF-8 byte positions at the end.
                           std::vector<long> tracked = KeywordBatch::charPositions(old, positions);
                           bool changed = false;
                           for (int i = 0; i < keywords.size() && i < replacements.size(); ++i) {
                               // Cancelling leaves the loop but not the function: replacements
                               // already made are still written to the document.
                               if (bar && bar->isCancel())
                                   break;
                               changed |= KeywordBatch::replace(text, keywords.at(i), replacements.at(i), ignoreCase,
                                                                &tracked);
                               if (bar && i % 10 == 0)
                                   bar->moveStep();
                           }
                           *bytes = text.toUtf8();
                           *mapped = KeywordBatch::bytePositions(text, tracked);
                           // Both tests matter: replacing a by b and then b by a can set changed
                           // although the text is the same as before, and then nothing must be
                           // written.
                           return changed && text != old;
                       });
}

int FindWin::markAtBack(QStringList& keywords)
{
    ScintillaEditView* view = batchView(keywords);
    if (!view)
        return 0;
    const std::unique_ptr<SearchProgress> bar = batchProgress(keywords, 100);
    const QByteArray bytes = view->text().toUtf8();
    QMap<QByteArray, QVector<int>> found;
    int total = 0;
    for (int i = 0; i < keywords.size(); ++i) {
        if (bar && bar->isCancel())
            break;
        const QByteArray key = keywords.at(i).toUtf8();
        const QVector<int> positions = KeywordBatch::positions(bytes, key);
        // Keyed by the UTF-8 bytes, a keyword listed twice is stored and painted once, while its
        // hits enter the total each time.
        found.insert(key, positions);
        total += positions.size();
        if (bar && i % 100 == 0)
            bar->moveStep();
    }
    // The fill calls below paint with the current indicator, so it has to be set before them. They
    // take byte offsets and byte lengths, which is why the search ran on UTF-8 bytes.
    view->execute(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(AppState::s_curMarkColorId));
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        for (int at : it.value())
            view->execute(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(at), it.key().size());
    return total;
}
