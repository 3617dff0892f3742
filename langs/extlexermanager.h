#pragma once
// Process-wide registry from a file extension to its language id and lexer tag.
#include "langs/langtype.h"

#include <QMap>
#include <QString>

struct LexerInfo {
    LangType id;
    QString tag;
};

class ExtLexerManager {
public:
    // GUI thread only; created on first use.
    static ExtLexerManager* getInstance();

    int size() const;
    // Extensions match whatever their case: "MD" added by a user finds README.md.
    void addNewExtType(QString extension, LangType id, QString tag);
    // Leaves out unchanged and returns false for an unknown extension.
    bool getLexerTypeByExt(QString extension, LexerInfo& out) const;

private:
    ExtLexerManager() = default;

    QMap<QString, LexerInfo> m_extToLexer; // keys lower case
};
