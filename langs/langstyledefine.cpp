/*
 * Lets the user define languages by name, suffixes, four keyword fields and a mother language. The
 * constructor lists the files that can be read as definitions, and selecting a name loads its file
 * into the fields. slot_save writes the language file, then the index ext_tag.ini, then updates
 * the registry and last stores the styles; slot_delete clears the index first, then the file, then
 * the registry. In both, a failure at the language file or the index ends the run before the later
 * stages.
 */
#include "langs/langstyledefine.h"

#include "app/diskwriter.h"
#include "app/inifile.h"
#include "app/settingsfilewriter.h"
#include "app/vlxhelpers.h"
#include "langs/extlexermanager.h"
#include "langs/lexerfactory.h"
#include "langs/lexertagfile.h"
#include "langs/qtlangset.h"
#include "langs/userlexdef.h"
#include "ui_langstyledefine.h"

#include <Qsci/qscilexer.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QSignalBlocker>

#include <memory>

QString LangStyleDefine::s_userLangDirPath;

namespace {

constexpr int kMessageMs = 10000;

// The program's own stores in the vellox folder, never removed as a stray
// language file.
const char* const kProgramStores[] = {"vlxsets",  "delayset", "searchHistory", "shortcuttab",
                                      "scishortcut", "vlxmacro", "tag_ext",       "fileAss"};

// One line of words: trimmed, each line break one space.
QString oneLine(const QString& text)
{
    QString words = text.trimmed();
    // The pair must go first: replaced one by one, "\r\n" would become two spaces.
    words.replace(QLatin1String("\r\n"), QLatin1String(" "));
    words.replace(QLatin1Char('\n'), QLatin1Char(' '));
    words.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return words;
}

} // namespace

LangStyleDefine::LangStyleDefine(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_LangStyleDefineClass)
{
    ui->setupUi(this);
    loadUserLangs();
}

LangStyleDefine::~LangStyleDefine() = default;

QString LangStyleDefine::indexFilePath()
{
    return QStringLiteral("%1/ext_tag.ini").arg(getUserLangDirPath());
}

bool LangStyleDefine::isUsableLangName(const QString& name)
{
    // A dot is refused because loadUserLangs cuts file names at the first one: "a.b" would be
    // listed as "a". "ext_tag" is the name of the index itself.
    if (!isPlainFileName(name) || name.contains(QLatin1Char('.')) || name == QLatin1String("ext_tag")
        || name == QLatin1String("AllGlobal"))
        return false;
    // A built-in language's style files would be this language's, and a
    // reset of one would delete the other's.
    for (int id = 0; id <= LAST_BUILTIN_LANG; ++id) {
        if (lexerTagFileName(LexerFactory::getTagByLexerId(id), id) == name)
            return false;
    }
    return true;
}

bool LangStyleDefine::checkName(const QString& name)
{
    // isUsableLangName refuses a dot too; it is tested here first only to give a message of its
    // own.
    if (name.contains(QLatin1Char('.'))) {
        QMessageBox::warning(this, tr("Name Error"), tr("Name can not contains char '.' "));
        return false;
    }
    if (!isUsableLangName(name)) {
        QMessageBox::warning(this, tr("Name Error"),
                             tr("Name %1 can not be used: it is no plain file name, or a built-in language or a "
                                "file of the program has it.")
                                 .arg(name));
        return false;
    }
    return true;
}

bool LangStyleDefine::readLangSetFile(QString name, bool fill)
{
    QStringList keywords;
    QString mother, suffixes;
    // Nothing is filled when the read fails. With fill false the call is just a test of whether
    // the file is a readable definition.
    if (!UserLexDef::readUserSettings(name, keywords, mother, suffixes))
        return false;
    if (fill) {
        // at() needs an existing element, so readUserSettings must deliver four keyword entries
        // whenever it succeeds.
        ui->keyWordEdit->setPlainText(keywords.at(0));
        ui->keyWordEdit1->setPlainText(keywords.at(1));
        ui->keyWordEdit2->setPlainText(keywords.at(2));
        ui->keyWordEdit3->setPlainText(keywords.at(3));
        ui->extNameLe->setText(suffixes);
        const int index = ui->motherLangCb->findText(mother);
        // A mother language that the combo box does not have leaves the current choice as it is.
        if (index >= 0)
            ui->motherLangCb->setCurrentIndex(index);
    }
    return true;
}

