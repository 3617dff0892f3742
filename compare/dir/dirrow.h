#pragma once
// What the rows of the two directory trees carry besides their texts: the
// item types are the entry kinds of fileattrinode.h; these are the data roles
// of column 0 and the compare statuses.
#include <Qt>

enum DirRowRole : int {
    ROLE_FOLLOW_POS = Qt::UserRole + 1,  // written only by the follower sort
    ROLE_FOLDER_SIZE = Qt::UserRole + 2, // 64-bit: the largest file directly inside
    ROLE_FILE_STATUS = Qt::UserRole + 3, // ITEM_FILE_STATUS; unset on a pair found equal
};

enum ITEM_FILE_STATUS : int {
    ITEM_EQUAL = 0,
    ITEM_DIFFERENT = 1,
    ITEM_ONLY_HERE = 2,
    ITEM_PLACEHOLDER = 3,
    ITEM_DELETED = 4,
};

#include <QColor>
#include <QIcon>

// Text colours of the statuses, on all three columns of a row.
inline const QColor& onlyHereColour()
{
    static const QColor colour("blue");
    return colour;
}

inline const QColor& differentColour()
{
    static const QColor colour("red");
    return colour;
}

inline const QColor& equalColour()
{
    static const QColor colour("black");
    return colour;
}

inline const QIcon& fileIcon()
{
    static const QIcon icon(QStringLiteral(":/Resources/img/point.png"));
    return icon;
}

inline const QIcon& folderIcon()
{
    static const QIcon icon(QStringLiteral(":/Resources/img/dir.png"));
    return icon;
}
