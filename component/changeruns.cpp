/*
 * Keeps the change states of a text as nodes of a treap whose positions are implicit: a node knows
 * its length and its subtree's total, so an edit moves later runs without touching them. Edits cut
 * the tree with split, change or drop the piece between and rejoin with merge, which needs its
 * left tree to lie wholly before the right one. Points are nodes of length 0 in the same tree. A
 * Cursor holds plain node pointers, so it must not outlive an edit of the tree.
 */
#include "changeruns.h"

// No child has a higher priority than its parent. After a change of length or of a child, total is
// stale until update runs on the node and then on its ancestors.
struct ChangeRuns::Node {
    Node* left = nullptr;
    Node* right = nullptr;
    std::uint32_t priority = 0;
    long length = 0; // 0 for a point
    long total = 0;  // length of the subtree
    std::uint8_t state = Original;
    std::uint64_t step = 0;
    bool reverted = false;
};

ChangeRuns::ChangeRuns() = default;

ChangeRuns::~ChangeRuns()
{
    destroy(m_root);
}

void ChangeRuns::destroy(Node* n)
{
    // Iterative, so that a degenerate tree cannot exhaust the stack.
    std::vector<Node*> pending;
    if (n)
        pending.push_back(n);
    while (!pending.empty()) {
        Node* t = pending.back();
        pending.pop_back();
        if (t->left)
            pending.push_back(t->left);
        if (t->right)
            pending.push_back(t->right);
        delete t;
    }
}

// Flattens a tree in text order and cuts its links, so each node returned is a tree of its own
// that the caller owns and can pass to merge.
std::vector<ChangeRuns::Node*> ChangeRuns::takeInOrder(Node* t)
{
    std::vector<Node*> nodes;
    std::vector<Node*> stack;
    while (t || !stack.empty()) {
        while (t) {
            stack.push_back(t);
            t = t->left;
        }
        t = stack.back();
        stack.pop_back();
        Node* next = t->right;
        t->left = t->right = nullptr;
        update(t);
        nodes.push_back(t);
        t = next;
    }
    return nodes;
}

// A node comes first, then its right subtree, then its left, so visits are not in text order.
// visit may change a state, but not lengths or links, as the starts of queued nodes are already
// computed.
template <class Visit>
void ChangeRuns::visitAll(Node* root, Visit visit)
{
    std::vector<std::pair<Node*, long>> pending; // node, start of its subtree
    if (root)
        pending.push_back({root, 0});
    while (!pending.empty()) {
        const auto [t, offset] = pending.back();
        pending.pop_back();
        const long start = offset + sum(t->left);
        if (t->left)
            pending.push_back({t->left, offset});
        if (t->right)
            pending.push_back({t->right, start + t->length});
        visit(t, start);
    }
}

long ChangeRuns::sum(const Node* n)
{
    return n ? n->total : 0;
}

void ChangeRuns::update(Node* n)
{
    n->total = n->length + sum(n->left) + sum(n->right);
}

ChangeRuns::Node* ChangeRuns::makeNode(long length, std::uint8_t state, const Point& point)
{
    // Xorshift never turns a nonzero seed into 0, which would repeat forever. The fixed first seed
    // makes the tree shapes repeatable.
    m_seed ^= m_seed << 13;
    m_seed ^= m_seed >> 17;
    m_seed ^= m_seed << 5;
    Node* n = new Node;
    n->priority = m_seed;
    n->length = length;
    n->total = length;
    n->state = state;
    n->step = point.step;
    n->reverted = point.reverted;
    return n;
}

ChangeRuns::Node* ChangeRuns::merge(Node* a, Node* b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    // The higher priority becomes the root and its inner side is merged with the other tree, which
    // keeps both text order and heap order.
    if (a->priority > b->priority) {
        a->right = merge(a->right, b);
        update(a);
        return a;
    }
    b->left = merge(a, b->left);
    update(b);
    return b;
}

