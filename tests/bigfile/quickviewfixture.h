#pragma once
// A quick-text view over a file, shown offscreen at a fixed size and laid
// out, with the model cut in small steps so that a small file has many
// blocks; and the document's text as the model holds it.
#include "quicktextfixtures.h"
#include "testsupport.h"

#include "bigfile/coreeditctl.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace quicktext {

class QuickView {
public:
    QuickView(const QString& path, int step, CODE_ID code = CODE_DETECT, QSize size = QSize(900, 600))
    {
        model = new CoreEditMode;
        model->code = code;
        model->injectedStep = step;
        view = new CoreEditView(model, nullptr);
        ctl = std::make_unique<CoreEditCtl>(model, view, nullptr);
        view->setCoreEditCtl(ctl.get());
        view->setProperty("filePath", path);
        if (!ctl->openFile(path))
            return;
        ctl->showBlockInView(0);
        view->resize(size);
        view->show();
        QApplication::setActiveWindow(view);
        view->setFocus();
        opened = QTest::qWaitForWindowExposed(view);
        settle();
    }
    ~QuickView() { ctl->destory(); }

    // Runs what is queued (scroll handler, preload answers, paints).
    void settle(int ms = 50)
    {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QTest::qWait(ms / 4);
        }
    }

    QString text() { return joined(model); }

    // The character offset of the document as (block, offset in the block).
    QPair<int, int> locate(int offset)
    {
        for (int b = 0; b < model->blockNum(); ++b) {
            const int length = model->getBlockContent(b, true)->text.load()->size();
            if (offset < length || b == model->getLastBlockId())
                return {b, offset};
            offset -= length;
        }
        return {0, 0};
    }
    // Puts the caret at a document offset.
    void caretAt(int offset)
    {
        const QPair<int, int> at = locate(offset);
        view->setCursorPositionInBlock(at.first, at.second);
    }
    int blockStart(int block)
    {
        int offset = 0;
        for (int b = 0; b < block; ++b)
            offset += model->getBlockContent(b, true)->text.load()->size();
        return offset;
    }

    CoreEditMode* model = nullptr;
    CoreEditView* view = nullptr;
    std::unique_ptr<CoreEditCtl> ctl;
    bool opened = false;
};

} // namespace quicktext
