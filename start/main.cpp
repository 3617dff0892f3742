// Entry of the program library, called by the launcher: prepares the
// application, hands a second start over to the running instance, or starts
// the main window and runs the event loop.
#include "app/filenamecodec.h"
#include "app/settingkeys.h"
#include "app/singleinstance.h"
#include "app/vlxsetting.h"
#include "langs/styleset.h"
#include "mainwindow/mwvellox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTranslator>

static const QString s_appName = "Vlx";

Q_DECL_EXPORT int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    FileNameCodec::install();
    QApplication::setStyle(QStyleFactory::create("fusion"));
    QCoreApplication::setApplicationName(s_appName);
    VlxSetting::init();
    QGuiApplication::setApplicationDisplayName(s_appName);

    QTranslator qtTranslator;
    if (VlxSetting::getKeyValueFromNumSets(LANGS_KEY, 1) == 1 && qtTranslator.load(":/qt_zh_CN.qm"))
        QCoreApplication::installTranslator(&qtTranslator);

    QStringList args = QCoreApplication::arguments();
    if ((args.size() == 2 || args.size() == 4) && QFileInfo(args[1]).isRelative())
        args[1] = QString("%1/%2").arg(QDir::currentPath(), args[1]);
    const bool lineRequest = args.size() == 4 && args[2] == "-n";

    SingleInstance instance;
    // A start that finds the segments just being created by another start
    // tests again, and at the last try takes them over.
    const int tries = 3;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (instance.attachRunning()) {
            if (args.isEmpty() || instance.handOver(args.size() >= 2 ? args[1] : QString())) {
                VlxSetting::close();
                return 0;
            }
        }
        if (instance.create(attempt == tries - 1))
            break;
    }
    instance.listen();
    QApplication::setQuitOnLastWindowClosed(true);

    int skin = VlxSetting::getKeyValueFromNumSets(SKINID_KEY, 0);
    if (skin < SKIN_DEFAULT || skin > SKIN_LAST)
        skin = SKIN_DEFAULT;
    StyleSet::setSkin(skin);

    auto* window = new MwVellox(true, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setShareMem(instance.windowSegment());
    window->quickshow(true);
    window->syncCurSkinToMenu(skin);
    instance.publish(window);

    if (window->asyncRestoreLastFiles() == 0)
        emit window->initTabNewOne();

    if (args.size() == 2 || lineRequest) {
        bool ok = false;
        const int line = lineRequest ? args[3].toInt(&ok) : -1;
        const QString path = args[1];
        // Queued behind the first untitled document, so that what the open
        // says, why it failed included, is the last thing the window shows.
        QMetaObject::invokeMethod(
            window, [window, path, line, ok] { window->openFile(path, ok ? line : -1, -1, -1); },
            Qt::QueuedConnection);
    }

    app.exec();
    instance.finish();
    if (!VlxSetting::close()) {
        // The windows are gone; the user still learns what was not kept.
        QApplication::setQuitOnLastWindowClosed(false);
        QMessageBox::warning(nullptr, QCoreApplication::translate("VlxSetting", "Error"),
                             QCoreApplication::translate("VlxSetting", "The settings could not be saved in %1.")
                                 .arg(VlxSetting::getMainSetFilePath()));
    }
    return 0;
}
