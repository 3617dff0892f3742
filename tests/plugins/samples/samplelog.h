#pragma once
// What a sample plug-in was asked to do, for the tests to read: lines
// "<library file> <what>" appended to the application's property "pluginCalls".
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>
#include <dlfcn.h>

namespace {

// The file this copy of the sample was loaded from: tests load one sample under several names.
QString ownLibraryName()
{
    Dl_info info;
    if (::dladdr(reinterpret_cast<void*>(&ownLibraryName), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
    return QString();
}

void logCall(const QString& what)
{
    QCoreApplication* app = QCoreApplication::instance();
    QStringList calls = app->property("pluginCalls").toStringList();
    calls << ownLibraryName() + QLatin1Char(' ') + what;
    app->setProperty("pluginCalls", calls);
}

} // namespace
