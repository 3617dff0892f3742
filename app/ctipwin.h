#pragma once
// Transient notice beside a widget; a tip shown through showTips deletes itself.
#include <QColor>
#include <QPoint>
#include <QWidget>

class QLabel;

class CTipWin : public QWidget {
    Q_OBJECT
public:
    explicit CTipWin(QWidget* parent = nullptr);
    ~CTipWin() override;

    static void showTips(QWidget* parent, QString text, int ms, bool atCursor = false,
                         QPoint pos = QPoint(0, 0), QColor background = QColor());
    static void showTipsLeftCornor(QWidget* parent, QString text, int ms);

    void setTipText(QString text);
    void showMsg(int ms);

public slots:
    void slot_delayClose();

private:
    QLabel* m_labelInfo;
};
