#pragma once
// Hex editor widget of binary documents (minimal until the full widget lands).
#include <QWidget>

class HexEdit : public QWidget {
    Q_OBJECT
public:
    explicit HexEdit(QWidget* parent);
};
