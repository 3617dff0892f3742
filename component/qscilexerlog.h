#pragma once
// Log files: the time stamp at the start of a line, level words (error,
// warning, info, debug and their kin, any case), numbers and quoted strings.
#include "qscilexercustomext.h"

class QsciLexerLog : public QsciLexerCustomExt
{
    Q_OBJECT

public:
    enum { Default = 0, Date = 1, Error = 2, Warning = 3, Info = 4, Debug = 5, Number = 6, String = 7 };

    explicit QsciLexerLog(QObject* parent = nullptr);


protected:
    void styleBytes(const QByteArray& text) override;

private:
    void styleLine(const QByteArray& line);
};
