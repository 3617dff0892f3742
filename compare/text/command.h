#pragma once
// An undo entry of the text compare window (a stand-in until its undo lands:
// nothing is recorded yet, so the window's undo list stays empty).
class Command {
public:
    virtual ~Command() = default;
    int m_operIndex = 0;  // the operation it belongs to; one undo takes back all entries of the newest
};
