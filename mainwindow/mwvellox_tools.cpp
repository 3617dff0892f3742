// Tool windows, compares, printing and the about and donation windows.
#include "mainwindow/mwvellox.h"

#include "tools/base64urltool.h"
#include "tools/md5hash.h"

namespace {

// A new tool window of its own each time, closed by Esc and deleted when closed.
void showNewToolWindow(MwVellox* window, QWidget* tool)
{
    tool->setWindowFlag(Qt::Window);
    tool->setAttribute(Qt::WA_DeleteOnClose);
    window->registerEscKeyShort(tool, true);
    tool->show();
    tool->move(window->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100));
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
}

void MwVellox::slot_compareFile()
{
}

void MwVellox::slot_compareDir()
{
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

void MwVellox::slot_donate(int)
{
}

void MwVellox::slot_aboutVlx()
{
}

void MwVellox::slot_binCompare()
{
}

void MwVellox::slot_selectLeftFile()
{
}

void MwVellox::slot_selectRightFile()
{
}

void MwVellox::slot_showFileInExplorer()
{
}

void MwVellox::slot_showCmdInExplorer()
{
}

void MwVellox::on_locateFileInDirWin()
{
}
