#pragma once
// Documents of the command tests: an untitled text document holding given
// bytes with an empty undo history, and tabs of other kinds.
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "testwindows.h"

inline ScintillaEditView* newTextDocument(MwVellox* window, const QByteArray& bytes)
{
    window->slot_actionNewFile_toggle(false);
    auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
    Q_ASSERT(view);
    // With its length: the fixtures may hold NUL bytes.
    view->execute(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()),
                  reinterpret_cast<long>(bytes.constData()));
    view->execute(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    return view;
}

// Every byte of a document, NUL bytes included.
inline QByteArray bytesOf(ScintillaEditView* view)
{
    return view->rawBytes(0, long(view->execute(QsciScintillaBase::SCI_GETLENGTH)));
}

// A tab of another kind with the properties its open would give it; page may be null.
inline QWidget* addKindTab(MwVellox* window, VlxDocType type, const QString& path, QWidget* page = nullptr)
{
    if (!page)
        page = new QWidget;
    setDocTypeProperty(page, type);
    setFilePathProperty(page, path);
    page->setProperty("newfile", -1);
    tabsOf(window)->addTab(page, path);
    return page;
}
