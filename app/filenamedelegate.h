#pragma once
// Shows the file names a view holds in their shown form (FileNameCodec),
// in the cells and in their tool tips, while the items keep the names as
// read, which the code turns back into paths.
#include <QStyledItemDelegate>

class FileNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FileNameDelegate(QObject* parent);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
