#pragma once
// Progress of long work that an engine runs on the calling thread. The engine
// only reports; the window layer decides how it is shown (a progress window
// with a cancel button) by installing the factory. Without one, as in engine
// tests, start gives null and the work runs unseen.
#include <QString>

#include <functional>
#include <memory>

class WorkProgress {
public:
    virtual ~WorkProgress() = default;
    // One step done; false once the user cancelled the work.
    virtual bool step() = 0;

    using Factory = std::function<std::unique_ptr<WorkProgress>(const QString& text, int steps)>;
    // Shows text over a bar of steps; null when no window layer is installed.
    static std::unique_ptr<WorkProgress> start(const QString& text, int steps);
    // Returns true, so that it can run in a static initialiser.
    static bool setFactory(Factory factory);
};
