#pragma once
// The program's command table: 43 commands with their default keys, over
// which the user's keys of "vellox/shortcuttab" are laid once per process.
// The editing component keeps the keys of its own commands elsewhere
// ("vellox/scishortcut"); they are no rows of this table.
// The shortcut manager window shows both and changes single keys; every
// outcome goes to its message line.
#include <QKeySequence>
#include <QMainWindow>
#include <QMap>
#include <QString>
#include <QVector>
#include <memory>

class QTableWidgetItem;
class Ui_ShortcutKeyMgrClass;

// One row of the table.
struct ShortcutKeySt {
    // The sequence text is read in native form; an empty text is no shortcut.
    ShortcutKeySt(QString name = QString(), QString key = QString(), QString seqText = QString(),
                  bool canModify = true);

    QString key;  // unique; also the entry name in the user's file
    QString name; // translated when the table is built
    QKeySequence keySeq;
    bool canModify;
};

// Row i is command id i of MwVellox::setUserDefShortcutKey, so the order is fixed.
extern QVector<ShortcutKeySt> shortCutTable;

class ShortcutKeyMgr : public QMainWindow {
    Q_OBJECT
public:
    // parent: the main window whose bindings and documents follow the edits.
    explicit ShortcutKeyMgr(QWidget* parent);
    ~ShortcutKeyMgr() override;

    void initVlxShortcutTable();
    // The component's commands as a new editor has them, its stored keys applied.
    void initQscintShortcutTable();
    // The first row of either table (the program's first) that shows text,
    // leaving out row of the table named by table; table then names the
    // table of the hit. -1 when none does.
    int isKeySeqExist(int row, QString text, int& table);

    // Builds the table and loads the user's keys on the first call; later
    // calls do nothing, so the file is read once per process.
    static void initShortcutKeysMap();
    // Lays the user's file over the table. Entries that name no command, or
    // whose value is no sequence text, are skipped: the row keeps its key.
    static void loadUserDefSet();
    // The current key of the command; empty for a name that is no command.
    static QKeySequence getUserDefShortcutKey(QString key);
    // Gives the command the sequence (portable text; empty for none) and
    // stores it. False, and nothing changed, for an unknown or fixed command
    // and when the file could not be written.
    static bool ModifyShortCutKey(QString key, QString seqText);
    // Empties the user's file and the component's store, so that the next
    // start has the defaults; the table and bound keys stay until then.
    // False, with the reason, when a store could not be emptied.
    static bool resetShortcutStores(QString* error);

    // "vellox/shortcuttab" in the user's configuration folder.
    static QString shortcutFilePath();

    // Key name to row; null until the table is built, which it signals.
    static QMap<QString, int>* s_shortcutKeysMap;

public slots:
    void slot_edit(QTableWidgetItem* item);
    void on_reset();
    void on_qsciEdit(QTableWidgetItem* item);

private:
    void showMessage(const QString& text);
    // The menu entry of the main window, outside both tables, whose fixed
    // key is text; empty when none is. Two entries on one key would both
    // stop working.
    QString menuEntryHolding(const QString& text, const QString& ownKey) const;

    std::unique_ptr<Ui_ShortcutKeyMgrClass> ui;
    QWidget* mainWin;
};
