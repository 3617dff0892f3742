#include "qscicommandsetext.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <QSettings>

namespace {

const char storeName[] = "vellox/scishortcut";
const char group[] = "keys";

// Command to key, read once per process and kept up to date by the saves:
// every editing widget applies it, so the store is not parsed per widget.
QHash<int, int>& storedKeys()
{
    static QHash<int, int> keys = [] {
        QHash<int, int> read;
        QSettings store(QSettings::IniFormat, QSettings::UserScope, storeName);
        store.setIniCodec("UTF-8");
        store.beginGroup(group);
        for (const QString& name : store.childKeys()) {
            bool commandOk = false;
            bool keyOk = false;
            const int command = name.toInt(&commandOk);
            const int key = store.value(name).toInt(&keyOk);
            if (commandOk && keyOk)
                read.insert(command, key);
        }
        return read;
    }();
    return keys;
}

} // namespace

bool QsciCommandSetExt::saveUserDefQsciShutkey(QsciCommandSet* commands)
{
    if (!commands)
        return false;
    QSettings store(QSettings::IniFormat, QSettings::UserScope, storeName);
    store.setIniCodec("UTF-8");
    store.beginGroup(group);
    QHash<int, int>& keys = storedKeys();
    for (QsciCommand* c : commands->commands()) {
        const int command = static_cast<int>(c->command());
        store.setValue(QString::number(command), c->key());
        keys.insert(command, c->key());
    }
    store.endGroup();
    store.sync();
    return store.status() == QSettings::NoError;
}

void QsciCommandSetExt::restoreUserDefQsciShutkey(QsciCommandSet* commands)
{
    if (!commands)
        return;
    // Unbind first, then bind: keys swapped between two commands would
    // otherwise unbind each other, depending on the order.
    const QHash<int, int>& keys = storedKeys();
    QList<QPair<QsciCommand*, int>> changed;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        QsciCommand* c = commands->find(static_cast<QsciCommand::Command>(it.key()));
        if (c && c->key() != it.value()) {
            changed.append({c, it.value()});
            c->setKey(0);
        }
    }
    for (const auto& [command, key] : changed)
        command->setKey(key);
}
