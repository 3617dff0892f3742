#pragma once
// Stores the current macro under a name the user types.
#include <QDialog>
#include <QString>
#include <memory>

class Ui_MacroRecordListClass;

class MacroRecordList : public QDialog {
    Q_OBJECT
public:
    MacroRecordList(QString& macro, QWidget* parent);
    ~MacroRecordList() override;

public slots:
    // Accepted with 1 once the macro is stored; every refusal keeps the dialog open.
    void on_save();

private:
    std::unique_ptr<Ui_MacroRecordListClass> ui;
    QString m_macro;
};
