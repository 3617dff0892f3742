#pragma once
// Small free helpers shared by the windows of every subsystem; GUI thread only.
#include <QFont>
#include <QString>

class QListWidget;
class QWidget;
class QsciScintilla;

// Shows the folder of a file, or the folder itself, in the desktop's file manager.
void showFileInExplorer(QString path);

// Applies the font to the widget and every widget below it.
void setWidgetFont(QWidget* widget, const QFont& font);

// Moves the current row of the list by `by` places and keeps it current.
// False, with nothing moved, without a current row or when it would leave the list.
bool moveCurrentListRow(QListWidget* list, int by);

// The call tip that marks an empty match of a regular expression at a position.
void showEmptyMatchTip(QsciScintilla* view, int position);
