#pragma once
// The window of the user-defined languages: each has a name, the suffixes
// that open in it, a mother lexer and up to four keyword sets. Saving writes
// the language file, its entry of the index "vellox/userlang/ext_tag" and its
// styles, and enters the suffixes in the extension registry.
#include <QMainWindow>
#include <QString>

#include <memory>

class QListWidgetItem;
class Ui_LangStyleDefineClass;

class LangStyleDefine : public QMainWindow {
    Q_OBJECT
public:
    explicit LangStyleDefine(QWidget* parent = nullptr);
    ~LangStyleDefine() override;

    // Whether the language file of the name has "mz"; with fill, the form
    // takes its keywords, suffixes and mother.
    bool readLangSetFile(QString name, bool fill);
    void loadUserLangs();

    // A name that may name a user language: a plain file name without ".",
    // which is none of the files of the built-in languages and the index.
    static bool isUsableLangName(const QString& name);
    // "<user language folder>/ext_tag.ini".
    static QString indexFilePath();

    static QString s_userLangDirPath;

signals:
    // After a language was saved; open documents of that name reload it.
    void viewLexerChange(QString name);

public slots:
    void slot_new();
    void slot_save();
    void slot_langsChange(QListWidgetItem* current, QListWidgetItem* previous);
    void slot_delete();

private:
    // False after the "Name Error" box.
    bool checkName(const QString& name);
    // Removes "vellox/<name>.ini" when it is a language file there and none of the program's stores.
    static void removeStrayLangFile(const QString& name);

    std::unique_ptr<Ui_LangStyleDefineClass> ui;
};
