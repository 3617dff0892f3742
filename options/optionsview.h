#pragma once
// Stand-in of the options window of a main window: its interface without
// pages, until the options window itself is built.
#include <QFont>
#include <QString>
#include <QWidget>

class OptionsView : public QWidget {
    Q_OBJECT
public:
    OptionsView(QWidget* mainWindow, QWidget* parent);

    // Applies the application font (AppState::s_appFont) when it changed.
    void adjustFont();

signals:
    // After the tab width or the use of tabs of the text views changed.
    void sendTabFormatChange(bool tabWidthChanged, bool useTabsChanged);
    // After a new application font was chosen; AppState::s_appFont holds it.
    void signAppFontChange(QFont& font);

private:
    QWidget* m_mainWindow;
    QString m_appliedFont;
};
