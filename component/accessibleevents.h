#pragma once
// What the editing widgets tell assistive tools. Stock QScintilla tells them
// of every edit and caret move in character offsets, which it finds by
// counting the characters from the document start: far into a big document
// that is most of an edit's time. While nothing listens, the widgets keep
// stock from counting; while something does, they tell it everything right,
// also of the changes they make past stock's announcements.
class QString;
class QWidget;

class AccessibleEvents
{
public:
    // True while an assistive tool receives the toolkit's accessibility
    // events; while none does, the toolkit hands them to no one.
    static bool listening();
    // From now on, a widget first asked for its accessible interface while
    // no assistive tool is active gets a plain one, without stock's text part.
    static void installQuietInterfaces();
    // Tells listeners that at a character offset of the widget's text the
    // removed text gave way to the inserted one (either may be empty).
    static void textReplaced(QWidget* widget, int offset, const QString& removed, const QString& inserted);
};