void LangStyleDefine::loadUserLangs()
{
    s_userLangDirPath = getUserLangDirPath();
    const QFileInfoList files =
        QDir(s_userLangDirPath).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    bool filled = false;
    for (const QFileInfo& info : files) {
        const QString name = info.baseName();
        if (name == QLatin1String("ext_tag"))
            continue;
        // "x.ini" and "x.bak" are one language.
        if (!ui->langList->findItems(name, Qt::MatchExactly).isEmpty())
            continue;
        // Only the first readable definition fills the fields; the later ones are merely tested
        // and listed.
        if (readLangSetFile(name, !filled)) {
            ui->langList->addItem(name);
            filled = true;
        }
    }
    // Connected after the list is filled, so adding names does not reload the fields.
    connect(ui->langList, &QListWidget::currentItemChanged, this, &LangStyleDefine::slot_langsChange);
}

void LangStyleDefine::slot_langsChange(QListWidgetItem* current, QListWidgetItem*)
{
    if (!current)
        return;
    ui->extNameLe->clear();
    ui->keyWordEdit->clear();
    // Reset beforehand, because readLangSetFile keeps the current choice for an unknown mother and
    // would leave that of the previous language.
    ui->motherLangCb->setCurrentIndex(0);
    readLangSetFile(current->text(), true);
}

void LangStyleDefine::slot_new()
{
    bool ok = false;
    const QString name = QInputDialog::getText(this, tr("Create New Languages"), tr("Please Input Languages Name"),
                                               QLineEdit::Normal, QString(), &ok)
                             .trimmed();
    if (!ok || name.isEmpty() || !checkName(name))
        return;
    {
        // Selecting the new row would run slot_langsChange, which would try to read a file for it.
        // Until slot_save writes one, the language exists only as this list item.
        const QSignalBlocker quiet(ui->langList);
        ui->langList->addItem(name);
        ui->langList->setCurrentRow(ui->langList->count() - 1);
    }
    ui->extNameLe->clear();
    ui->keyWordEdit->clear();
    ui->keyWordEdit1->clear();
    ui->keyWordEdit2->clear();
    ui->keyWordEdit3->clear();
    ui->motherLangCb->setCurrentIndex(0);
}

void LangStyleDefine::slot_save()
{
    const QString suffixes = ui->extNameLe->text().trimmed();
    if (suffixes.isEmpty()) {
        QMessageBox::warning(this, tr("Ext is empty"), tr("input ext file tyle. Split with space char"));
        return;
    }
    if (ui->keyWordEdit->toPlainText().trimmed().isEmpty()) {
        QMessageBox::warning(this, tr("Keyword is empty"), tr("input Keyword. Split with space char"));
        return;
    }
    const QListWidgetItem* item = ui->langList->currentItem();
    if (!item)
        return;
    const QString name = item->text().trimmed();
    if (name.isEmpty()) {
        QMessageBox::warning(this, tr("Language name is empty"), tr("Select Definition Language Text"));
        return;
    }
    if (!checkName(name))
        return;

    // The combo box entries must stand in the order of the UserLangMother values: index 0 is
    // MOTHER_NONE, index 2 is MOTHER_NONE + 2. The sum also serves as the language id in the
    // index, the registry and the lexer factory.
    const int id = MOTHER_NONE + ui->motherLangCb->currentIndex();
    auto* definition = new UserLexDef(this);
    definition->setMotherLang(UserLangMother(id));
    definition->setExtFileTypes(suffixes);
    definition->setKeyword(oneLine(ui->keyWordEdit->toPlainText()), 0);
    definition->setKeyword(oneLine(ui->keyWordEdit1->toPlainText()), 1);
    definition->setKeyword(oneLine(ui->keyWordEdit2->toPlainText()), 2);
    definition->setKeyword(oneLine(ui->keyWordEdit3->toPlainText()), 3);
    QString error;
    // The definition is written before the index, so a failure here leaves no suffixes pointing to
    // a language without a file.
    if (!definition->writeUserSettings(name, &error)) {
        ui->statusBar->showMessage(tr("The language %1 was not saved: %2").arg(name, error));
        return;
    }

    // Every single space splits: two in a row register the empty suffix.
    QStringList index = suffixes.split(QLatin1Char(' '));
    // The id is stored as the last element: "abc abd" becomes abc, abd, id. The registry loop
    // below therefore stops one element short.
    index.append(QString::number(id));
    if (!SettingsFileWriter::replaceEntries(indexFilePath(), {{name, index}}, &error)) {
        ui->statusBar->showMessage(tr("The suffixes of %1 were not saved: %2").arg(name, error));
        return;
    }
    ExtLexerManager* registry = ExtLexerManager::getInstance();
    for (int i = 0; i < index.size() - 1; ++i)
        registry->addNewExtType(index.at(i), id, name);

    // From now on the language has styles of its own in the current theme.
    std::unique_ptr<QsciLexer> lexer(LexerFactory::createLexer(id, name, false, -1));
    // Without a lexer there are no styles to store, which counts as success; the test also keeps a
    // null pointer from saveLangeSet.
    const bool styled = !lexer || QtLangSet::saveLangeSet(lexer.get(), -1, &error);
    if (styled)
        ui->statusBar->showMessage(tr("Save %1 language finished !").arg(name), kMessageMs);
    else
        ui->statusBar->showMessage(tr("The styles of %1 were not saved: %2").arg(name, error));
    // Sent even when the styles failed, since the definition and its suffixes are stored by then.
    emit viewLexerChange(name);
}

