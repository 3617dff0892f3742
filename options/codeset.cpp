/*
 * Fills the page from the statics of AppState and Encode when it is built, and writes the user's
 * choices back when it is destroyed. In between, the widgets alone hold the state: moving a row or
 * picking a button changes no static. On the way out each choice is compared with its static, and
 * only a changed one is stored, both in the static and under its settings key.
 */
#include "options/codeset.h"

#include "app/appstate.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "editor/scintillaeditview.h"
#include "files/encode.h"
#include "ui_codeset.h"

#include <QMap>
#include <QPair>
#include <QStyle>

#include <algorithm>

namespace {

// The order list's row of an encoding: its codec name, "UTF-8" for any
// encoding not among the four.
QString rowName(int code)
{
    // The strings must match the rows built in the constructor exactly, because they are looked up
    // there with indexOf. GBK is listed under GB18030.
    switch (code) {
    case BIG5:
        return QStringLiteral("Big5-HKSCS");
    case SHIFT_JIS:
        return QStringLiteral("Shift-JIS");
    case GBK:
        return QStringLiteral("GB18030");
    default:
        return QStringLiteral("UTF-8");
    }
}

// Languages offered for new documents. Their order here has no effect, as initSelectLang sorts by
// tag, but an id above kLastLanguageId would not be found by its scan.
const int kNewFileLanguages[] = {96, 21, 7, 16, 8, 2};
// Stored for the "null" entry. It differs from -1, which initSelectLang shows as "txt".
constexpr int kNoLanguage = -2;
constexpr int kLastLanguageId = 96;

} // namespace

CodeSet::CodeSet(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_CodeSetClass)
{
    ui->setupUi(this);
    ui->upBt->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->downBt->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));

    QStringList order{QStringLiteral("UTF-8"), QStringLiteral("GB18030"), QStringLiteral("Big5-HKSCS"),
                      QStringLiteral("Shift-JIS")};
    // Brings the two stored choices to the top and leaves the rest in order. With GBK first and
    // BIG5 second, GB18030 moves to row 0, then Big5-HKSCS from row 2 to row 1, leaving UTF-8 and
    // Shift-JIS below.
    const int first = order.indexOf(rowName(Encode::s_firstCheckCode));
    if (first != 0)
        order.move(first, 0);
    const int second = order.indexOf(rowName(Encode::s_secondCheckCode));
    if (second != 1)
        order.move(second, 1);
    for (const QString& name : order) {
        auto* row = new QListWidgetItem(name, ui->checkOrderCodeList);
        row->setCheckState(Qt::Unchecked);
        // The check box stays visible but the user cannot toggle it: the mark only shows which
        // rows count, and setOrderSelectStatus sets it.
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
    }
    setOrderSelectStatus();

    // An encoding without a button yields a null pointer from value(), so no button is checked
    // here and the destructor then keeps the old setting.
    const QMap<int, QRadioButton*> newCodes{{UTF8_NOBOM, ui->newFileUtf8}, {UTF8_BOM, ui->newFileUtf8Bom},
                                            {GBK, ui->newFileGbk}, {SHIFT_JIS, ui->newFileShiftJIS},
                                            {BIG5, ui->newFileBig5}};
    if (QRadioButton* button = newCodes.value(AppState::s_new_file_def_code))
        button->setChecked(true);
    const QMap<int, QRadioButton*> failCodes{{UTF8_NOBOM, ui->openFailDefUtf8}, {GBK, ui->openFailDefGbk},
                                             {SHIFT_JIS, ui->openFailDefShiftJIS}, {BIG5, ui->openFailDefBig5}};
    if (QRadioButton* button = failCodes.value(Encode::s_openFileDefCode))
        button->setChecked(true);

    // -1 means not read yet; the settings are then asked, with 1 as the default. 0 selects the
    // Windows button, any other value the Linux one.
    if (AppState::s_newFileLb == -1)
        AppState::s_newFileLb = VlxSetting::getKeyValueFromNumSets(NEWLB_KEY, 1);
    (AppState::s_newFileLb == 0 ? ui->windowsLb : ui->linuxLb)->setChecked(true);

    initSelectLang();
    connect(ui->upBt, &QToolButton::clicked, this, &CodeSet::on_upOrder);
    connect(ui->downBt, &QToolButton::clicked, this, &CodeSet::on_downOrder);
}

