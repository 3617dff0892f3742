#pragma once
// The boxes and buttons of the hash and codec windows, by object name.
#include <QAbstractButton>
#include <QPlainTextEdit>

inline QPlainTextEdit* source(QWidget& win)
{
    return win.findChild<QPlainTextEdit*>("srcTextEdit");
}

inline QString result(QWidget& win)
{
    return win.findChild<QPlainTextEdit*>("hashTextEdit")->toPlainText();
}

inline void click(QWidget& win, const char* button)
{
    win.findChild<QAbstractButton*>(button)->click();
}