void LangStyleDefine::slot_delete()
{
    QListWidgetItem* item = ui->langList->currentItem();
    if (!item)
        return;
    const QString name = item->text().trimmed();
    // The name turns into paths of files to remove, so it must pass the same check as a new name.
    if (!checkName(name))
        return;
    if (QMessageBox::question(this, tr("Delete Language"), tr("Are you sure delete user define lanuage %1").arg(name),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    QString error;
    bool indexed = false;
    QStringList suffixes;
    {
        // The suffixes are fetched now because their entry is gone after replaceEntries, and the
        // braces end this reader before the same file is rewritten.
        IniFile index(indexFilePath());
        indexed = index.contains(name);
        suffixes = index.value(name).toStringList();
    }
    // The index first: should the file then stay, the window still lists
    // the language and the delete can be tried again.
    if (indexed && !SettingsFileWriter::replaceEntries(indexFilePath(), {}, &error, {name})) {
        ui->statusBar->showMessage(tr("The language %1 was not deleted: %2").arg(name, error));
        return;
    }
    QFile file(UserLexDef::langFilePath(name));
    // exists() follows links and is false for a broken one, hence the second test; remove() then
    // deletes the link itself. A file that is already missing is no error, so a repeated delete
    // can finish.
    if ((file.exists() || QFileInfo(file).isSymLink()) && !file.remove()) {
        ui->statusBar->showMessage(tr("The language %1 was not deleted: %2").arg(name, file.errorString()));
        return;
    }
    // A suffix another language took since stays with that one.
    ExtLexerManager* registry = ExtLexerManager::getInstance();
    // The last element is the id that slot_save appended. It goes through the same lookup and is
    // removed only if this language registered a suffix with those digits.
    for (const QString& suffix : suffixes) {
        LexerInfo info{-1, QString()};
        if (registry->getLexerTypeByExt(suffix, info) && info.tag == name)
            registry->remove(suffix);
    }
    removeStrayLangFile(name);
    // Deleting the item also takes it out of the list widget, and the change of the current item
    // loads the next language. name is a copy, so the message can still use it.
    delete item;
    ui->statusBar->showMessage(tr("Delete %1 language finished !").arg(name), kMessageMs);
}

void LangStyleDefine::removeStrayLangFile(const QString& name)
{
    // A language may bear the name of one of these stores; its own file is gone by now, but the
    // store must stay.
    for (const char* store : kProgramStores) {
        if (name == QLatin1String(store))
            return;
    }
    const QString path = IniFile::userPath(QStringLiteral("vellox/") + name);
    if (!DiskWriter::isOwnRegularFile(path))
        return;
    // Only a file with this key is removed, and a failed removal is not reported.
    if (IniFile(path).contains(QStringLiteral("mz")))
        QFile::remove(path);
}
