#pragma once
// Asks how a large file is opened: as text, quick text, big text in blocks,
// in the super-big window or as hex. Built with mode 1 (from the menu) it
// also asks for the file once a mode is chosen. exec() gives the chosen
// mode, -1 after Cancel, 0 when the window was closed otherwise.
#include "files/filemanager.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <memory>

class QRadioButton;
class Ui_BigFileMessageClass;

class BigFileMessage : public QDialog {
    Q_OBJECT
public:
    explicit BigFileMessage(int mode, QWidget* parent = nullptr);
    ~BigFileMessage() override;

    void setDefOpenMode(VlxDocType mode);
    void setModeDisable(VlxDocType mode);
    void setTip(QString text);
    QString getSelectOpenFile();

private slots:
    void slot_okBt();
    void slot_cancelBt();

private:
    // The mode buttons in the order OK looks at them.
    QList<QPair<QRadioButton*, VlxDocType>> modeButtons() const;

    std::unique_ptr<Ui_BigFileMessageClass> ui;
    int m_result = -1;
    int m_mode;
    QString m_selectFile;
};
