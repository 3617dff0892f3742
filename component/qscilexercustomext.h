#pragma once
// Base of the component's lexers that style text themselves: stock
// QsciLexerCustom with the component's part, the text of a range, and
// built-in styles from a table whose colours follow the current theme.
#include "qscilexerext.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArray>

class QsciLexerCustomExt : public QsciLexerExtOf<QsciLexerCustom>
{
public:
    struct Style {
        const char* description; // null: no such style
        unsigned int light;      // text colour in light themes
        unsigned int dark;       // text colour in dark themes
        bool bold;
        bool italic;
    };

    const char* language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) final;

protected:
    // name: the settings section; styles 0 to count - 1.
    QsciLexerCustomExt(const char* name, const QsciLexerExt::Defaults& defaults, const Style* styles, int count,
                       QObject* parent);
    // Styles the bytes of a range that starts a line; styling has been started at its start.
    virtual void styleBytes(const QByteArray& text) = 0;
    // The light or the dark colour, by the current theme.
    static QColor themed(unsigned int light, unsigned int dark);
    static bool isWordByte(unsigned char c);

private:
    const Style* find(int style) const;

    const char* m_name;
    const Style* m_styles;
    int m_count;
};
