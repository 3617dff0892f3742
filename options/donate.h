#pragma once
// The donation window: a request for support and the two payment codes.
#include <QWidget>
#include <memory>

class Ui_DonateClass;

class Donate : public QWidget {
    Q_OBJECT
public:
    explicit Donate(QWidget* parent = nullptr);
    ~Donate() override;

private:
    std::unique_ptr<Ui_DonateClass> ui;
};
