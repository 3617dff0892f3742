#pragma once
// Editing views of the editor tests: set up as a text tab is, shown so that
// they have lines on screen, and the runs of an indicator over their text.
#include "editor/scintillaeditview.h"

#include <QList>
#include <QPair>
#include <QtTest>

#include <memory>

inline std::unique_ptr<ScintillaEditView> shownView(const QByteArray& bytes, QSize size = QSize(600, 400))
{
    auto view = std::make_unique<ScintillaEditView>(nullptr, 0);
    view->initForMode();
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    view->setText(QString::fromUtf8(bytes.constData(), bytes.size()));
    return view;
}

// Start and length of every run of the indicator.
inline QList<QPair<int, int>> indicatorRuns(ScintillaEditView& view, int indicator)
{
    QList<QPair<int, int>> runs;
    const int length = int(view.execute(QsciScintillaBase::SCI_GETLENGTH));
    for (int pos = 0; pos < length;) {
        const int end = int(view.execute(QsciScintillaBase::SCI_INDICATOREND, static_cast<unsigned long>(indicator), pos));
        if (view.execute(QsciScintillaBase::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), pos) != 0)
            runs.append({pos, end - pos});
        if (end <= pos)
            break;
        pos = end;
    }
    return runs;
}
