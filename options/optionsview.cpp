#include "options/optionsview.h"

#include "app/appstate.h"
#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "compare/dir/comparedirs.h"
#include "compare/dir/dircmpextwin.h"
#include "find/findsets.h"
#include "options/codeset.h"
#include "options/doctypelistview.h"
#include "options/saverestorewin.h"
#include "options/texteditsetwin.h"
#include "ui_optionsview.h"

namespace {

// The directory compare's rule button opens a window of its own, without a
// main window; the compare side stands below this one and cannot build it.
const bool kDirCompareOptions = CompareDirs::setOptionsWindowMaker([] { return new OptionsView(nullptr, nullptr); });

} // namespace

OptionsView::OptionsView(QWidget* mainWin, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_OptionsView)
    , m_mainWin(mainWin)
{
    // The pages store their options when this window goes, which may be
    // after the main window closed the store for itself.
    VlxSetting::init();
    ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    ui->stackedWidget->setCurrentIndex(-1);

    auto addPage = [this](QWidget* page, const QString& title) {
        ui->stackedWidget->addWidget(page);
        ui->optionListWidget->addItem(title);
    };
    if (!mainWin)
        addPage(new DocTypeListView(this), tr("File Correlation"));
    addPage(new DirCmpExtWin(this), tr("Compare File Types"));
    auto* text = new TextEditSetWin(this);
    text->setVelloxWin(mainWin);
    addPage(text, tr("Text And Fonts"));
    auto* saving = new SaveRestoreWin(this);
    saving->setVelloxWin(mainWin);
    addPage(saving, tr("Save And Restore"));
    addPage(new CodeSet(this), tr("Code Set"));
    addPage(new findSets(0, this), tr("Find Option"));

    connect(ui->optionListWidget, &QListWidget::currentRowChanged, this, &OptionsView::slot_curRowChanged);
    connect(ui->okBt, &QPushButton::clicked, this, &OptionsView::slot_ok);
    connect(text, &TextEditSetWin::sendTabFormatChange, this, &OptionsView::sendTabFormatChange);
    connect(text, &TextEditSetWin::signProLangFontChange, this, &OptionsView::signProLangFontChange);
    connect(text, &TextEditSetWin::signAppFontChange, this, &OptionsView::signAppFontChange);
}

OptionsView::~OptionsView()
{
    // In list order, while this window's signals still reach the opener.
    while (QWidget* page = ui->stackedWidget->widget(0)) {
        ui->stackedWidget->removeWidget(page);
        delete page;
    }
    VlxSetting::close();
}

void OptionsView::slot_curRowChanged(int row)
{
    if (row >= 0 && row < ui->stackedWidget->count())
        ui->stackedWidget->setCurrentIndex(row);
}

void OptionsView::slot_ok()
{
    close();
}

void OptionsView::adjustFont()
{
    if (AppState::s_appFont == m_appliedFont)
        return;
    QFont font;
    if (!font.fromString(AppState::s_appFont))
        return;
    setWidgetFont(this, font);
    m_appliedFont = AppState::s_appFont;
}
