#pragma once
// The renames of the batch rename window: a new name for each file of a
// folder (and, when asked, of every folder below it), and a rename that never
// replaces a file, not even one that appears between the check and the
// rename. Hidden files and links are never renamed.
#include <QString>
#include <QStringList>
#include <functional>

class BatchRename {
public:
    enum NameOperation { AddPrefix = 0, DelPrefix = 1, AddSuffix = 2, DelSuffix = 3, Lower = 4, Upper = 5 };

    // Whether a text may go into a file name: no "/" and no NUL.
    static bool isNameText(const QString& text);
    // The new name of a file for a name operation, the name part being what
    // comes before the last dot; empty when the file is left alone (also when
    // the result would be "." or "..").
    static QString changedName(const QString& name, NameOperation operation, const QString& text);
    // The name with its extension (after the last dot) replaced; empty when
    // it has none, or when filter is not empty and the extension is not it.
    static QString changedExtension(const QString& name, const QString& extension, const QString& filter);

    // Renames from to to unless to exists; false with the reason otherwise.
    static bool renameNoReplace(const QString& from, const QString& to, QString* error);

    // The folders and files of a walk: the files of folder in name order (case
    // ignored; plain files only), then those of its sub-folders, depth first,
    // the last name first, when children is set. visitFolder runs before the
    // files of each folder, with the number of folders still to visit.
    static void walk(const QString& folder, bool children, const std::function<void(int pending)>& visitFolder,
                     const std::function<void(const QString& folder, const QString& file)>& visitFile);
};
