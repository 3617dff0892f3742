/*
 * Stateless helpers that open a folder on the desktop, spread a font over a widget tree, reorder a
 * list and show an editor tip.
 */
#include "app/widgethelpers.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QUrl>
#include <QWidget>

void showFileInExplorer(QString path)
{
    QFileInfo info(path);
    // Anything that is not an existing file is taken as a folder and passed on unchanged.
    QString folder = info.isFile() ? info.absolutePath() : path;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::toNativeSeparators(folder)));
}

void setWidgetFont(QWidget* widget, const QFont& font)
{
    if (!widget)
        return;
    widget->setFont(font);
    const QString sheet = QString("font-family: \"%1\"; font-size: %2pt;").arg(font.family()).arg(font.pointSize());
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setFont(font);
        // Combo boxes also get the font as a style sheet, since a style sheet takes precedence
        // over setFont.
        if (qobject_cast<QComboBox*>(child))
            child->setStyleSheet(sheet);
    }
    widget->setFont(font);
}

bool moveCurrentListRow(QListWidget* list, int by)
{
    const int row = list->currentRow();
    if (!list->currentItem() || row + by < 0 || row + by >= list->count())
        return false;
    // Taking the item shifts later rows up, so row + by is already the final place: moving row 1
    // by 2 in five rows inserts at 3.
    QListWidgetItem* item = list->takeItem(row);
    list->insertItem(row + by, item);
    list->setCurrentRow(row + by);
    return true;
}

void showEmptyMatchTip(QsciScintilla* view, int position)
{
    const QByteArray tip = QCoreApplication::translate("FindWin", "find-regex-zero-length-match").toUtf8();
    view->SendScintilla(QsciScintillaBase::SCI_CALLTIPSHOW, static_cast<unsigned long>(position), tip.constData());
}
