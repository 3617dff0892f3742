#pragma once
// The plug-in tests' fixtures: plugin folders made in the test's temporary
// folder with the modes given (never the umask's), samples copied into them
// under any name, what the samples were asked to do, and what the host
// wrote on the error output.
#include "plugins/pluginfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVariant>
#include <QtTest>
#include <sys/stat.h>

namespace pluginfixture {

inline QString samplePath(const QString& sample)
{
    return QStringLiteral(PARIVEX_SAMPLE_PLUGIN_DIR "/lib%1.so").arg(sample);
}

// A fresh folder under the temporary folder with exactly that mode.
inline QString makeFolder(const QString& name, mode_t mode = 0700)
{
    const QString folder = QDir::tempPath() + QLatin1Char('/') + name;
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), mode) != 0)
        qFatal("cannot make %s", qPrintable(folder));
    return folder;
}

inline QString copySample(const QString& folder, const QString& sample, const QString& name, mode_t mode = 0644)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile::remove(path);
    if (!QFile::copy(samplePath(sample), path) || ::chmod(QFile::encodeName(path).constData(), mode) != 0)
        qFatal("cannot copy %s to %s", qPrintable(sample), qPrintable(path));
    return path;
}

inline QStringList pluginCalls()
{
    return qApp->property("pluginCalls").toStringList();
}

inline void clearPluginCalls()
{
    qApp->setProperty("pluginCalls", QVariant());
}

// Collects what the plug-in host writes on the error output while it lives,
// instead of printing it; other warnings go on as before.
class ErrorOutput {
public:
    ErrorOutput()
    {
        s_lines.clear();
        s_former = qInstallMessageHandler(&ErrorOutput::take);
    }
    ~ErrorOutput() { qInstallMessageHandler(s_former); }
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;
    QStringList lines() const { return s_lines; }
    // The lines naming the text.
    QStringList naming(const QString& text) const { return s_lines.filter(text); }

private:
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg && message.startsWith(QLatin1String("Plug-in")))
            s_lines << message;
        else if (s_former)
            s_former(type, context, message);
    }
    static inline QStringList s_lines;
    static inline QtMessageHandler s_former = nullptr;
};

} // namespace pluginfixture
