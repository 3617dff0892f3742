#pragma once
// The batch keyword window of a main window: lists of find keywords and of
// their replacements become a table, whose keywords are then counted,
// replaced or marked in the current document by the main window's find
// window, and which is kept in keyword files.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>

class QTabWidget;
class VlxHost;
class Ui_BatchFindReplaceClass;

class BatchFindReplace : public QMainWindow {
    Q_OBJECT
public:
    explicit BatchFindReplace(QWidget* parent);
    ~BatchFindReplace() override;

    void setTabWidget(QTabWidget* tabs);
    // The keywords of a text cut at the chosen separator; false when none is
    // left or there are too many (said so).
    bool tranInputKeyword(QString& text, QStringList& keywords);

public slots:
    void on_freshBtClick();
    void on_swapFindReplace();
    void on_findBtClick();
    void on_replaceBtClick();
    void on_mark();
    void on_clearMark();
    void on_export();
    void on_import();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showStatus(const QString& text, int milliseconds);
    // The rows of the table; false (with the tip) when it is empty.
    bool tableFilled();
    QStringList keywordColumn() const;
    // The rows with a keyword and a replace cell; with changingOnly not those
    // whose replacement is their keyword.
    void pairs(bool changingOnly, QStringList& keywords, QStringList& replacements) const;
    void fillTable(const QStringList& keywords, const QStringList& replacements);

    std::unique_ptr<Ui_BatchFindReplaceClass> ui;
    VlxHost* m_mainWindow = nullptr;
    QPointer<QTabWidget> m_tabs;
};
