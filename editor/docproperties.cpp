/*
 * Keeps what the window knows about an open document as dynamic Qt properties on its widget, so
 * the values last as long as that widget. Each setter stores one value under a string key and its
 * getter reads the same key, so a key changed on one side only silently yields the default. An
 * absent property is an invalid QVariant, which converts to 0, false or an empty string; getters
 * that need another answer test isValid first. documentTitleMode and getDocumentBytes combine
 * several of these values.
 */
#include "editor/docproperties.h"

#include "app/vlxhelpers.h"
#include "editor/scintillaeditview.h"
#include "files/encode.h"
#include "langs/langtype.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QVariant>
#include <QWidget>

QString OpenAttrToString(OpenAttr attr)
{
    // Entry i belongs to the mode with value i + 1, so the order must follow OpenAttr.
    // QT_TRANSLATE_NOOP only marks the texts for extraction; they are translated at the return, in
    // the language installed at the time of the call.
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("QObject", "Text Mode"),
        QT_TRANSLATE_NOOP("QObject", "Hex ReadOnly Mode"),
        QT_TRANSLATE_NOOP("QObject", "Big Text ReadOnly Mode"),
        QT_TRANSLATE_NOOP("QObject", "Big Text ReadWrite Mode"),
        QT_TRANSLATE_NOOP("QObject", "Super Big Text ReadOnly Mode"),
        QT_TRANSLATE_NOOP("QObject", "Super Big Text ReadWrite Mode"),
        QT_TRANSLATE_NOOP("QObject", "Text ReadOnly Mode"),
        QT_TRANSLATE_NOOP("QObject", "Text Cache Mode"),
        QT_TRANSLATE_NOOP("QObject", "Quick Text ReadOnly Mode"),
        QT_TRANSLATE_NOOP("QObject", "Quick Text ReadWrite Mode"),
    };
    // Modes arrive cast from a plain int property, and an absent one is 0, which would index
    // texts[-1]. A mode added at the end of OpenAttr needs this bound moved and a text appended.
    if (attr < TEXT_MODE || attr > QUICK_TEXT_READWRITE_MODE)
        return QCoreApplication::translate("QObject", "File Mode");
    return QCoreApplication::translate("QObject", texts[attr - TEXT_MODE]);
}

void setDocTypeProperty(QWidget* w, VlxDocType type)
{
    w->setProperty("type", int(type));
}

int getDocTypeProperty(QWidget* w)
{
    // Accepts a null widget, unlike the plain getters below, which dereference w.
    return w ? w->property("type").toInt() : -1;
}

void setFilePathProperty(QWidget* w, QString path)
{
    w->setProperty("filePath", path);
}

QString getFilePathProperty(QWidget* w)
{
    return w->property("filePath").toString();
}

QString getRegularFilePathProperty(QWidget* w)
{
    QString path = getFilePathProperty(w);
    return getRegularFilePath(path);
}

void setFileNewIndexProperty(QWidget* w, int id)
{
    w->setProperty("newfile", id);
}

int getFileNewIndexProperty(QWidget* w)
{
    return getFileNewIndexProperty(w, 0);
}

int getFileNewIndexProperty(QWidget* w, int absent)
{
    const QVariant id = w->property("newfile");
    // toInt alone would turn an absent property into 0, the same as a stored 0; absent lets the
    // caller tell them apart.
    return id.isValid() ? id.toInt() : absent;
}

void setReadOnlyProperty(QWidget* w, bool readOnly)
{
    w->setProperty("ro", readOnly);
}

bool getReadOnlyProperty(QWidget* w)
{
    return w->property("ro").toBool();
}

void setNoLexerProperty(QWidget* w)
{
    w->setProperty("nolexer", true);
}

bool getNoLexerProperty(QWidget* w)
{
    // A stored false would still read as true here; only setting an invalid QVariant removes the
    // mark.
    return w->property("nolexer").isValid();
}

void setTextChangeProperty(QWidget* w, bool changed)
{
    w->setProperty("change", changed);
}

bool getTextChangeProperty(QWidget* w)
{
    return w->property("change").toBool();
}

void setFileChangeCheckingProperty(QWidget* w, bool checking)
{
    w->setProperty("filechange", checking);
}

