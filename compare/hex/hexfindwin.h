#pragma once
// The hex search window of a hex pane: the bytes to find as hexadecimal text
// (or text converted to it), searched forward or backward through the whole
// file from the pane's page or from its caret.

#include <QByteArray>
#include <QWidget>
#include <memory>

class Ui_HexFindWinClass;
class HexFindData;
class ScintillaHexEditView;

class HexFindWin : public QWidget {
    Q_OBJECT
public:
    // parent is the hex pane whose file is searched.
    explicit HexFindWin(QWidget* parent);
    ~HexFindWin() override;

    // The pane's selected bytes into the hex field, when they are a valid pattern.
    void setHexWhatFind(QString text);
    void setCurStartFindPos(qint64 pos);
    // The searcher lets go of the file, which is about to change.
    void releaseFile();

signals:
    void sign_found(qint64 offset, int length);

public slots:
    void on_findNext();
    void on_findPrev();
    void on_textToHex();
    void on_clear();
    void on_findFromCurrentPage();
    void on_foundDst(qint64 value);

private:
    void doFind(int backward);
    void showFindTip(const QString& text);

    std::unique_ptr<Ui_HexFindWinClass> ui;
    ScintillaHexEditView* m_view;
    HexFindData* m_searcher;
    QByteArray m_lastPattern;
};
