#include "compare/hex/comparehexwin.h"

#include <QLabel>

CompareHexWin::CompareHexWin(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CompareHexWin"));
    setWindowFlag(Qt::Window);
    setCentralWidget(new QLabel(tr("Bin compare is not available yet"), this));
    resize(640, 200);
}
