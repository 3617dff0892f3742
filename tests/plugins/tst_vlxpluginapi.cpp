// The object that gives a plug-in the current editable editor of the main
// window it was handed.
#include "testdocuments.h"
#include "testwindows.h"

#include "plugins/vlxpluginapi.h"

#include <QtTest>

class TstVlxPluginApi : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    void initTestCase() { turnSessionRestoreOff(); }
    void cleanup() { deleteWindows(); }

    void currentEditor()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, "text");
        VlxPluginApi api;
        // No window has been handed over yet, so there is no editor to give.
        QCOMPARE(api.getCurrentEidtHandle(), nullptr);

        QWidget other;
        // Any QWidget can be handed over, so one that is not a MwVellox must give null as well.
        api.setMainVellox(&other);
        QCOMPARE(api.getCurrentEidtHandle(), nullptr);

        api.setMainVellox(window);
        QCOMPARE(api.getCurrentEidtHandle(), view);
        // The same view is now refused, and the refusal shows in the window's status bar.
        view->setReadOnly(true);
        QCOMPARE(api.getCurrentEidtHandle(), nullptr);
        QCOMPARE(statusMessage(window), QString("The ReadOnly document does not allow this operation."));

        // The api outlives its window here and must notice that it is gone.
        delete window;
        QCOMPARE(api.getCurrentEidtHandle(), nullptr);
    }
};

QTEST_MAIN(TstVlxPluginApi)
#include "tst_vlxpluginapi.moc"
