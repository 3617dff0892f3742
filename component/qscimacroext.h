#pragma once
// Macro recorder and player of the component. Besides the widget's own
// editing messages it carries the program's steps (messages 5000 and above
// with a number and an optional text), which it hands back to the view's
// playUserMacroRecord() when it plays. Its text form is one line of steps
// "message:wParam[:lParam]" separated by spaces; lParam is "#" and a number,
// or the step's text percent-encoded. save() of load(text) gives text back.
//
// A macro text may come from a file anyone can edit: the player plays only the
// messages the widget's recorder records, each with the arguments it records
// (a text where a text goes, a position inside the document), and skips every
// other step.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QsciScintillaExt;

class QsciMacroExt : public QObject
{
    Q_OBJECT

public:
    // Messages from this number on are the program's and go back to the view.
    static constexpr unsigned int firstUserMessage = 5000;

    explicit QsciMacroExt(QsciScintillaExt* parent);
    QsciMacroExt(const QString& text, QsciScintillaExt* parent);
    ~QsciMacroExt() override;

    void clear();
    // Replaces the steps; false (and no steps) when the text is not a macro.
    bool load(const QString& text);
    QString save() const;

public slots:
    // Plays the steps in the view; returns how many it skipped.
    int play();
    void startRecording();
    void endRecording();

private slots:
    void record(unsigned int message, unsigned long wParam, void* lParam);

private:
    struct Step {
        enum Kind { None, Number, Text };
        unsigned int message = 0;
        unsigned long wParam = 0;
        Kind kind = None;
        long number = 0;
        QByteArray text;
    };

    bool playable(const Step& step) const;

    QPointer<QsciScintillaExt> m_view;
    QVector<Step> m_steps;
};
