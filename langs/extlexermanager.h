#pragma once
// Process-wide registry from a file extension to its language id and lexer tag.
#include "langs/langtype.h"

#include <QMap>
#include <QString>
#include <QStringList>

struct LexerInfo {
    LangType id;
    QString tag;
};

class ExtLexerManager {
public:
    // GUI thread only; created on first use.
    static ExtLexerManager* getInstance();

    int size() const;
    // Extensions match whatever their case: "MD" added by a user finds
    // README.md, and removing "MD" takes it away again.
    void addNewExtType(QString extension, LangType id, QString tag);
    void remove(QString extension);
    // Leaves out unchanged and returns false for an unknown extension.
    bool getLexerTypeByExt(QString extension, LexerInfo& out) const;
    // Appends the extensions of the tag (exact case), in ascending order.
    void getExtlistByLangTag(QString tag, QStringList& list) const;
    // Every extension appended to the list of its tag, in ascending order.
    void getExtlistByLangTag(QMap<QString, QStringList>& extsByTag) const;

private:
    ExtLexerManager() = default;

    QMap<QString, LexerInfo> m_extToLexer; // keys lower case
};
