/*
 * Stores what one pane reports before comparing it with the other side, so a handler of the signal
 * already reads the new position. If left reports 10 while right holds 0, syncCurScrollValue(0)
 * goes out; when right then reports 10 too, the values match and the exchange ends.
 */
#include "compare/panes/mediatordisplay.h"

MediatorDisplay::MediatorDisplay(QObject* parent)
    : QObject(parent)
{
}

void MediatorDisplay::setLeftScrollValue(int value)
{
    leftScrollValue = value;
    if (value != rightScrollValue)
        emit syncCurScrollValue(0);
}

void MediatorDisplay::setRightScrollValue(int value)
{
    rightScrollValue = value;
    if (value != leftScrollValue)
        emit syncCurScrollValue(1);
}

void MediatorDisplay::setLeftScrollXValue(int value)
{
    leftScrollXValue = value;
    if (value != rightScrollXValue)
        emit syncCurScrollXValue(0);
}

void MediatorDisplay::setRightScrollXValue(int value)
{
    rightScrollXValue = value;
    if (value != leftScrollXValue)
        emit syncCurScrollXValue(1);
}

void MediatorDisplay::setLeftNum(int value)
{
    leftNum = value;
    if (value != rightNum)
        emit syncCurLineNum(0);
}

void MediatorDisplay::setRightNum(int value)
{
    rightNum = value;
    if (value != leftNum)
        emit syncCurLineNum(1);
}
