#pragma once
// The options window: page titles on the left, the pages in a stack. It has
// no Cancel: each page stores its options when it is destroyed, which the
// window's own destruction does in the order of the list, while the three
// signals of the text page are still relayed. Opened without a main window
// (from the directory compare) it also has the file-type page.
#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>

class Ui_OptionsView;

class OptionsView : public QWidget {
    Q_OBJECT
public:
    OptionsView(QWidget* mainWin, QWidget* parent);
    ~OptionsView() override;

    // Applies the application font (AppState::s_appFont) when it changed
    // since the last time and parses.
    void adjustFont();

signals:
    void sendTabFormatChange(bool tabLenChanged, bool useTabChanged);
    void signAppFontChange(QFont& font);
    void signProLangFontChange(QFont& font);

public slots:
    void slot_curRowChanged(int row);
    void slot_ok();

private:
    std::unique_ptr<Ui_OptionsView> ui;
    QWidget* m_mainWin;
    QString m_appliedFont;
};
