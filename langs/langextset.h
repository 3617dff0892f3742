#pragma once
// The user's suffix associations, "vellox/tag_ext" (the association window
// itself comes with the language windows).
class LangExtSet {
public:
    // Adds every stored association to the extension registry.
    static void loadExtRelevanceToMagr();
};
