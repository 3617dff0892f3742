#pragma once
// Change states of a document's bytes, kept as runs in a balanced tree keyed
// by position, plus zero-length points that mark deletions and reverted
// insertions. Every operation is logarithmic in the number of runs, so long
// sequences of edits (a replace-all, its undo) stay fast.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class ChangeRuns
{
    struct Node;

public:
    // The states of the change-history markers: marker 20 + state.
    enum State : std::uint8_t {
        Original = 0,
        RevertedToOrigin = 1,
        Saved = 2,
        Modified = 3,
        RevertedToModified = 4,
    };
    struct Segment {
        long length;
        std::uint8_t state;
    };
    struct Point {
        std::uint8_t state;
        std::uint64_t step;
        bool reverted;
    };

    ChangeRuns();
    ~ChangeRuns();
    ChangeRuns(const ChangeRuns&) = delete;
    ChangeRuns& operator=(const ChangeRuns&) = delete;

    // One original run of the given length; no points.
    void reset(long length);
    long length() const;

    // New bytes at pos, after the points that stand there.
    void insert(long pos, long length, std::uint8_t state);
    void insert(long pos, const std::vector<Segment>& segments);
    // Removes [pos, pos + length) and returns its runs; points inside move to pos.
    std::vector<Segment> remove(long pos, long length);

    void addPoint(long pos, const Point& point);
    void removePoints(long pos, const std::function<bool(const Point&)>& which);

    // State of the byte at pos (Original outside the document).
    std::uint8_t stateAt(long pos) const;
    // Walks the runs and points in text order from a position on.
    class Cursor
    {
    public:
        Cursor(const ChangeRuns& runs, long start);
        // Bit (1 << state) for every state of a run overlapping [start, end) and
        // of every point in [start, end), or [start, end] with pointsAtEnd.
        // Each range starts at or after the start of the one before.
        unsigned statesIn(long start, long end, bool pointsAtEnd);

    private:
        void advance();
        std::vector<std::pair<const Node*, long>> m_pending; // node, its start; the next on top
    };
    // Turns every run and point in state `from` into `to`, reporting each range.
    void convert(std::uint8_t from, std::uint8_t to, const std::function<void(long, long)>& changed);

private:
    static long sum(const Node* n);
    static void update(Node* n);
    static Node* merge(Node* a, Node* b);
    static void split(Node* t, long pos, bool pointsLeft, Node** a, Node** b);
    static void destroy(Node* n);
    static std::vector<Node*> takeInOrder(Node* t);
    static Node* build(const std::vector<Node*>& nodes);
    template <class Visit>
    static void visitAll(Node* root, Visit visit);
    Node* makeNode(long length, std::uint8_t state, const Point& point);

    Node* m_root = nullptr;
    std::uint32_t m_seed = 0x9e3779b9u;
};
