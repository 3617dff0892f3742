#pragma once
// The about window: version, the project's links, the declaration and the
// author's public account; its donate button asks the main window for a
// donation window. It keeps nothing between openings.
#include <QWidget>
#include <memory>

class Ui_AboutVlxClass;

class AboutVlx : public QWidget {
    Q_OBJECT
public:
    explicit AboutVlx(QWidget* parent = nullptr);
    ~AboutVlx() override;

    // Appends text as a new paragraph of the declaration.
    void appendText(QString text);

signals:
    void s_donate(int kind = 0);

public slots:
    void onButtonOkayClicked();
    void on_donate();

private:
    std::unique_ptr<Ui_AboutVlxClass> ui;
};
