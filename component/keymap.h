#pragma once
// The component's key map: a key code of the component (Scintilla key codes:
// 300 down ... 315 menu, 7 escape, 8 backspace, 9 tab, 13 return, printable
// keys as their upper-case code) with modifier bits (shift 1, control 2, alt 4,
// meta 16) to the message the key runs. Built with the component's default
// bindings, the same as a new editing widget's command set; read-only after
// construction, so it may be used from any thread.
#include <map>
#include <utility>

namespace Scintilla {
namespace Internal {

class KeyMap
{
public:
    KeyMap();
    // The message bound to the key, 0 when the key is unbound.
    unsigned int Find(int key, int modifiers) const;

private:
    std::map<std::pair<int, int>, unsigned int> m_bindings;
};

} // namespace Internal
} // namespace Scintilla