// Splits before position pos (relative to t). A run across pos is cut in two;
// points at pos go left when pointsLeft.
void ChangeRuns::split(Node* t, long pos, bool pointsLeft, Node** a, Node** b)
{
    if (!t) {
        *a = *b = nullptr;
        return;
    }
    const long start = sum(t->left);
    const long end = start + t->length;
    bool goesLeft;
    if (t->length == 0)
        goesLeft = start < pos || (start == pos && pointsLeft);
    else if (end <= pos)
        goesLeft = true;
    else if (start >= pos)
        goesLeft = false;
    else {
        // The tail copies state and priority, so it can stand above t's old right subtree. A run
        // of 10 at 0 cut at 4 leaves 4 bytes in t and 6 in the tail.
        Node* tail = new Node(*t);
        tail->left = tail->right = nullptr;
        tail->length = end - pos;
        update(tail);
        Node* right = t->right;
        t->right = nullptr;
        t->length = pos - start;
        update(t);
        *a = t;
        *b = merge(tail, right);
        return;
    }
    Node* x;
    Node* y;
    if (goesLeft) {
        // Positions in the right subtree count from the end of t, hence pos - end.
        split(t->right, pos - end, pointsLeft, &x, &y);
        t->right = x;
        update(t);
        *a = t;
        *b = y;
    } else {
        split(t->left, pos, pointsLeft, &x, &y);
        t->left = y;
        update(t);
        *a = x;
        *b = t;
    }
}

void ChangeRuns::reset(long length)
{
    destroy(m_root);
    m_root = length > 0 ? makeNode(length, Original, {}) : nullptr;
}

long ChangeRuns::length() const
{
    return sum(m_root);
}

void ChangeRuns::insert(long pos, long length, std::uint8_t state)
{
    if (length <= 0)
        return;
    Node* a;
    Node* b;
    split(m_root, pos, true, &a, &b);
    // Typing extends the run it continues instead of adding a node per key.
    Node* last = a;
    while (last && last->right)
        last = last->right;
    // A point at pos is the last node of a and has length 0, so it stops the extension and the new
    // bytes get a run after it.
    if (last && last->length > 0 && last->state == state) {
        std::vector<Node*> path;
        for (Node* n = a; n; n = n->right)
            path.push_back(n);
        last->length += length;
        // Only the right spine contains the grown run, and its totals are renewed from the bottom
        // up.
        for (auto it = path.rbegin(); it != path.rend(); ++it)
            update(*it);
        m_root = merge(a, b);
        return;
    }
    m_root = merge(merge(a, makeNode(length, state, {})), b);
}

void ChangeRuns::insert(long pos, const std::vector<Segment>& segments)
{
    // A replace all brings a run per match: they are built into a tree of
    // their own at once and joined in, not split and merged one by one.
    std::vector<Node*> nodes;
    nodes.reserve(segments.size());
    for (const Segment& s : segments)
        if (s.length > 0)
            nodes.push_back(makeNode(s.length, s.state, {}));
    // A single segment takes the other overload, which can extend the run before pos; its node
    // served only as a carrier. The list may also be empty here, which build could not take.
    if (nodes.size() <= 1) {
        for (Node* n : nodes) {
            insert(pos, n->length, n->state);
            delete n;
        }
        return;
    }
    Node* a;
    Node* b;
    split(m_root, pos, true, &a, &b);
    m_root = merge(merge(a, build(nodes)), b);
}

// The treap of nodes in their order, by their priorities: each node's left
// child is the last node it displaced from the right spine.
ChangeRuns::Node* ChangeRuns::build(const std::vector<Node*>& nodes)
{
    std::vector<Node*> spine;
    for (Node* n : nodes) {
        Node* last = nullptr;
        while (!spine.empty() && spine.back()->priority < n->priority) {
            last = spine.back();
            spine.pop_back();
        }
        n->left = last;
        // This also replaces the link to the node that n just displaced. With priorities 5, 9, 3,
        // the 9 takes 5 as its left child and 3 becomes its right child.
        if (!spine.empty())
            spine.back()->right = n;
        spine.push_back(n);
    }
    Node* root = spine.front();
    // Totals from the leaves up: parents come before their children in a pre-order list.
    std::vector<Node*> order;
    order.reserve(nodes.size());
    order.push_back(root);
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i]->left)
            order.push_back(order[i]->left);
        if (order[i]->right)
            order.push_back(order[i]->right);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        update(*it);
    return root;
}

