#pragma once
// What the hash and codec windows share about their source and result boxes:
// the exact text typed into a box, the path it may name, the one file chosen
// through the file dialog, and copying a result.
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QWidget;

class ToolSourceBox {
public:
    // The text as typed: the box's own plain-text export turns no-break
    // spaces and line separators into blanks and line breaks.
    static QString exactText(const QPlainTextEdit* box);
    // True when the whole text is the absolute path of something that exists;
    // a relative name would be looked up in a folder the user cannot see.
    static bool namesExistingPath(const QString& text);
    // Asks for one existing file, starting in the last-used folder; when one
    // is chosen it becomes files, file mode is entered, the result box is
    // emptied and the source box shows the path (which starts a conversion).
    static void selectFile(QWidget* window, QStringList& files, bool& fileMode, QPlainTextEdit* source,
                           QPlainTextEdit* result);
    // Puts a non-empty result on the clipboard and shows the tip.
    static void copyResult(QWidget* window, const QPlainTextEdit* result, const QString& tip);
};
