/*
 * Converts text, files or an editor selection with the codec it inherits. Typing in the source
 * box, choosing a method and the convert button all end in work(), which picks the input, calls
 * convert() and sends the output to the result box or back into the document. m_fileMode decides
 * whether the source box's text is taken as input itself or as the sign that the files in m_files
 * are meant.
 */
#include "tools/base64urltool.h"

#include "app/vlxhost.h"
#include "editor/scintillaeditview.h"
#include "tools/toolsourcebox.h"
#include "ui_base64urltool.h"

#include <QButtonGroup>
#include <QFile>
#include <QFileInfo>

namespace {

// 5 * 1024 * 1024 bytes; a file of exactly this size is still converted.
constexpr qint64 kMaxFile = 5242880;

} // namespace

Base64UrlTool::Base64UrlTool(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_Base64UrlTool>())
    , m_methods(new QButtonGroup(this))
    , m_mainWin(parent)
{
    ui->setupUi(this);
    // The button ids are the codec's Method values, so checkedId() can go to convert() as it is.
    m_methods->addButton(ui->base64EnBt, Base64Encode);
    m_methods->addButton(ui->base64DeBt, Base64Decode);
    m_methods->addButton(ui->base64UrlEnBt, Base64UrlEncode);
    m_methods->addButton(ui->base64UrlDeBt, Base64UrlDecode);
    m_methods->addButton(ui->UrlEnBt, UrlEncode);
    m_methods->addButton(ui->UrlDeBt, UrlDecode);

    connect(ui->toolButton, &QToolButton::clicked, this, &Base64UrlTool::slot_select);
    connect(ui->pushButton, &QPushButton::clicked, this, &Base64UrlTool::on_copyClipboard);
    connect(ui->clear, &QPushButton::clicked, this, &Base64UrlTool::on_clear);
    connect(ui->cancelBt, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->convertCur, &QToolButton::clicked, this, &Base64UrlTool::on_convertCurSelect);
    connect(m_methods, &QButtonGroup::idClicked, this, &Base64UrlTool::on_methodIdChange);
    connect(ui->srcTextEdit, &QPlainTextEdit::textChanged, this, &Base64UrlTool::on_hash);
}

// Defined here because the unique_ptr needs the complete Ui_Base64UrlTool to delete it, and the
// header only declares that class.
Base64UrlTool::~Base64UrlTool() = default;

void Base64UrlTool::work(int source)
{
    QByteArray input;
    ScintillaEditView* view = nullptr;
    long start = 0;
    long end = 0;
    if (source == 0) {
        input = ToolSourceBox::exactText(ui->srcTextEdit).toUtf8();
        if (input.isEmpty())
            return;
    } else {
        VlxHost* window = VlxHost::of(m_mainWin.data());
        if (!window)
            return;
        // The cast gives null when there is no current view or it is of another type, and nothing
        // happens then.
        view = qobject_cast<ScintillaEditView*>(window->getCurEditView());
        if (!view)
            return;
        // The bytes of exactly the range that is replaced: a rectangle's
        // selected text leaves out bytes that lie inside that range.
        start = long(view->execute(QsciScintillaBase::SCI_GETSELECTIONSTART));
        end = long(view->execute(QsciScintillaBase::SCI_GETSELECTIONEND));
        input = view->rawBytes(start, end);
        if (input.isEmpty())
            return;
    }
    const int method = m_methods->checkedId();
    if (source == 0 && m_fileMode) {
        // Once the box is edited so that it no longer names an existing path, file mode ends and
        // the text itself is converted.
        if (ToolSourceBox::namesExistingPath(ToolSourceBox::exactText(ui->srcTextEdit))) {
            convertFiles(method);
            return;
        }
        m_fileMode = false;
    }
    QByteArray output;
    // Failing before the replacement leaves the document's selection as it was; the message goes
    // to this window's result box in both cases.
    if (!convert(method, input, output)) {
        showInvalid(method);
        return;
    }
    if (source == 0) {
        showResult(output);
        return;
    }
    view->execute(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    view->execute(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    // The length is passed along, so zero bytes in a decoded result reach the document too.
    view->execute(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(output.size()),
                  reinterpret_cast<long>(output.constData()));
}

void Base64UrlTool::convertFiles(int method)
{
    // Each outcome overwrites the result box, so with several paths only the last one stays
    // visible.
    for (const QString& path : qAsConst(m_files)) {
        if (QFileInfo(path).size() > kMaxFile) {
            ui->hashTextEdit->setPlainText(tr("File %1 size exceeds 5M, skip ...").arg(path));
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ui->hashTextEdit->setPlainText(tr("Error Null"));
            continue;
        }
        const QByteArray bytes = file.readAll();
        // readAll() returns what it got even after a read error, so the error state must be
        // checked before the bytes are used.
        if (file.error() != QFileDevice::NoError) {
            ui->hashTextEdit->setPlainText(tr("Error Null"));
            continue;
        }
        QByteArray output;
        if (convert(method, bytes, output))
            showResult(output);
        else
            showInvalid(method);
    }
}

void Base64UrlTool::showResult(const QByteArray& bytes)
{
    // Every byte: the byte-array overload of fromUtf8 stops at a zero byte.
    ui->hashTextEdit->setPlainText(QString::fromUtf8(bytes.constData(), bytes.size()));
}

void Base64UrlTool::showInvalid(int method)
{
    // Percent-decoding accepts any input, so of the codec's methods only the two Base64 decoders
    // lead here. A single "A", for example, carries no whole byte and is refused.
    const QString name = method == Base64UrlDecode ? QStringLiteral("Base64Url") : QStringLiteral("Base64");
    ui->hashTextEdit->setPlainText(tr("The input is not valid %1, nothing was decoded !").arg(name));
}

void Base64UrlTool::slot_select()
{
    // Nothing else in this class turns file mode on; the list and the flag are handed over for
    // that.
    ToolSourceBox::selectFile(this, m_files, m_fileMode, ui->srcTextEdit, ui->hashTextEdit);
}

void Base64UrlTool::on_hash()
{
    work(0);
}

void Base64UrlTool::on_methodIdChange(int)
{
    // The id is not needed, as work() asks the button group for the checked method.
    work(0);
}

void Base64UrlTool::on_copyClipboard()
{
    ToolSourceBox::copyResult(this, ui->hashTextEdit, tr("Copy to clipboard Finished!"));
}

void Base64UrlTool::on_clear()
{
    // The result has to be cleared by hand: emptying the source box triggers work(0), which
    // returns on empty input without touching the result.
    ui->hashTextEdit->clear();
    m_fileMode = false;
    ui->srcTextEdit->clear();
}

void Base64UrlTool::on_convertCurSelect()
{
    work(1);
}