bool getFileChangeCheckingProperty(QWidget* w)
{
    return w->property("filechange").toBool();
}

void setChangeOutsideProperty(QWidget* w, bool changed)
{
    w->setProperty("modify", changed);
}

bool getChangeOutsideProperty(QWidget* w)
{
    return w->property("modify").toBool();
}

qint64 currentDateTimeSecs()
{
    return QDateTime::currentDateTime().toSecsSinceEpoch();
}

void setFileChangeTimeProperty(QWidget* w)
{
    w->setProperty("timestamp", currentDateTimeSecs());
}

qint64 getFileLastChangeTimeProperty(QWidget* w)
{
    return w->property("timestamp").toLongLong();
}

void setCodeTypeProperty(QWidget* w, int code)
{
    w->setProperty("code", code);
}

int getCodeTypeProperty(QWidget* w)
{
    return w->property("code").toInt();
}

void setUnmarkedCodeProperty(QWidget* w, int code)
{
    // Setting an invalid QVariant removes a dynamic property, so CODE_DETECT is kept as absence
    // and the getter turns it back.
    w->setProperty("nomark", code == CODE_DETECT ? QVariant() : QVariant(code));
}

int getUnmarkedCodeProperty(QWidget* w)
{
    const QVariant code = w->property("nomark");
    return code.isValid() ? code.toInt() : int(CODE_DETECT);
}

void setEndTypeProperty(QWidget* w, int lineEnd)
{
    w->setProperty("lineend", lineEnd);
}

int getEndTypeProperty(QWidget* w)
{
    return w->property("lineend").toInt();
}

void setFileSizeProperty(QWidget* w, int size)
{
    w->setProperty("filesize", size);
}

int getFileSizeProperty(QWidget* w)
{
    return w->property("filesize").toInt();
}

void setLazyLoadProperty(QWidget* w, int lazy)
{
    w->setProperty("lazyload", lazy);
}

int getLazyLoadProperty(QWidget* w)
{
    return w->property("lazyload").toInt();
}

void setLexerIdProperty(QWidget* w, int lexerId)
{
    w->setProperty("lexerId", lexerId);
}

int getLexerIdProperty(QWidget* w)
{
    const QVariant id = w->property("lexerId");
    return id.isValid() ? id.toInt() : PLAIN_TEXT_LANG;
}

void setFileOpenAttrProperty(QWidget* w, OpenAttr attr)
{
    w->setProperty("openid", int(attr));
}

QString getFileOpenAttrProperty(QWidget* w)
{
    return OpenAttrToString(getFileOpenAttrIdProperty(w));
}

OpenAttr getFileOpenAttrIdProperty(QWidget* w)
{
    return OpenAttr(w->property("openid").toInt());
}

OpenAttr documentTitleMode(QWidget* w)
{
    switch (getDocTypeProperty(w)) {
    case BIG_TEXT_BLOCK_TYPE:
        return BIG_TEXT_READWRITE_MODE;
    case HEX_TYPE:
        return HEX_READONLY_MODE;
    default:
        return getFileOpenAttrIdProperty(w);
    }
}

void setEditShowBlankStatus(ScintillaEditView* view, int mode)
{
    // Must come before the bit tests: -1 has both bits set and would switch everything on.
    if (mode < 0 || mode > 3)
        return;
    view->setWhitespaceVisibility((mode & 1) ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    view->setEolVisibility(mode & 2);
}

bool getDocumentBytes(ScintillaEditView* view, QByteArray& bytes, int* lost)
{
    // Example: with "nomark" at UNICODE_LE, saving as UNICODE_LE writes no mark, while after a
    // change to UNICODE_BE the two codes differ and a mark is written. Without "nomark" the getter
    // gives CODE_DETECT, which equals neither, so non-empty UTF-16 text gets its mark.
    const CODE_ID code = CODE_ID(getCodeTypeProperty(view));
    const QString text = view->text();
    // UTF-8 with a mark always begins with it; UTF-16 only in front of some
    // text, and not when its file had none.
    const bool mark = code == UTF8_BOM
                      || ((code == UNICODE_LE || code == UNICODE_BE) && !text.isEmpty()
                          && getUnmarkedCodeProperty(view) != code);
    return Encode::tranUNICODEToStr(code, text, bytes, mark, lost);
}
