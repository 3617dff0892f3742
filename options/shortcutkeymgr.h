#pragma once
// The program's command table with the user's keys (minimal).
class ShortcutKeyMgr {
public:
    static void initShortcutKeysMap();
};
