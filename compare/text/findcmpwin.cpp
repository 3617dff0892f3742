#include "compare/text/findcmpwin.h"

#include <QLabel>

FindCmpWin::FindCmpWin(PX_DIRECTION, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FindCmpWin"));
    setWindowFlag(Qt::Window);
    setWindowTitle(tr("Find text window"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/img/main.png")));
    setCentralWidget(new QLabel(tr("Find in a text compare is not available yet"), this));
    resize(507, 279);
}

void FindCmpWin::setCurrentTab(int)
{
}

void FindCmpWin::setWorkEdit(QsciDisplayWindow* pane)
{
    m_workEdit = pane;
}

void FindCmpWin::setFindText(QString& text)
{
    m_findText = text;
}

void FindCmpWin::setFindHistory(QList<QString>* history)
{
    m_historyList = history;
}
