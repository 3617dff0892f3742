/*
 * Escapes undecodable bytes only in what is painted and in tooltips; the model's own strings stay
 * unchanged and still lead to their files.
 */
#include "app/filenamedelegate.h"

#include "app/filenamecodec.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

FileNameDelegate::FileNameDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QString FileNameDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    // Only strings can be names; numbers and dates keep the base class's locale formatting.
    if (value.userType() == QMetaType::QString)
        return FileNameCodec::shown(value.toString());
    return QStyledItemDelegate::displayText(value, locale);
}

bool FileNameDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    const QString tip = event && event->type() == QEvent::ToolTip ? index.data(Qt::ToolTipRole).toString() : QString();
    // Other help events and empty tips go to the base class.
    if (tip.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), FileNameCodec::shown(tip), view->viewport(), view->visualRect(index));
    return true;
}
