/*
 * Inserts a text or a sequence of numbers in a column of the current editor. slot_ok reads the
 * form into a Request, and after its checks hands that to one of two paths inside a single undo
 * action. columnPath fills a rectangular or multiple selection through the view's columnReplace,
 * while linePath edits each line itself from the caret's line to the end of the document. With
 * neither group box checked, nothing happens.
 */
#include "tools/columnedit.h"

#include "editor/scintillaeditview.h"
#include "ui_columnedit.h"

#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <algorithm>

using Base = QsciScintillaBase;

// The form's values for one press of OK. With numbers false only text is used; repeat must stay at
// least 1 because sequenceValue divides by it.
struct ColumnEdit::Request {
    bool numbers = false;
    QString text;
    int initial = 1;
    int increment = 1;
    int repeat = 1;
    int base = 10;
    bool capital = false;
    QString prefix;
    QString suffix;
    int alignment = 0; // 0 none, 1 left, 2 right
    bool zeroPad = false;
};

namespace {

// Fills an item to the width: spaces in front or behind, or zeros behind the prefix.
QString padded(QString item, int width, int alignment, bool zeroPad, int prefixLength)
{
    // Width 5, item "A7" and a prefix length of 1 leave 3 missing: right alignment gives "   A7",
    // or "A0007" with zeros. Left alignment ignores zeroPad, and an item that is already wide
    // enough is not cut.
    const int missing = width - item.size();
    if (alignment == 0 || missing <= 0)
        return item;
    if (alignment == 1)
        return item + QString(missing, QLatin1Char(' '));
    if (zeroPad)
        return item.insert(prefixLength, QString(missing, QLatin1Char('0')));
    return QString(missing, QLatin1Char(' ')) + item;
}

// The value of the k-th target, wrapping around in 32 bits.
int sequenceValue(int initial, int increment, int repeat, qint64 k)
{
    // The integer division holds a value for repeat targets: initial 10, increment 5 and repeat 2
    // give 10, 10, 15, 15. The sum is unsigned because signed overflow is undefined.
    return int(quint32(initial) + quint32(increment) * quint32(k / repeat));
}

} // namespace

ColumnEdit::ColumnEdit(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_ColumnEdit>())
{
    ui->setupUi(this);
    connect(ui->addPrefix, &QCheckBox::stateChanged, this, &ColumnEdit::slot_addPrefix);
    connect(ui->addSuffix, &QCheckBox::stateChanged, this, &ColumnEdit::slot_addSuffix);
    connect(ui->is16, &QRadioButton::toggled, this, &ColumnEdit::slot_bigChar);
}

ColumnEdit::~ColumnEdit() = default;

// Only the pointer is kept. slot_ok asks for the current tab at each press, so the edit goes to
// the tab then in front.
void ColumnEdit::setTabWidget(QTabWidget* tabs)
{
    m_tabWidget = tabs;
}

// Works with slot_insertTextEnable so that checking one group unchecks the other. A call with
// false does nothing, so both can be off.
void ColumnEdit::slot_insertNumEnable(bool checked)
{
    if (checked && ui->textGroupBox->isChecked())
        ui->textGroupBox->setChecked(false);
}

void ColumnEdit::slot_insertTextEnable(bool checked)
{
    if (checked && ui->numGroupBox->isChecked())
        ui->numGroupBox->setChecked(false);
}

void ColumnEdit::slot_addPrefix(int state)
{
    ui->prefix->setEnabled(state == Qt::Checked);
}

void ColumnEdit::slot_addSuffix(int state)
{
    ui->suffix->setEnabled(state == Qt::Checked);
}

void ColumnEdit::slot_bigChar(bool hex)
{
    ui->capital->setEnabled(hex);
}

void ColumnEdit::on_alignEnable(bool checked)
{
    if (!checked)
        return;
    ui->alignLeft->setEnabled(true);
    ui->alignRight->setEnabled(true);
}

QString ColumnEdit::itemText(const Request& request, int value) const
{
    // Capitals apply to the digits alone: 255 in base 16 with the prefix "0x" becomes "0xFF", the
    // prefix unchanged.
    QString digits = QString::number(value, request.base);
    if (request.base == 16 && request.capital)
        digits = digits.toUpper();
    return request.prefix + digits + request.suffix;
}

