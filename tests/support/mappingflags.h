#pragma once
// Whether the kernel was asked to back a block with transparent huge pages,
// read from the flags of the mapping that holds it.
#include <QByteArray>
#include <QFile>
#include <QList>

// The VmFlags of the mapping that holds the address ("" when none does).
inline QByteArray mappingFlags(const void* address)
{
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly))
        return QByteArray();
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.left(space).contains(':')) {
            bool ok1 = false, ok2 = false;
            const quintptr start = line.left(dash).toULongLong(&ok1, 16);
            const quintptr end = line.mid(dash + 1, space - dash - 1).toULongLong(&ok2, 16);
            inside = ok1 && ok2 && start <= at && at < end;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line.mid(8).trimmed();
        }
    }
    return QByteArray();
}

// Whether the middle of a block is advised (its first page holds the
// allocator's header and is left out).
inline bool adviceFor(const char* block, size_t size)
{
    return mappingFlags(block + size / 2).split(' ').contains("hg");
}

// Whether the machine gives transparent huge pages at all.
inline bool hugePagesOn()
{
    QFile thp("/sys/kernel/mm/transparent_hugepage/enabled");
    return thp.open(QIODevice::ReadOnly) && !thp.readAll().contains("[never]");
}
