// Tool windows, compares, printing and the about and donation windows.
#include "mainwindow/mwvellox.h"

#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "find/batchfindreplace.h"
#include "options/aboutvlx.h"
#include "options/donate.h"
#include "tools/base64urltool.h"
#include "tools/md5hash.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QDate>

namespace {

const char* const VERSION_TEXT = "v1.0.0";
// Releases newer than this one are announced through "newver".
constexpr int RELEASE_NUMBER = 67;
const QString NEWVER_KEY = QStringLiteral("newver");

// The date this file was compiled as eight digits, then the platform.
QString buildText()
{
    static const QString months = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
    const QStringList parts = QString::fromLatin1(__DATE__).simplified().split(' ');
    const QDate date(parts[2].toInt(), months.indexOf(parts[0]) / 3 + 1, parts[1].toInt());
    return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(" Linux");
}

// A new tool window of its own each time, closed by Esc and deleted when closed.
void showNewToolWindow(MwVellox* window, QWidget* tool)
{
    tool->setWindowFlag(Qt::Window);
    tool->setAttribute(Qt::WA_DeleteOnClose);
    window->registerEscKeyShort(tool, true);
    tool->show();
    window->adjustWInPos(tool, 0);
}

} // namespace

void MwVellox::on_md5hash()
{
    showNewToolWindow(this, new Md5hash(this));
}

void MwVellox::on_base64Url()
{
    showNewToolWindow(this, new Base64UrlTool(this));
}

void MwVellox::on_bigFileProcess()
{
}

void MwVellox::on_universalFileProcess()
{
}

void MwVellox::slot_batchFind()
{
    if (!m_batchFindWin) {
        m_batchFindWin = new BatchFindReplace(this);
        m_batchFindWin->setAttribute(Qt::WA_DeleteOnClose);
        registerEscKeyShort(m_batchFindWin, true);
        m_batchFindWin->setTabWidget(ui->editTabWidget);
        const QByteArray geometry = VlxSetting::getWinPos("bfpos");
        if (!geometry.isEmpty())
            m_batchFindWin->restoreGeometry(geometry);
    }
    m_batchFindWin->show();
    adjustWInPos(m_batchFindWin, 0);
}

void MwVellox::openCmdInPath(QString, bool)
{
}

void MwVellox::on_print()
{
}

void MwVellox::on_openUsingVlx()
{
}

void MwVellox::slot_donate(int type)
{
    if (type == 0)
        showNewToolWindow(this, new Donate(this));
}

void MwVellox::slot_aboutVlx()
{
    auto* about = new AboutVlx(this);
    connect(about, &AboutVlx::s_donate, this, &MwVellox::slot_donate, Qt::QueuedConnection);
    const QString title = tr("Vlx Version %1 (date %2)").arg(VERSION_TEXT, buildText());
    about->setWindowTitle(title);
    about->appendText(QString());
    about->appendText(title);
    if (VlxSetting::getKeyValueFromNumSets(NEWVER_KEY) > RELEASE_NUMBER)
        about->appendText(tr("New Version Found . Click Home to download !"));
    showNewToolWindow(this, about);
}

void MwVellox::slot_showFileInExplorer()
{
    QWidget* current = ui->editTabWidget->currentWidget();
    if (current && getFileNewIndexProperty(current) >= 0) {
        QApplication::beep();
        showMessage(tr("Document %1 is not saved in a file yet.").arg(getFilePathProperty(current)), 5000);
        return;
    }
    // The same helper as the open-files dock's entry.
    showFileInExplorer(current ? getFilePathProperty(current) : QString());
}

void MwVellox::slot_showCmdInExplorer()
{
}

void MwVellox::on_locateFileInDirWin()
{
}
