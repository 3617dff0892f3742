// The widget half of the test support: answers to modal dialogs.
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace testsupport {

struct ModalAnswer::Impl {
    QString button;
    std::function<void(QWidget*)> before;
    QTimer timer;
    bool answered = false;
    QString text;
};

// Qt marks a shortcut letter in a button's text with '&', so a button "&Save" is found as "Save".
static QString plain(QString s)
{
    return s.remove('&');
}

ModalAnswer::ModalAnswer(const QString& button, std::function<void(QWidget*)> before)
    : d(new Impl)
{
    d->button = button;
    d->before = std::move(before);
    d->timer.setInterval(5);
    // A modal dialog blocks its caller but runs an event loop, and this timer fires inside it
    // every 5 ms.
    QObject::connect(&d->timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || d->answered)
            return;
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
            if (plain(b->text()) == d->button || b->objectName() == d->button) {
                // The texts are gathered before the hook and the click, since the click may close
                // the dialog and destroy its labels.
                for (QLabel* l : modal->findChildren<QLabel*>())
                    if (!l->text().isEmpty())
                        d->text += l->text() + '\n';
                if (d->before)
                    d->before(modal);
                // Set before the click, which may itself open a dialog and run its event loop
                // before it returns; this answer must not act a second time there.
                d->answered = true;
                d->timer.stop();
                b->click();
                return;
            }
        }
    });
    d->timer.start();
}

ModalAnswer::~ModalAnswer()
{
    delete d;
}

bool ModalAnswer::answered() const
{
    return d->answered;
}

QString ModalAnswer::seenText() const
{
    return d->text;
}

ModalAnswers::ModalAnswers(std::initializer_list<Step> steps)
    : ModalAnswers(QList<Step>(steps))
{
}

ModalAnswers::ModalAnswers(const QList<Step>& steps)
    : m_steps(steps)
{
    next();
}

ModalAnswers::~ModalAnswers()
{
    qDeleteAll(m_answers);
}

void ModalAnswers::next()
{
    // The number of answers made so far is the index of the next step: with two steps, sizes 0 and
    // 1 each add an answer and size 2 ends the chain.
    if (m_answers.size() >= m_steps.size())
        return;
    const Step step = m_steps.at(m_answers.size());
    m_answers.append(new ModalAnswer(step.button, [this, step](QWidget* modal) {
        if (step.before)
            step.before(modal);
        ++m_given;
        // The next answer starts waiting before the current button is clicked, so it can serve a
        // dialog opened by that click.
        next();
    }));
}

bool ModalAnswers::allAnswered() const
{
    // An empty list of steps counts as answered from the start.
    return m_given == m_steps.size();
}

QString ModalAnswers::seenText() const
{
    QString text;
    for (const ModalAnswer* answer : m_answers)
        text += answer->seenText();
    return text;
}

std::function<void(QWidget*)> nameInFileDialog(const QString& path)
{
    return [path](QWidget* dialog) {
        if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
            edit->setText(path);
    };
}

} // namespace testsupport
