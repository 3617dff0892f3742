#pragma once
// One user-defined language as its file "vellox/userlang/<name>.ini" holds it:
// the mother lexer, the suffixes and four keyword sets.
#include "langs/langtype.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// The mother lexer of a user language, stored as its language id.
enum UserLangMother {
    MOTHER_NONE = USER_TEXT_LANG,
    MOTHER_CPP = USER_CPP_LANG,
};

// "Cpp" for 202, "None" for every other value.
QString UserLangMotherToName(int mother);

class UserLexDef : public QObject {
    Q_OBJECT
public:
    explicit UserLexDef(QObject* parent = nullptr);

    void setMotherLang(UserLangMother mother);
    void setExtFileTypes(QString suffixes);
    // Sets 0 to 3; other numbers are ignored.
    void setKeyword(QString words, int set);

    // Replaces the language file of the name with this language and nothing
    // else. False, with the reason, when the file was not replaced.
    bool writeUserSettings(QString name, QString* error = nullptr);

    // "<user language folder>/<name>.ini".
    static QString langFilePath(const QString& name);
    // Whether the language file of the name has "mz"; when it has, the texts
    // take its four keyword sets, its mother and its suffixes.
    static bool readUserSettings(const QString& name, QStringList& keywords, QString& mother, QString& suffixes);

private:
    QString m_mother;
    QString m_suffixes;
    // UTF-8, each ending with one zero byte once set.
    QByteArray m_keywords[4];
};
