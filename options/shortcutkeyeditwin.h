#pragma once
// The key dialog of the shortcut manager: shows a command's current key and
// records a new one. Its result is 1 after Ok with a sequence, 2 after
// Delete, 0 after Cancel or closing.
#include <QDialog>
#include <QKeySequence>
#include <memory>

class Ui_ShortcutKeyEditWinClass;

class ShortcutKeyEditWin : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutKeyEditWin(QWidget* parent = nullptr);
    ~ShortcutKeyEditWin() override;

    void setTitle(QString title);
    void setCurKeyDesc(QString desc);
    // Empty until Ok succeeded.
    QKeySequence getNewKeySeq();

    enum Result { Cancelled = 0, Accepted = 1, Deleted = 2 };

public slots:
    void slot_ok();
    void on_delete();

private:
    std::unique_ptr<Ui_ShortcutKeyEditWinClass> ui;
    QKeySequence m_keySeq;
};
