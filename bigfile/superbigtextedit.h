#pragma once
// The read/write window of a super-big file: one page of about 1,000,000
// bytes at a time, cut at line ends, paged by slider, page number or address.
// Edited pages are kept in page files of a private folder and merged into
// the file, after a question, when the window closes.
#include "bigfile/bigsave.h"
#include "bigfile/superbigpagefiles.h"
#include "bigfile/superbigsave.h"
#include "files/encode.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class HexFileGoto;
class QComboBox;
class QSlider;
class QToolButton;
class ScintillaEditView;
class SuperBigFinder;
class Ui_SuperBigTextEditClass;
struct TextFileRwMgr;

class SuperBigTextEdit : public QMainWindow {
    Q_OBJECT
public:
    explicit SuperBigTextEdit(QWidget* parent);
    ~SuperBigTextEdit() override;

    bool loadFile(QString path);
    ScintillaEditView* getEditor();
    int getCurBlockId() const { return curBlockId; }
    void getRange(int& minimum, int& maximum) const;
    // False outside the slider's range, or when the page shown could not be
    // kept and so stays.
    bool changeToTextBlock(int page);
    bool getWrapMode() const;
    void setWrapMode(bool on);

    // The page shown: its address, sizes and page file.
    const BlockTextInfo& currentPage() const { return curBlockInfo; }
    const ModifiedBlocks& modifiedPages() const { return modifiedBlocks; }
    // The private folder of the page files; empty while none was needed.
    QString pageFolder() const { return pageFiles ? pageFiles->folder() : QString(); }
    // Merges the edited pages, all in page files, into the file the choice
    // names; false when nothing was written, said why.
    bool writeTotalFile(const BigSave::Choice& choice);

    // How long the window's own notices stay in its status bar.
    static constexpr int kStatusMsec = 5000;
    void showStatus(const QString& text, int msec = 0);
    // Puts a tool window at this window's top-left corner plus (x, 100); x 0 stands for 500.
    void adjustWInPos(QWidget* widget, int x);

public slots:
    void on_blockScroll(int page);
    void on_gotoAddr(qint64 addr);
    void on_prePage();
    void on_nextPage();
    void on_gotoPage();
    void on_escQuit();
    void on_wordwrap(bool on);
    void on_allWhite(bool on);
    void on_changeEncode(int index);
    void on_scanLine();
    void on_textChanged();
    bool on_saveBlock();
    void on_closeSaveAll();
    void on_find();
    void on_replace();
    void on_findResultlineDoubleClick(QString* path, int matchStart, int matchEnd, int page, int fileMode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar();
    QToolButton* addToolButton(const QString& text, const char* icon, bool checkable, bool checked);
    void showContent(TextFileRwMgr* record);
    void showBigTextRwFile(ScintillaEditView* editor, TextFileRwMgr* record);
    void showBigTextModifyFile(ScintillaEditView* editor, const QByteArray& bytes, CODE_ID code, qint64 addr,
                               qint64 fileSize);
    void setBlockScrollData(int pages);
    void setFileEncode(CODE_ID code);
    void disableEditTextChangeSign(ScintillaEditView* editor);
    void enableEditTextChangeSign(ScintillaEditView* editor);
    bool checkModifyBlock(TextFileRwMgr* record) const;
    bool loadModifyBlock(const BlockTextInfo& info, TextFileRwMgr* record);
    // Writes the page shown to a page file when it was edited; false when it
    // could not, which leaves it shown and edited.
    bool saveCurBlock();
    bool saveBlockFile(BlockTextInfo& info);
    // The whole-file save; false when the window must stay open.
    bool saveTotalFile();
    // Drops every edit held in page files and in the page shown.
    void dropEdits();
    // Decodes bytes of the page at addr into the editor; false when not clean.
    bool showPageText(ScintillaEditView* editor, const char* bytes, int length, CODE_ID code, qint64 addr);
    void moveSliderQuietly(int page);
    // The find window and result dock, made at the first find.
    SuperBigFinder* finder();

    std::unique_ptr<Ui_SuperBigTextEditClass> ui;
    TextFileRwMgr* fileRecord = nullptr;
    BlockTextInfo curBlockInfo;
    int blockSerial = 0;
    int encodeIndex = 0;
    bool pageModified = false;
    bool fileModified = false;
    bool linesScanned = false;
    QString tmpDirPath;
    QToolButton* saveButton = nullptr;
    QToolButton* wrapButton = nullptr;
    QPointer<HexFileGoto> gotoWin;
    ModifiedBlocks modifiedBlocks;
    int curBlockId = 0;
    QComboBox* encodeBox = nullptr;
    std::unique_ptr<SuperBigFinder> findTools;
    qint64 gotoAddr = -1;

    std::unique_ptr<SuperBigPageFiles> pageFiles;
    QByteArray fileMark;   // the mark the file begins with, written again before page 0
};
