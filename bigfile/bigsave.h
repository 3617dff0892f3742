#pragma once
// What the windows of big files share when they write one as a whole: the
// question whether and where to save, the run of the write with its progress
// window, and the word that the file changed on disk under the document. The
// old file stays whole until the new one replaces it.
#include "files/bigfilewriter.h"

#include <QCoreApplication>
#include <QString>
#include <functional>

class QWidget;

class BigSave {
    Q_DECLARE_TR_FUNCTIONS(BigSave)
public:
    enum Answer {
        DROP,    // the edits are not wanted: nothing is written
        WRITE,   // write target
        STAY,    // nothing written, the edits stay
    };
    struct Choice {
        Answer answer = STAY;
        QString target;
        bool replacing = false;   // target is the edited file itself
    };

    // Asks with question under "Save Big File" ("Save As ...", "Save", "Drop").
    // Save As asks for a file with the dialog (start, filter); onto the edited
    // file (the same file, also through a link) it is a Save. A Save that
    // cannot replace the file says why and offers Save As.
    static Choice ask(QWidget* parent, const QString& question, const QString& path, const QString& start,
                      const QString& filter, const BigFileWriter::Stamp& opened);

    // Tells the user how the file changed on disk (text) and what is left to
    // do, without stopping the scroll or search that met the change.
    static void tellFileChanged(QWidget* parent, const QString& text);

    // Reports what writing would lose and asks to go on; true to go on.
    static bool acceptLoss(QWidget* parent, int lostChars, int garbledPieces, const QString& encoding);

    enum Result { SAVED, CANCELLED, FAILED };
    using Step = std::function<bool(qint64 done)>;
    using Body = std::function<bool(BigFileWriter& writer, const Step& step, QString* error)>;
    // Writes target through body under a progress window modal to parent
    // (size: the bytes of the edited file the steps count in) and replaces it.
    // When it replaces the edited file, that must still be as opened once the new
    // one is complete; under another name it must not have changed during the
    // write. Failures are told in a box; a cancel removes the new file and is
    // the caller's to tell.
    static Result run(QWidget* parent, const Choice& choice, const QString& path, const BigFileWriter::Stamp& opened,
                      qint64 size, qint64 expectedSize, const Body& body);

    // Why the file at path is not the one that was opened; empty when it is.
    static QString changedOnDisk(const QString& path, const BigFileWriter::Stamp& opened);
};
