#pragma once
// The "Text And Fonts" page: tab width and use of tabs, the size from which
// files open in chunks, the plain-text font (edited in the language style
// window), the application font, word completion and automatic indentation
// of plain text. Shown from the option statics; stored, and the main window
// told, when the page goes. A new application font takes effect at once.
#include <QFont>
#include <QWidget>
#include <memory>

class Ui_TextEditSetWin;

class TextEditSetWin : public QWidget {
    Q_OBJECT
public:
    explicit TextEditSetWin(QWidget* parent = nullptr);
    ~TextEditSetWin() override;

    // The main window told of the changes; null for none.
    void setVelloxWin(QWidget* mainWin);
    // Applies and stores the changed options; the destructor calls it.
    void save();

public slots:
    void slot_selectAppFont();
    void slot_txtFontSet();

signals:
    void sendTabFormatChange(bool tabLenChanged, bool useTabChanged);
    void signAppFontChange(QFont& font);
    // Relayed by the options window; nothing emits it.
    void signProLangFontChange(QFont& font);

private:
    std::unique_ptr<Ui_TextEditSetWin> ui;
    QWidget* m_mainWin = nullptr;
};
