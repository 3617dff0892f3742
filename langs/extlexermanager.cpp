/*
 * Keeps one shared map from lower-case extensions to a language id and tag. Adding, finding and
 * removing all lower the case first, so their keys meet; the queries by tag walk the map in key
 * order.
 */
#include "langs/extlexermanager.h"

ExtLexerManager* ExtLexerManager::getInstance()
{
    static ExtLexerManager instance;
    return &instance;
}

int ExtLexerManager::size() const
{
    return m_extToLexer.size();
}

void ExtLexerManager::addNewExtType(QString extension, LangType id, QString tag)
{
    // insert replaces an existing entry, so an extension belongs to one language at a time and the
    // last registration wins.
    m_extToLexer.insert(extension.toLower(), LexerInfo{id, tag});
}

bool ExtLexerManager::getLexerTypeByExt(QString extension, LexerInfo& out) const
{
    const auto it = m_extToLexer.constFind(extension.toLower());
    if (it == m_extToLexer.constEnd())
        return false;
    out = it.value();
    return true;
}

void ExtLexerManager::remove(QString extension)
{
    m_extToLexer.remove(extension.toLower());
}

void ExtLexerManager::getExtlistByLangTag(QString tag, QStringList& list) const
{
    for (auto it = m_extToLexer.constBegin(); it != m_extToLexer.constEnd(); ++it) {
        if (it.value().tag == tag)
            list.append(it.key());
    }
}

void ExtLexerManager::getExtlistByLangTag(QMap<QString, QStringList>& extsByTag) const
{
    for (auto it = m_extToLexer.constBegin(); it != m_extToLexer.constEnd(); ++it)
        extsByTag[it.value().tag].append(it.key());
}
