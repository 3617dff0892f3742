/*
 * Runs an editor window whose tabs are plain text editors, with a file's tab recognised by the
 * path in its "filePath" property. The constructor builds the tab area and picks the interface
 * language; quickshow then shows the window and connects the queued signals, so signals emitted
 * earlier reach no slot here. A native event of type 2 opens its path through openFile and brings
 * the window forward.
 */
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTranslator>

int MwVellox::s_curStyleId = 0;
QString MwVellox::s_appFont = "Courier 10 Pitch,10,-1,5,50,0,0,0,0,0,Regular";
CODE_ID MwVellox::s_open_file_def_code = UTF8_NOBOM;

MwVellox::MwVellox(bool isMainWindow, QWidget* parent)
    : QMainWindow(parent)
    , m_isMainWindow(isMainWindow)
    , m_translator(new QTranslator(this))
    , m_editTabWidget(new QTabWidget(this))
{
    setObjectName("MwVellox");
    resize(1458, 789);
    setWindowIcon(QIcon(":/Resources/edit/global/vlx.ico"));
    m_editTabWidget->setObjectName("editTabWidget");
    m_editTabWidget->setTabsClosable(true);
    m_editTabWidget->setMovable(true);
    setCentralWidget(m_editTabWidget);

    VlxSetting::init();
    int langs = VlxSetting::getKeyValueFromNumSets(LANGS_KEY, 0);
    // 1 means Chinese and 0 follows the system, so 0 on a Chinese system loads the translation;
    // other values keep the built-in texts.
    bool chinese = langs == 1 || (langs == 0 && QLocale::system().language() == QLocale::Chinese);
    if (chinese && m_translator->load(":/parivex_zh.qm")) {
        qApp->installTranslator(m_translator);
        // Storing 1 after a successful load fixes the choice, so later starts no longer depend on
        // the system language.
        if (langs != 1)
            VlxSetting::updataKeyValueFromNumSets(LANGS_KEY, 1);
    }
    // Set after the translator is installed, since tr looks the text up at the moment of the call.
    setWindowTitle(tr("Vlx"));
}

MwVellox::~MwVellox()
{
    VlxSetting::close();
}

void MwVellox::quickshow(bool)
{
    show();
    // Queued delivery runs the slots from the event loop, after the emitting code has returned. A
    // second call of quickshow would connect them twice.
    connect(this, &MwVellox::sign_nativeEvent, this, &MwVellox::on_nativeEvent, Qt::QueuedConnection);
    connect(this, &MwVellox::initTabNewOne, this, &MwVellox::on_initTabNewOne, Qt::QueuedConnection);
}

void MwVellox::syncCurSkinToMenu(int skin)
{
    s_curStyleId = skin;
}

int MwVellox::asyncRestoreLastFiles()
{
    return 0;
}

void MwVellox::setShareMem(QSharedMemory* segment)
{
    m_shareMem = segment;
}

void MwVellox::on_initTabNewOne()
{
    // Checked when the queued call arrives, so a file opened in the meantime keeps the empty tab
    // from being added.
    if (m_editTabWidget->count() == 0)
        m_editTabWidget->addTab(new QPlainTextEdit(m_editTabWidget), tr("New %1").arg(0));
}

bool MwVellox::openFile(QString path, int line, int, int)
{
    // Done before anything else because the path is compared as text with those stored in the
    // tabs.
    getRegularFilePath(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        QApplication::beep();
        QMessageBox::warning(this, tr("Error"), tr("file %1 not exist.").arg(path));
        return false;
    }
    // A file that is already open only has its tab selected: its text is not read again and line
    // is ignored.
    for (int i = 0; i < m_editTabWidget->count(); ++i) {
        if (m_editTabWidget->widget(i)->property("filePath").toString() == path) {
            m_editTabWidget->setCurrentIndex(i);
            return true;
        }
    }
    auto* view = new QPlainTextEdit(m_editTabWidget);
    view->setPlainText(QString::fromUtf8(file.readAll()));
    view->setProperty("filePath", path);
    if (line > 0)
        view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(line - 1)));
    int index = m_editTabWidget->addTab(view, QFileInfo(path).fileName());
    m_editTabWidget->setTabToolTip(index, path);
    m_editTabWidget->setCurrentIndex(index);
    return true;
}

void MwVellox::on_nativeEvent(int eventType, QString filePath, int, int, void*)
{
    if (eventType != 2)
        return;
    openFile(filePath, -1, -1, -1);
    // Raising alone does not restore a minimized window, and showNormal would also undo a
    // maximized one, hence the test.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
