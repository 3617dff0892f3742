#include "compare/dir/comparedirs.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

int CompareDirs::s_cmpModeId = 2;

namespace {

QString withoutTrailingSeparator(QString path)
{
    if (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

} // namespace

CompareDirs::CompareDirs(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CompareDirs"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_leftPath = new QLineEdit(central);
    m_rightPath = new QLineEdit(central);
    layout->addWidget(m_leftPath);
    layout->addWidget(m_rightPath);
    layout->addWidget(new QLabel(tr("Dir compare is not available yet"), central));
    setCentralWidget(central);
    resize(640, 200);
}

QString CompareDirs::fileSuffix(QString const& path)
{
    return QFileInfo(path).suffix();
}

void CompareDirs::setCmpFile(QString left, QString right)
{
    left = withoutTrailingSeparator(left);
    right = withoutTrailingSeparator(right);
    m_leftPath->setText(left);
    m_rightPath->setText(right);
    emit receneDirPath(left, right);
}

void CompareDirs::closeEvent(QCloseEvent* event)
{
    emit signCmpDirClose();
    event->accept();
}
