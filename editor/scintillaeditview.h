#pragma once
// Editing view of a text document (minimal): the component widget with its
// text mode, the option statics the main window sets, the fast message
// channel, the lexer factory and the line-address margins of block pages and
// super-big pages.
#include "qsciscintillaext.h"

#include <QMap>
#include <QVector>

class BigTextEditFileMgr;
class QsciLexer;

class ScintillaEditView : public QsciScintillaExt {
    Q_OBJECT
public:
    ScintillaEditView(QWidget* parent, int textMode);
    ~ScintillaEditView() override;

    void initForMode();
    void setTextMode(int mode);
    int getTextMode() const;
    long execute(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const;

    static QsciLexer* createLexer(int lexerId, QString tag, bool isOrigin, int styleId);
    void setLexer(QsciLexer* lexer = nullptr) override;

    // Line numbers of the shown block of a big file.
    void showBigTextRoLineNum(BigTextEditFileMgr* mgr, int blockIndex);
    // Line numbers, or file addresses, of a super-big page [start, end); code is
    // the page's encoding, in which the addresses count bytes. gotoOffset (-1:
    // none) places the caret at that file offset.
    void showBigTextLineAddr(qint64 start, qint64 end, short code, qint64 gotoOffset);
    int getLineNumBySuperFilePos(qint64 pos);
    void clearSuperBitLineCache();

    static int s_tabLens;
    static bool s_noUseTab;
    static int s_bigTextSize;
    static bool s_txtEnabelIndent;

private:
    int marginCharWidth() const;
    void setMarginLineText(int line, const QByteArray& text);
    // Bytes of each line of the page in the page's encoding, line end included.
    // (The first page, the one with a byte-order mark, always shows line numbers.)
    QVector<qint64> encodedLineLengths(int code) const;
    // The component position of a byte offset into a line of the page.
    int positionInLine(int line, qint64 byteOffset, int code) const;

    int m_textMode;
    QMap<qint64, quint32> m_addrLineNumMap;
    int m_addrDigits = 8;
};
