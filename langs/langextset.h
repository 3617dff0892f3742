#pragma once
// The suffix association window: every built-in language with its file
// suffixes, edited in place; changed rows are stored in "vellox/tag_ext" and
// reach the extension registry at once. Also the start-up reader of that file.
#include <QMainWindow>
#include <QStringList>

#include <memory>

class QTableWidgetItem;
class Ui_LangExtSetClass;

// Item data roles of the table.
enum {
    ITEM_CHANGED = Qt::UserRole,               // suffix cell: edited by the user
    ITEM_LEX_ID = Qt::UserRole + 1,            // language cell: the language id
    ITEM_LEX_EXT_OLD_VALUE = Qt::UserRole + 2, // suffix cell: what the registry holds for the row
};

class LangExtSet : public QMainWindow {
    Q_OBJECT
public:
    explicit LangExtSet(QWidget* parent = nullptr);
    ~LangExtSet() override;

    // Makes the row of the language id current; nothing for an unknown id.
    void setCurLangs(int id);

    // Adds every stored association to the extension registry.
    static void loadExtRelevanceToMagr();
    // "vellox/tag_ext" in the user's configuration folder.
    static QString tagExtFilePath();

signals:
    // After a save that wrote changes.
    void s_changed();

public slots:
    void slot_itemChanged(QTableWidgetItem* item);
    void slot_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    // False when the file could not be written; the window stays modified.
    bool slot_save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void describeRow(int row);

    std::unique_ptr<Ui_LangExtSetClass> ui;
    bool m_modified = false;
};
