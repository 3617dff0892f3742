#pragma once
// The directory compare tests' fixture: two small trees with every kind of
// pair (equal, different, one-sided file, one-sided folder of two files, a
// name that is a file here and a folder there, a difference three folders
// deep, white space only, same size and time with other bytes) and, on the
// right, a link to a folder outside; a window run on them, and what a test
// reads of its rows.
#include "app/vlxsetting.h"
#include "compare/dir/comparedirmode.h"
#include "compare/dir/comparedirs.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/pxtreewidget.h"
#include "testsupport.h"
#include "treefiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

namespace dirfixture {

const QDateTime kTime(QDate(2022, 6, 1), QTime(12, 0, 0));

struct Trees : TreesAndOutside {
    Trees()
    {
        const QDateTime other = kTime.addSecs(30);
        makeFile(left + "/equal.txt", "same text\n", kTime);
        makeFile(right + "/equal.txt", "same text\n", other);
        makeFile(left + "/diff.txt", "left\n");
        makeFile(right + "/diff.txt", "right side\n");
        makeFile(left + "/leftonly.txt", "only on the left\n");
        makeFile(left + "/clash", "a file here\n");
        makeFile(right + "/clash/inner.txt", "a folder there\n");
        makeFile(right + "/rightdir/a.txt", "right a\n");
        makeFile(right + "/rightdir/b.txt", "right b, longer\n");
        makeFile(left + "/d1/d2/d3/deep.txt", "deep left\n");
        makeFile(right + "/d1/d2/d3/deep.txt", "deep right\n");
        makeFile(left + "/spaces.txt", "a b\n", kTime);
        makeFile(right + "/spaces.txt", "a  b\n\n", other);
        makeFile(left + "/stamped.bin", QByteArray("\x01\x02\x03\x00", 4), kTime);
        makeFile(right + "/stamped.bin", QByteArray("\x01\x02\x04\x00", 4), kTime);
        makeFile(left + "/out/x.txt", "left's x\n");
        makeFile(outside + "/x.txt", "outside x, never touched\n");
        makeFile(outside + "/secret.txt", "outside secret\n");
        QFile::link(outside, right + "/out");
    }
};

inline QString statusLabel(CompareDirs* w)
{
    return w->findChild<QLabel*>("statusLabel")->text();
}

inline PxTreeWidget* tree(CompareDirs* w, int side)
{
    return w->findChild<PxTreeWidget*>(side == 0 ? "leftTreeDir" : "rightTreeDir");
}

// A run on two folders, waited for until every result is in.
inline bool run(CompareDirs* w, const QString& left, const QString& right)
{
    w->setCmpFile(left, right);
    return testsupport::waitFor([w] { return !w->isBusy(); }, 60000);
}

// What a row shows: kind, name, status (-1 unset) and colour ("" for the tree's own).
struct Row {
    int kind = 0;
    QString name;
    int status = -1;
    QString colour;
    bool operator==(const Row& o) const
    {
        return kind == o.kind && name == o.name && status == o.status && colour == o.colour;
    }
};

inline QString colourName(const QTreeWidgetItem* item)
{
    const QVariant brush = item->data(0, Qt::ForegroundRole);
    if (!brush.isValid())
        return QString();
    const QColor c = brush.value<QBrush>().color();
    for (const char* name : {"blue", "red", "black"})
        if (c == QColor(name))
            return name;
    return c.name();
}

inline Row rowOf(const QTreeWidgetItem* item)
{
    Row r;
    r.kind = item->type();
    r.name = item->text(0);
    const QVariant status = item->data(0, ROLE_FILE_STATUS);
    r.status = status.isValid() ? status.toInt() : -1;
    r.colour = colourName(item);
    return r;
}

// The row of a relative path, "." for the root.
inline QTreeWidgetItem* item(CompareDirs* w, int side, const QString& path)
{
    if (path == ".")
        return tree(w, side)->topLevelItem(0);
    return w->findItemByRelativePath(side, path);
}

// Rows shown: neither they nor a folder above them hidden.
inline QStringList visibleRows(CompareDirs* w, int side)
{
    QStringList shown;
    for (QTreeWidgetItemIterator it(tree(w, side)); *it; ++it) {
        bool visible = true;
        for (QTreeWidgetItem* i = *it; i; i = i->parent())
            visible = visible && !i->isHidden();
        if (visible) {
            const QString path = (*it)->data(0, Qt::ToolTipRole).toString();
            shown << (path.isEmpty() ? QString(".") : path);
        }
    }
    shown.sort();
    return shown;
}

// The children of every folder of a tree in their order, by relative path.
inline QStringList siblingOrder(CompareDirs* w, int side)
{
    QStringList order;
    for (QTreeWidgetItemIterator it(tree(w, side)); *it; ++it) {
        QStringList children;
        for (int i = 0; i < (*it)->childCount(); ++i)
            children << (*it)->child(i)->data(0, Qt::ToolTipRole).toString();
        if (!children.isEmpty())
            order << children.join(" ");
    }
    return order;
}

inline char* toString(const Row& r)
{
    return qstrdup(QString("{%1, \"%2\", %3, %4}").arg(r.kind).arg(r.name).arg(r.status).arg(r.colour).toUtf8().constData());
}

} // namespace dirfixture
