/*
 * Static helpers that read, fill and copy from the plain-text boxes of the tool windows; all state
 * stays with the caller.
 */
#include "tools/toolsourcebox.h"

#include "app/appstate.h"
#include "app/ctipwin.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>

QString ToolSourceBox::exactText(const QPlainTextEdit* box)
{
    // Raw text separates blocks with U+2029, which becomes a newline here; other special
    // characters stay as they are.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool ToolSourceBox::namesExistingPath(const QString& text)
{
    // A folder passes as well, since only existence is tested.
    return QDir::isAbsolutePath(text) && QFileInfo::exists(text);
}

void ToolSourceBox::selectFile(QWidget* window, QStringList& files, bool& fileMode, QPlainTextEdit* source,
                               QPlainTextEdit* result)
{
    files.clear();
    QFileDialog dialog(window, QString(), AppState::s_lastOpenDirPath, QString());
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    files = dialog.selectedFiles();
    if (files.isEmpty())
        return;
    // Set before setPlainText, whose textChanged signal may run connected slots at once; they then
    // already see file mode and the chosen path.
    fileMode = true;
    result->clear();
    source->setPlainText(files.join(QLatin1Char('\n')));
}

void ToolSourceBox::copyResult(QWidget* window, const QPlainTextEdit* result, const QString& tip)
{
    const QString text = exactText(result);
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(text);
    CTipWin::showTips(window, tip, 1200);
}