// Runs while the widgets still exist: the ui pointer and the child widgets go only after this
// body. Hiding or closing the page without destroying it stores nothing.
CodeSet::~CodeSet()
{
    // The first checked button of each group, in this order, gives its encoding.
    auto checkedCode = [](const QList<QPair<QRadioButton*, int>>& buttons, int unchanged) {
        for (const auto& [button, code] : buttons)
            if (button->isChecked())
                return code;
        return unchanged;
    };
    const int newCode = checkedCode({{ui->newFileUtf8, UTF8_NOBOM}, {ui->newFileUtf8Bom, UTF8_BOM},
                                     {ui->newFileGbk, GBK}, {ui->newFileBig5, BIG5},
                                     {ui->newFileShiftJIS, SHIFT_JIS}},
                                    AppState::s_new_file_def_code);
    if (newCode != AppState::s_new_file_def_code) {
        AppState::s_new_file_def_code = newCode;
        VlxSetting::updataKeyValueFromNumSets(NFCODE_KEY, newCode);
    }
    const int failCode = checkedCode({{ui->openFailDefUtf8, UTF8_NOBOM}, {ui->openFailDefGbk, GBK},
                                      {ui->openFailDefBig5, BIG5}, {ui->openFailDefShiftJIS, SHIFT_JIS}},
                                     Encode::s_openFileDefCode);
    if (failCode != Encode::s_openFileDefCode) {
        Encode::s_openFileDefCode = CODE_ID(failCode);
        VlxSetting::updataKeyValueFromNumSets(OFCODE_KEY, failCode);
    }

    // Compares codec names, not ids, so a row whose name already fits the current choice leaves
    // its id as it is.
    auto storeChoice = [this](int row, std::atomic<CODE_ID>& choice, const QString& key) {
        const QString name = ui->checkOrderCodeList->item(row)->text();
        if (name.toLatin1() == Encode::getQtCodecNameById(choice))
            return;
        choice = Encode::getCodeByName(name);
        VlxSetting::updataKeyValueFromNumSets(key, choice);
    };
    // Only the top two rows are kept; the order of the other two is lost when the page goes.
    storeChoice(0, Encode::s_firstCheckCode, FCCODE_KEY);
    storeChoice(1, Encode::s_secondCheckCode, SCCODE_KEY);

    const int lineEnd = ui->windowsLb->isChecked() ? 0 : 1;
    if (lineEnd != AppState::s_newFileLb) {
        AppState::s_newFileLb = lineEnd;
        VlxSetting::updataKeyValueFromNumSets(NEWLB_KEY, lineEnd);
    }
    // Every entry carries an id or kNoLanguage, never -1, so a setting of -1 is always replaced
    // here by the id of the selected entry.
    const int language = ui->langComboBox->currentData().toInt();
    if (language != AppState::s_newFileLang) {
        AppState::s_newFileLang = language;
        VlxSetting::updataKeyValueFromNumSets(NEWLANG_KEY, language);
    }
}

void CodeSet::setOrderSelectStatus()
{
    // A check mark moves along with its item, so after a move all rows are marked anew by
    // position.
    for (int row = 0; row < ui->checkOrderCodeList->count(); ++row)
        ui->checkOrderCodeList->item(row)->setCheckState(row < 2 ? Qt::Checked : Qt::Unchecked);
}

void CodeSet::initSelectLang()
{
    // The map sorts the entries by tag, and if two ids had the same tag the higher one would stay.
    QMap<QString, int> byTag;
    for (int id = 0; id <= kLastLanguageId; ++id) {
        const QString tag = ScintillaEditView::getTagByLexerId(id);
        if (!tag.isEmpty() && std::find(std::begin(kNewFileLanguages), std::end(kNewFileLanguages), id)
                                  != std::end(kNewFileLanguages))
            byTag.insert(tag, id);
    }
    // Must be added first: row 0 is the fallback when the selection is looked up below.
    ui->langComboBox->addItem(QStringLiteral("null"), kNoLanguage);
    for (auto it = byTag.cbegin(); it != byTag.cend(); ++it)
        ui->langComboBox->addItem(it.key(), it.value());

    QString selected;
    if (AppState::s_newFileLang == kNoLanguage)
        selected = QStringLiteral("null");
    else if (AppState::s_newFileLang == -1)
        selected = QStringLiteral("txt");
    else
        selected = ScintillaEditView::getTagByLexerId(AppState::s_newFileLang);
    // findText gives -1 for a tag that is not listed, which qMax turns into row 0, "null".
    ui->langComboBox->setCurrentIndex(qMax(0, ui->langComboBox->findText(selected)));
}

void CodeSet::moveCurrentRow(int by)
{
    // The marks are redone only when the helper reports true.
    if (moveCurrentListRow(ui->checkOrderCodeList, by))
        setOrderSelectStatus();
}

void CodeSet::on_upOrder()
{
    moveCurrentRow(-1);
}

void CodeSet::on_downOrder()
{
    moveCurrentRow(1);
}
