#pragma once
// The walk of find and replace in folders: depth first from a root folder,
// the subfolders of a folder in reverse name order, links never followed,
// each file tested against the filters (hidden, type, name, binary type,
// size) in that order. A visitor is told what the walk does and decides
// about each accepted file. Qt Core only.
#include <QFileInfo>
#include <QString>
#include <QStringList>

struct DirWalkOptions {
    QString root;
    bool skipHidden = true;      // hidden files are not searched, hidden folders not entered
    bool skipBinary = true;      // nor files with a binary extension
    bool filterType = false;     // only the extensions of typeList (lower case)
    QStringList typeList;
    bool useFileNameRe = false;  // only names in which fileNameRe matches
    QString fileNameRe;
    bool skipDirs = false;       // folders named as an entry of skipDirList are not entered
    QStringList skipDirList;
    bool skipChildDirs = false;  // the root folder only
    qint64 maxFileSize = 0;      // files above it are skipped; 0: no limit
    qint64 hardLimit = 0;        // files above it are skipped in any case
    // Whether a size skip counts in the "total skip" of the walk's lines.
    bool sizeSkipsCounted = true;
};

class DirWalker {
public:
    class Visitor {
    public:
        virtual ~Visitor() = default;
        // A line for the progress log.
        virtual void line(const QString& text) = 0;
        // The root's subfolders to walk, once after its listing.
        virtual void firstListing(int folders) { Q_UNUSED(folders) }
        // One more folder of those the walk had to go is done.
        virtual void folderStep() {}
        // A subfolder has been queued.
        virtual void folderQueued() {}
        // A file that passed the filters, at index in its folder's listing;
        // false ends the listing of that folder.
        virtual bool accept(const QFileInfo& file, int index) = 0;
        // Looked at after each folder: true ends the walk.
        virtual bool stopped() = 0;
    };

    struct Result {
        int listed = 0;      // files in the listings of the folders walked
        int sizeSkips = 0;   // files skipped for their size
    };

    static Result walk(const DirWalkOptions& options, Visitor& visitor);
};
