#pragma once
// The find bar at the top right inside the results view: it does not search
// itself, it reports the text and the direction.
#include <QWidget>
#include <memory>

namespace Ui {
class FindInResultWinClass;
}

class FindInResultWin : public QWidget {
    Q_OBJECT
public:
    explicit FindInResultWin(QWidget* parent);
    ~FindInResultWin() override;

    void showWithFocuse();

signals:
    // direction 0 next, 1 previous.
    void s_find(QString text, int direction);

public slots:
    void on_findNext();
    void on_findPrev();

private:
    std::unique_ptr<Ui::FindInResultWinClass> ui;
};
