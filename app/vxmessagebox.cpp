/*
 * Shows a question whose buttons, keys and close action all end in QDialog::done with a small
 * answer code. The constructor builds five buttons and gives each its index as group id, so a
 * click passes that id straight to done. setMsg then replaces the placeholder texts and must run
 * before the box is shown.
 */
#include "app/vxmessagebox.h"

#include "app/appstate.h"
#include "app/widgethelpers.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VxMessageBox::VxMessageBox(QWidget* parent)
    : QDialog(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName("VxMessageBoxClass");
    resize(534, 116);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(6, 3, 3, 6);
    m_msgLabel = new QLabel(this);
    m_msgLabel->setObjectName("msgLabel");
    m_msgLabel->setText(QCoreApplication::translate("VxMessageBoxClass", "TextLabel"));
    layout->addWidget(m_msgLabel);

    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 3, 3);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // The macro only marks the texts for translation; the lookup itself happens in the loop, under
    // the same context name.
    static const char* const initialTexts[5] = {
        QT_TRANSLATE_NOOP("VxMessageBoxClass", "bt0"), QT_TRANSLATE_NOOP("VxMessageBoxClass", "bt1"),
        QT_TRANSLATE_NOOP("VxMessageBoxClass", "bt2"), QT_TRANSLATE_NOOP("VxMessageBoxClass", "bt3"),
        QT_TRANSLATE_NOOP("VxMessageBoxClass", "bt4")};
    for (int id = 0; id < 5; ++id) {
        m_buttons[id] = new QPushButton(this);
        m_buttons[id]->setObjectName(QString("bt%1").arg(id));
        m_buttons[id]->setText(QCoreApplication::translate("VxMessageBoxClass", initialTexts[id]));
        row->addWidget(m_buttons[id]);
        // The explicit id matters: without one the group hands out negative ids, which would
        // become the dialog's result.
        m_group->addButton(m_buttons[id], id);
    }
    layout->addLayout(row);
    setWindowTitle(QCoreApplication::translate("VxMessageBoxClass", "MessageBox"));

    connect(m_group, &QButtonGroup::idClicked, this, &QDialog::done);

    QFont appFont;
    // Runs after the buttons and label exist, because setWidgetFont reaches only present children.
    // A font string that does not parse leaves the default font.
    if (appFont.fromString(AppState::s_appFont))
        setWidgetFont(this, appFont);
}

void VxMessageBox::setMsg(QString message, QString text0, QString text1, QString text2, QString text3, QString text4)
{
    m_msgLabel->setText(message);
    const QString texts[5] = {text0, text1, text2, text3, text4};
    for (int id = 0; id < 5; ++id)
        m_buttons[id]->setText(texts[id]);
    // Set both ways, so a later call with a text brings a hidden button back. Buttons 0 to 2 stay
    // visible even with an empty text.
    m_buttons[3]->setVisible(!text3.isEmpty());
    m_buttons[4]->setVisible(!text4.isEmpty());
}

void VxMessageBox::reject()
{
    // The dialog's own rejection code 0 would read as the first answer ("Yes").
    done(2);
}

void VxMessageBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Y:
        done(0);
        break;
    case Qt::Key_N:
        done(1);
        break;
    case Qt::Key_C:
        done(2);
        break;
    case Qt::Key_D:
        done(3);
        break;
    case Qt::Key_Escape:
        event->ignore();
        done(2);
        break;
    default:
        // Other keys keep the dialog's standard handling, such as Enter pressing the default
        // button.
        QDialog::keyPressEvent(event);
    }
}