void ColumnEdit::slot_ok()
{
    // The cast gives null when there is no tab or the tab is not an editor of this type.
    auto* view = m_tabWidget ? qobject_cast<ScintillaEditView*>(m_tabWidget->currentWidget()) : nullptr;
    if (!view || view->isReadOnly()) {
        QApplication::beep();
        return;
    }
    Request request;
    if (ui->textGroupBox->isChecked()) {
        request.text = ui->inputText->text();
    } else if (ui->numGroupBox->isChecked()) {
        request.numbers = true;
        request.base = ui->is16->isChecked() ? 16 : ui->is8->isChecked() ? 8 : ui->is2->isChecked() ? 2 : 10;
        bool ok = false;
        // The start value is read as decimal whatever the output base: "10" with base 16 inserts
        // "a". Empty or out-of-range text fails, and the document stays unchanged.
        request.initial = ui->initNum->text().toInt(&ok, 10);
        if (!ok) {
            QApplication::beep();
            return;
        }
        request.increment = ui->incNum->value();
        request.repeat = std::max(1, ui->repeNum->value());
        request.capital = ui->capital->isChecked();
        if (ui->addPrefix->isChecked())
            request.prefix = ui->prefix->text();
        if (ui->addSuffix->isChecked())
            request.suffix = ui->suffix->text();
        if (ui->alignGroupBox->isChecked()) {
            request.alignment = ui->alignLeft->isChecked() ? 1 : 2;
            request.zeroPad = ui->zeroPadHead->isChecked();
        }
        if (request.increment < 0 && request.base != 10) {
            QMessageBox::warning(this, tr("Error"), tr("When the increment is negative, it can only be in decimal mode !"));
            return;
        }
    } else {
        return;
    }

    // Begin and end must stay paired, so every check that can return comes before this. One undo
    // then takes back the whole insertion.
    view->execute(Base::SCI_BEGINUNDOACTION);
    if (view->execute(Base::SCI_SELECTIONISRECTANGLE) || view->execute(Base::SCI_GETSELECTIONS) > 1)
        columnPath(view, request);
    else
        linePath(view, request);
    view->execute(Base::SCI_ENDUNDOACTION);
}

void ColumnEdit::columnPath(ScintillaEditView* view, const Request& request)
{
    std::vector<ColumnModeInfo> records = view->getColumnModeSelectInfo();
    // Numbers are to run in the order of the text, whichever way the selection was made. The
    // second sort below restores the selection order before the selections are set again.
    std::sort(records.begin(), records.end(), SortInPositionOrder());
    if (!request.numbers) {
        QByteArray text = request.text.toUtf8();
        view->columnReplace(records, text);
    } else if (!records.empty()) {
        QByteArray prefix = request.prefix.toUtf8();
        QByteArray suffix = request.suffix.toUtf8();
        view->columnReplace(records, request.initial, request.increment, request.repeat, request.base,
                            request.capital, prefix, suffix, request.alignment, request.zeroPad);
    }
    std::sort(records.begin(), records.end(), SortInSelectOrder());
    view->setMultiSelections(records);
}

void ColumnEdit::linePath(ScintillaEditView* view, const Request& request)
{
    const long caret = long(view->execute(Base::SCI_GETCURRENTPOS));
    // A column counts tabs by their display width, so the items line up even when lines mix tabs
    // and spaces.
    const long caretColumn = long(view->execute(Base::SCI_GETCOLUMN, static_cast<unsigned long>(caret)));
    const long firstLine = long(view->execute(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)));
    const long lastLine = long(view->execute(
        Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(view->execute(Base::SCI_GETLENGTH))));

    int width = 0;
    if (request.numbers && request.alignment != 0) {
        const qint64 lines = lastLine - firstLine + 1;
        // One value sets the width for all lines: the last when counting up, otherwise the first.
        // From 8 in steps of 1 over 5 lines the last is 12, so the width is 2 and 8 becomes " 8"
        // or "08".
        const int widest = request.increment >= 1
                               ? sequenceValue(request.initial, request.increment, request.repeat, lines - 1)
                               : request.initial;
        width = itemText(request, widest).size();
    }

    for (long line = firstLine; line <= lastLine; ++line) {
        const unsigned long n = static_cast<unsigned long>(line);
        // Asked again for every line, because each replacement above shifts the positions below
        // it. The end position leaves out the line-end characters.
        const long start = long(view->execute(Base::SCI_POSITIONFROMLINE, n));
        const long end = long(view->execute(Base::SCI_GETLINEENDPOSITION, n));
        QByteArray text = view->rawBytes(start, end);
        QByteArray item = request.text.toUtf8();
        if (request.numbers) {
            const int value = sequenceValue(request.initial, request.increment, request.repeat, line - firstLine);
            // Padding comes before the UTF-8 conversion, since width and prefix length count
            // QString characters, not bytes.
            item = padded(itemText(request, value), width, request.alignment, request.zeroPad,
                          request.prefix.size())
                       .toUtf8();
        }
        const long endColumn = long(view->execute(Base::SCI_GETCOLUMN, static_cast<unsigned long>(end)));
        // A line that ends at column 3 with the caret at column 8 gets 5 spaces and then the item.
        if (endColumn < caretColumn) {
            text += QByteArray(int(caretColumn - endColumn), ' ') + item;
        } else {
            // Turns the caret's column into a document position on this line; taking off start
            // makes it a byte offset into text.
            const long at = long(view->execute(Base::SCI_FINDCOLUMN, n, caretColumn));
            text.insert(int(at - start), item);
        }
        view->replaceTarget(text, start, end);
    }
}
