/*
 * Takes a start offset and a length for each of two sides from a dialog. The caller runs the
 * dialog and then calls getRange, which parses the fields only when OK was clicked.
 */
#include "compare/hex/hexcmprangewin.h"
#include "ui_hexcmprangewin.h"

#include <QMessageBox>

namespace {

constexpr int kMaxRangeLength = 10485760;

// Digits only: a sign or any other character is refused.
bool readStart(const QString& text, qint64& start)
{
    bool ok = !text.isEmpty();
    for (QChar c : text)
        ok = ok && c >= '0' && c <= '9';
    // The parse fails above the unsigned 64-bit range, and the next line also refuses what fits
    // only unsigned: 9223372036854775808 would turn negative in the cast.
    const qulonglong value = ok ? text.toULongLong(&ok) : 0;
    ok = ok && value <= qulonglong(LLONG_MAX);
    start = qint64(value);
    return ok;
}

} // namespace

HexCmpRangeWin::HexCmpRangeWin(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_HexCmpRangeWin)
{
    ui->setupUi(this);
    // Each change of a left field is copied to its right twin.
    connect(ui->leftStartPos, &QLineEdit::textChanged, ui->rightStartPos, &QLineEdit::setText);
    connect(ui->leftCmpLens, &QLineEdit::textChanged, ui->rightCmpLens, &QLineEdit::setText);
    // The flag starts as true and only OK clears it, so Cancel, Escape and the window's close
    // button all count as cancelled.
    connect(ui->okBt, &QPushButton::clicked, this, [this] {
        m_cancelled = false;
        accept();
    });
    connect(ui->cancelBt, &QPushButton::clicked, this, &QDialog::reject);
}

HexCmpRangeWin::~HexCmpRangeWin() = default;

void HexCmpRangeWin::getRange(bool& cancelled, qint64& leftStart, int& leftLength, qint64& rightStart,
                              int& rightLength)
{
    // Only the flag is set here; the four range values keep what the caller had in them.
    if (m_cancelled) {
        cancelled = true;
        return;
    }
    bool ok[4] = {};
    qint64 starts[2] = {};
    ok[0] = readStart(ui->leftStartPos->text(), starts[0]);
    ok[1] = readStart(ui->rightStartPos->text(), starts[1]);
    const int lengths[2] = {ui->leftCmpLens->text().toInt(&ok[2]), ui->rightCmpLens->text().toInt(&ok[3])};
    // Both sides must be valid together, and a length of 0 is refused.
    if (!(ok[0] && ok[1] && ok[2] && ok[3] && lengths[0] >= 1 && lengths[1] >= 1)) {
        leftStart = -1;
        rightStart = -1;
        leftLength = 0;
        rightLength = 0;
        cancelled = true;
        QMessageBox::warning(this, QStringLiteral("Error"), tr("StartPos or cmpare lens value error."));
        return;
    }
    cancelled = false;
    leftStart = starts[0];
    rightStart = starts[1];
    // A longer length is cut, not refused: 20000000 becomes 10485760.
    leftLength = qMin(lengths[0], kMaxRangeLength);
    rightLength = qMin(lengths[1], kMaxRangeLength);
}
