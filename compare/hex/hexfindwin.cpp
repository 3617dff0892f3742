/*
 * Checks the hex field's text, turns it into bytes and hands them to a searcher that answers
 * through a signal. Both search directions end in doFind, which passes the pattern on only when it
 * differs from the last one, so repeated searches continue from the searcher's cursor. The answer
 * arrives in on_foundDst, which emits sign_found with the offset and the pattern's length, or
 * reports a miss. That length is read from m_lastPattern, so the pattern has to be stored there
 * before a search starts.
 */
#include "compare/hex/hexfindwin.h"
#include "ui_hexfindwin.h"

#include "app/ctipwin.h"
#include "compare/hex/hexbytetext.h"
#include "compare/hex/hexfinddata.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/docproperties.h"

#include <QShortcut>
#include <QStyle>

namespace {

const QColor kTipBackground(255, 242, 157);
constexpr int kTipMs = 3000;

} // namespace

HexFindWin::HexFindWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_HexFindWinClass)
    , m_view(qobject_cast<ScintillaHexEditView*>(parent))
{
    ui->setupUi(this);
    ui->transBt->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_searcher = new HexFindData(getFilePathProperty(parent), this);
    connect(m_searcher, &HexFindData::sign_found, this, &HexFindWin::on_foundDst);
    connect(ui->transBt, &QToolButton::clicked, this, &HexFindWin::on_textToHex);
    connect(ui->toolButton, &QToolButton::clicked, this, &HexFindWin::on_clear);
    connect(ui->pushButton, &QPushButton::clicked, this, &HexFindWin::on_findNext);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &HexFindWin::on_findPrev);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &HexFindWin::on_findFromCurrentPage);
    // Esc hides the window; it lives as long as its pane.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// Defined here, where the form class is complete: the unique_ptr member needs the full type to
// delete it.
HexFindWin::~HexFindWin() = default;

void HexFindWin::setHexWhatFind(QString text)
{
    // Rejected text changes nothing in the field: the pattern that stood there stays and only a
    // tip appears.
    const int result = checkWhatFindFormat(text);
    if (result == HEX_FORMAT_OK)
        ui->hexPlainTextEdit->setPlainText(text);
    else if (result == HEX_FORMAT_TOO_LONG)
        CTipWin::showTips(this, tr("max 128 chars, cut !"), kTipMs);
    else
        CTipWin::showTips(this, tr("hex string format error !"), kTipMs);
}

void HexFindWin::setCurStartFindPos(qint64 pos)
{
    m_searcher->setCurStartFindPos(pos);
}

void HexFindWin::releaseFile()
{
    m_searcher->releaseFile();
}

void HexFindWin::on_findNext()
{
    doFind(0);
}

void HexFindWin::on_findPrev()
{
    doFind(1);
}

void HexFindWin::showFindTip(const QString& text)
{
    CTipWin::showTips(this, text, kTipMs, false, QPoint(0, 0), kTipBackground);
}

void HexFindWin::doFind(int backward)
{
    QString text = ui->hexPlainTextEdit->toPlainText();
    const int result = checkWhatFindFormat(text);
    if (result == HEX_FORMAT_TOO_LONG) {
        showFindTip(tr("max 128 chars, cut !"));
        return;
    }
    if (result != HEX_FORMAT_OK) {
        showFindTip(tr("hex string format error !"));
        return;
    }
    QByteArray bytes = hexTextToBytes(text);
    // A new pattern starts from the first byte of the page on show.
    if (bytes != m_lastPattern) {
        m_lastPattern = bytes;
        // Without a hex pane as parent the view is null and a new pattern begins at offset 0.
        m_searcher->setWhatFind(bytes, m_view ? m_view->getCurBlockStartFilePos() : 0);
    }
    if (backward == 1)
        m_searcher->findPrev();
    else
        m_searcher->findNext();
}

void HexFindWin::on_foundDst(qint64 value)
{
    // Both miss codes reach listeners as offset -1 with length 0; the direction survives only in
    // the tip's wording.
    if (value == HexSearchScan::NOT_FOUND_NEXT || value == HexSearchScan::NOT_FOUND_PREV) {
        emit sign_found(-1, 0);
        showFindTip(value == HexSearchScan::NOT_FOUND_NEXT ? tr("No more found Next !") : tr("No more found Prev !"));
        return;
    }
    emit sign_found(value, m_lastPattern.size());
}

void HexFindWin::on_textToHex()
{
    const QString text = ui->textPlainTextEdit->toPlainText();
    if (text.isEmpty())
        return;
    const QByteArray bytes = textToBytes(text, ui->utf8Bt->isChecked() ? UTF8_BOM : GBK);
    ui->hexPlainTextEdit->setPlainText(bytesToHexText(bytes));
}

void HexFindWin::on_clear()
{
    ui->hexPlainTextEdit->clear();
    ui->textPlainTextEdit->clear();
}

void HexFindWin::on_findFromCurrentPage()
{
    if (!m_view)
        return;
    int line = 0;
    int index = 0;
    m_view->getCursorPosition(&line, &index);
    // A caret inside a byte's text or on its trailing space counts as after it.
    m_searcher->setCurStartFindPos(m_view->getCurBlockStartFilePos() + qint64(line) * 16 + (index + 2) / 3);
}
