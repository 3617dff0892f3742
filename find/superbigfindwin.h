#pragma once
// The find window and result dock of one super-big window: the finder that
// SuperBigFinder::make gives once the main window installed make below.
#include "bigfile/superbigfinder.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class FindResultWin;
class FindWin;
class QDockWidget;
class QWidget;
class QsciScintilla;
struct FindRecords;

class SuperBigFindWin : public QObject, public SuperBigFinder {
    Q_OBJECT
public:
    static SuperBigFinder* make(SuperBigTextEdit* window);

    explicit SuperBigFindWin(SuperBigTextEdit* window);
    // Closes the find window, which then keeps its history.
    ~SuperBigFindWin() override;

    void showFind() override;
    bool scanLineNumbers() override;

private:
    // Makes the find window once and shows tab Find over target (null: the
    // page's editor); false when it could not take over.
    bool initFindWindow(QWidget* target);
    void initFindResultDockWin();
    void showFindAllResult(QVector<FindRecords*>* records, int hits, QString findText, bool flag, int skippedBigFiles);
    void clearFindResult();
    void findInResult(QsciScintilla* view, QString text, int direction);

    SuperBigTextEdit* m_window;
    QPointer<FindWin> m_findWin;
    QDockWidget* m_findResultDock = nullptr;
    FindResultWin* m_findResultWin = nullptr;
};
