#pragma once
// Hex editor widget of binary documents (minimal until the full widget lands).
#include <QWidget>

class ScintillaHexEditView;

class HexEdit : public QWidget {
    Q_OBJECT
public:
    explicit HexEdit(QWidget* parent);

    // The hex pane; none until the hex editor lands.
    ScintillaHexEditView* getHexEdit();
};
