#pragma once
// The selected bytes of a hex document in a table, editable cell by cell,
// for an edit that keeps the file's length.

#include <QDialog>
#include <QStringList>
#include <memory>

class Ui_HexModifyEdit;
class QTableWidgetItem;

class HexModifyEdit : public QDialog {
    Q_OBJECT
public:
    explicit HexModifyEdit(QWidget* parent = nullptr);
    ~HexModifyEdit() override;

    // Shows the tokens from column startColumn of the first row on.
    void setHexCharList(int startColumn, QStringList& tokens);
    // The cells of the selection after Modify, trimmed and upper-cased.
    void getNewModifyChars(QStringList& out);

public slots:
    void on_modify();
    void on_dstItemClick(QTableWidgetItem* item);

private:
    void refuse(const QString& message);

    std::unique_ptr<Ui_HexModifyEdit> ui;
    int m_startColumn = 0;
    int m_count = 0;
    QStringList m_newTokens;
    QTableWidgetItem* m_highlighted = nullptr;
};
