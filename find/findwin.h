#pragma once
// Find window (minimal until the full window lands): the option that searches
// files with encoding errors as they are, and the word marking of the main
// window's word highlight.
#include <QString>
#include <QWidget>
#include <atomic>

class FindWin : public QWidget {
    Q_OBJECT
public:
    explicit FindWin(QWidget* parent);

    // Marks every occurrence of word in view (an editing view) with the current
    // mark colour, as the word-highlight mode says (whole word, case), and
    // attaches the mark record to the view when anything was found.
    void markAllWord(QString& word, QWidget* view, bool normalMode);

    // FileManager::s_forceSearchErrCode, which the loaders of find in files read.
    static std::atomic<bool>& s_forceSearchErrCode;
};