std::vector<ChangeRuns::Segment> ChangeRuns::remove(long pos, long length)
{
    std::vector<Segment> removed;
    if (length <= 0)
        return removed;
    Node* a;
    Node* rest;
    Node* middle;
    Node* c;
    split(m_root, pos, true, &a, &rest);
    // Points at the far end fall into middle too, while those at pos itself stayed in a. A length
    // past the end of the text takes what is there.
    split(rest, length, true, &middle, &c);
    // Runs are returned, points are kept at pos.
    Node* points = nullptr;
    for (Node* n : takeInOrder(middle)) {
        if (n->length > 0) {
            // Neighbours of equal state are returned as one segment. Removing 6 bytes at 3 from
            // Original 0 to 5 and Modified 5 to 9 gives 2 Original and 4 Modified.
            if (!removed.empty() && removed.back().state == n->state)
                removed.back().length += n->length;
            else
                removed.push_back({n->length, n->state});
            delete n;
        } else {
            points = merge(points, n);
        }
    }
    m_root = merge(merge(a, points), c);
    return removed;
}

void ChangeRuns::addPoint(long pos, const Point& point)
{
    Node* a;
    Node* b;
    split(m_root, pos, true, &a, &b);
    m_root = merge(merge(a, makeNode(0, point.state, point)), b);
}

void ChangeRuns::removePoints(long pos, const std::function<bool(const Point&)>& which)
{
    Node* a;
    Node* rest;
    Node* here;
    Node* c;
    // Points at pos go right in this cut and left in the next one at 0, so here holds just them
    // and no run. If pos lies inside a run, the run stays cut in two nodes of the same state.
    split(m_root, pos, false, &a, &rest);
    split(rest, 0, true, &here, &c);
    Node* kept = nullptr;
    for (Node* n : takeInOrder(here)) {
        if (which({n->state, n->step, n->reverted}))
            delete n;
        else
            kept = merge(kept, n);
    }
    m_root = merge(merge(a, kept), c);
}

std::uint8_t ChangeRuns::stateAt(long pos) const
{
    const Node* t = m_root;
    while (t) {
        const long start = sum(t->left);
        if (pos < start) {
            t = t->left;
            continue;
        }
        const long end = start + t->length;
        if (t->length > 0 && pos < end)
            return t->state;
        // Points are stepped over here, as the byte at their position belongs to a later node.
        pos -= end;
        t = t->right;
    }
    return Original;
}

ChangeRuns::Cursor::Cursor(const ChangeRuns& runs, long start)
{
    // Down to the first node not before start, keeping the nodes whose right
    // side is still to come.
    const Node* t = runs.m_root;
    long offset = 0;
    while (t) {
        const long s = offset + sum(t->left);
        // A run that ends at start is already passed, but a point standing at start still counts.
        const bool before = t->length > 0 ? s + t->length <= start : s < start;
        if (before) {
            offset = s + t->length;
            t = t->right;
        } else {
            m_pending.push_back({t, s});
            t = t->left;
        }
    }
}

// Pushing the left spine of the right subtree puts the next node in text order on top, above the
// ancestors still to come.
void ChangeRuns::Cursor::advance()
{
    const auto [t, s] = m_pending.back();
    m_pending.pop_back();
    long offset = s + t->length;
    for (const Node* n = t->right; n; n = n->left) {
        const long ns = offset + sum(n->left);
        m_pending.push_back({n, ns});
    }
}

// Nodes passed are consumed, but a run reaching beyond end stays on top for the next call. For a
// Modified run from 0 to 10, the ranges 0 to 4 and 4 to 8 both give 1 << 3, which is 8.
unsigned ChangeRuns::Cursor::statesIn(long start, long end, bool pointsAtEnd)
{
    unsigned states = 0;
    while (!m_pending.empty()) {
        const auto [t, s] = m_pending.back();
        const long e = s + t->length;
        if (t->length > 0) {
            if (e <= start) {
                advance();
                continue;
            }
            if (s >= end)
                break;
            states |= 1u << t->state;
            if (e > end)
                break; // it reaches into the next range
        } else {
            if (s < start) {
                advance();
                continue;
            }
            if (s > end || (s == end && !pointsAtEnd))
                break;
            states |= 1u << t->state;
        }
        advance();
    }
    return states;
}

// A point is reported as an empty range. The callback must not edit the runs, as the walk still
// holds their nodes, and runs that become equal to a neighbour are not joined.
void ChangeRuns::convert(std::uint8_t from, std::uint8_t to, const std::function<void(long, long)>& changed)
{
    visitAll(m_root, [&](Node* t, long start) {
        if (t->state == from) {
            t->state = to;
            changed(start, start + t->length);
        }
    });
}
