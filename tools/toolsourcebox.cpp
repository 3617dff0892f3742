#include "tools/toolsourcebox.h"

#include "app/ctipwin.h"
#include "mainwindow/mwvellox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>

QString ToolSourceBox::exactText(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

bool ToolSourceBox::namesExistingPath(const QString& text)
{
    return QDir::isAbsolutePath(text) && QFileInfo::exists(text);
}

QStringList ToolSourceBox::chooseFile(QWidget* parent)
{
    QFileDialog dialog(parent, QString(), MwVellox::s_lastOpenDirPath, QString());
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

void ToolSourceBox::copyResult(QWidget* window, const QPlainTextEdit* result, const QString& tip)
{
    const QString text = exactText(result);
    if (text.isEmpty())
        return;
    QApplication::clipboard()->setText(text);
    CTipWin::showTips(window, tip, 1200);
}
