/*
 * Holds the last scroll value of each side and announces a difference with 0 when the left moved
 * and 1 when the right did. Once both hold the same value a further set is silent, which ends the
 * exchange between two trees that follow each other. Expand states are passed on without being
 * stored.
 */
#include "compare/dir/mediatorfiletree.h"

MediatorFileTree::MediatorFileTree(QObject* parent)
    : QObject(parent)
{
}

void MediatorFileTree::setLeftScrollValue(int value)
{
    m_leftScrollValue = value;
    if (m_leftScrollValue != m_rightScrollValue)
        emit syncCurScrollValue(0);
}

void MediatorFileTree::setRightScrollValue(int value)
{
    m_rightScrollValue = value;
    if (m_rightScrollValue != m_leftScrollValue)
        emit syncCurScrollValue(1);
}

int MediatorFileTree::getLeftScrollValue() const
{
    return m_leftScrollValue;
}

int MediatorFileTree::getRightScrollValue() const
{
    return m_rightScrollValue;
}

void MediatorFileTree::setLeftItemStatus(QString name, int status)
{
    emit syncExpandStatus(name, 0, status);
}

void MediatorFileTree::setRightItemStatus(QString name, int status)
{
    emit syncExpandStatus(name, 1, status);
}
