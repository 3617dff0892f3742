#pragma once
// The "Code Set" page: the encoding, line end and language of new documents,
// the order in which encodings are tried when a file's is detected (the
// first two are used), and the encoding taken when detection fails. Shown
// from the option statics, stored when the page goes.
#include <QWidget>
#include <memory>

class Ui_CodeSetClass;

class CodeSet : public QWidget {
    Q_OBJECT
public:
    explicit CodeSet(QWidget* parent = nullptr);
    ~CodeSet() override;

    // The first two rows, the encodings tried, checked; the others not.
    void setOrderSelectStatus();
    void initSelectLang();

public slots:
    void on_upOrder();
    void on_downOrder();

private:
    void moveCurrentRow(int by);

    std::unique_ptr<Ui_CodeSetClass> ui;
};
