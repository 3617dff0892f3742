// A double-click opens a text or binary compare of the pair behind an entry,
// and a closed text compare re-colours that pair; the find bar's requests
// step through the entries of one tree by name.
#include "compare/dir/comparedirs.h"

#include "app/filenamecodec.h"
#include "compare/dir/dirfindfile.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/pxtreewidget.h"
#include "compare/hex/comparehexwin.h"
#include "compare/text/comparewin.h"
#include "files/doctypedata.h"
#include "langs/styleset.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Suffixes that go straight to the binary compare, without the question openPairCompare asks about
// unsupported extensions.
const char* const kBinarySuffixes[] = {".exe", ".dll", ".db", ".obj"};

bool hasBinarySuffix(const QString& path)
{
    for (const char* suffix : kBinarySuffixes)
        if (path.endsWith(QLatin1String(suffix)))
            return true;
    return false;
}

} // namespace

void CompareDirs::slot_itemLeftDoubleClick(QTreeWidgetItem* item, int)
{
    openPairCompare(0, item);
}

void CompareDirs::slot_itemRightDoubleClick(QTreeWidgetItem* item, int)
{
    openPairCompare(1, item);
}

// Takes the pair from the relative path of the clicked row, not from the row alone, so a
// placeholder opens a compare just as its counterpart does. A side without a file is handed on as
// an empty path; when both are empty nothing opens.
void CompareDirs::openPairCompare(int side, QTreeWidgetItem* item)
{
    if (!item || item->type() == DIR_ENTRY_FOLDER)
        return;
    const int other = 1 - side;
    const QString relativePath = item->data(0, Qt::ToolTipRole).toString();
    // The clicked row's own type is not enough: a placeholder can stand for a folder that exists
    // on the other side. The entry maps of both sides are asked, and a folder on either one ends
    // the call.
    for (int s = 0; s < 2; ++s) {
        auto it = m_entryMap[s].constFind(relativePath);
        if (it != m_entryMap[s].constEnd() && it->type == DIR_ENTRY_FOLDER)
            return;
    }
    // A row's text is empty as long as no file stands behind it, so the names decide which sides
    // get a path at all.
    QString names[2];
    names[side] = item->text(0);
    if (QTreeWidgetItem* counterpart = findItemByRelativePath(other, relativePath))
        names[other] = counterpart->text(0);
    QString paths[2];
    for (int s = 0; s < 2; ++s)
        if (!names[s].isEmpty())
            paths[s] = QString("%1/%2").arg(rootOf(s), relativePath);
    // One path decides for the whole pair, the left data side first. Both paths end in the same
    // relative path, so the suffix is the same whichever is taken.
    const QString probe = paths[0].isEmpty() ? paths[1] : paths[0];
    if (probe.isEmpty())
        return;

    bool binary = hasBinarySuffix(probe);
    if (!binary && !DocTypeData::isSupportExt(QFileInfo(probe).suffix())) {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Notice"),
                             tr("file [%1] may be not a text file, cmp in hex mode?").arg(FileNameCodec::shown(probe)), QMessageBox::NoButton,
                             this);
        QPushButton* hex = question.addButton(tr("Yes[hex cmp]"), QMessageBox::YesRole);
        QPushButton* text = question.addButton(tr("No[text cmp]"), QMessageBox::NoRole);
        question.addButton(tr("Cancel"), QMessageBox::RejectRole);
        question.setDefaultButton(hex);
        question.exec();
        // The text button leaves binary false and falls through. Cancel, or closing the box
        // without a choice, matches neither button and opens nothing.
        if (question.clickedButton() == hex)
            binary = true;
        else if (question.clickedButton() != text)
            return;
    }

    // The file of the tree shown on the left is the compare's left file.
    const QString first = m_swapState ? paths[1] : paths[0];
    // With m_swapState set, paths[1] comes first and paths[0] second, so the compare shows the
    // files in the order of the panels.
    const QString second = m_swapState ? paths[0] : paths[1];
    if (binary) {
        auto* hex = new CompareHexWin(first, second, nullptr);
        hex->setAttribute(Qt::WA_DeleteOnClose);
        if (side == 0 || !StyleSet::isCurrentDeepStyle())
            StyleSet::setToolWinStyle(hex);
        hex->show();
        hex->slot_doCmp();
    } else {
        auto* text = new CompareWin(first, second, nullptr);
        // The pair is recorded before the window can close, because slot_cmpResultStatusChange
        // looks it up by the sending window.
        m_openedPairs.insert(text, relativePath);
        connect(text, &CompareWin::sendCmpResultAtClose, this, &CompareDirs::slot_cmpResultStatusChange);
        // The key is only an address. It has to go with the window, or a later object at the same
        // address would be taken for this pair.
        connect(text, &QObject::destroyed, this, [this](QObject* gone) { m_openedPairs.remove(gone); });
        text->setAttribute(Qt::WA_DeleteOnClose);
        if (side == 0 || !StyleSet::isCurrentDeepStyle())
            StyleSet::setToolWinStyle(text);
        text->show();
        text->slot_doCmp();
    }
}

void CompareDirs::slot_cmpResultStatusChange(int status, QString leftFilePath, QString rightFilePath)
{
    // The pair is the one the window was opened for, whatever its fields show
    // now; without an opener on record, the paths name it below the roots.
    QString relativePaths[2];
    // sender() names the window only while its signal is being delivered; on a plain call it is
    // null and the paths are used instead.
    auto opened = m_openedPairs.constFind(sender());
    if (opened != m_openedPairs.constEnd()) {
        relativePaths[0] = relativePaths[1] = opened.value();
    } else {
        // The left file of a compare belongs to data side 1 while the panels are swapped. A path
        // outside the listed root comes back empty, and the loop below passes over that side.
        relativePaths[m_swapState ? 1 : 0] = getRelativePath(m_swapState ? 1 : 0, leftFilePath);
        relativePaths[m_swapState ? 0 : 1] = getRelativePath(m_swapState ? 0 : 1, rightFilePath);
    }
    for (int side = 0; side < 2; ++side) {
        if (relativePaths[side].isEmpty())
            continue;
        QTreeWidgetItem* row = findItemByRelativePath(side, relativePaths[side]);
        // A placeholder that never received a file stands for nothing to colour.
        if (!row || (row->type() == DIR_ENTRY_PLACEHOLDER && row->text(0).isEmpty()))
            continue;
        // Zero means equal and any other status different. Colour and role are set together, since
        // the folder operations select files by the role and not by the colour.
        setItemForeground(row, status != 0 ? differentColour() : equalColour());
        row->setData(0, ROLE_FILE_STATUS, status != 0 ? ITEM_DIFFERENT : ITEM_EQUAL);
    }
}

// The hit lists hold bare row pointers, so they must be emptied before those rows are deleted. A
// find side of -1 equals no real side, which forces the next request to search anew, even for an
// empty name.
void CompareDirs::forgetFindMemory()
{
    m_leftFindName.clear();
    m_rightFindName.clear();
    m_leftFindHits.clear();
    m_rightFindHits.clear();
    m_leftFindIndex = 0;
    m_rightFindIndex = 0;
    m_findSide = -1;
}

void CompareDirs::showFindHit(int side, QTreeWidgetItem* hit, bool scroll)
{
    m_trees[side]->setCurrentItem(hit);
    if (scroll)
        m_trees[side]->scrollToItem(hit);
    itemClicked(side, hit);
}

// A request that repeats the last name, options and side steps through the stored hits; any other
// one searches afresh and shows the first hit, whichever direction was asked for. The messages
// follow dire, while the tree and the memory follow the side screenSide returns for it.
void CompareDirs::slot_FindFileWithPara(int dire, int prevOrNext, QString fileName, bool caseSenstive, bool wholeWord)
{
    const int side = screenSide(dire == 0 ? 0 : 1);
    const QString prevMessage = dire == 0 ? tr("left Dirs No Find Prev!") : tr("right Dirs No Find Prev!");
    const QString nextMessage = dire == 0 ? tr("left Dirs No Find Next!") : tr("right Dirs No Find Next!");
    // References, so that the code below updates the memory of the chosen side in place.
    QString& name = side == 0 ? m_leftFindName : m_rightFindName;
    QList<QTreeWidgetItem*>& hits = side == 0 ? m_leftFindHits : m_rightFindHits;
    int& index = side == 0 ? m_leftFindIndex : m_rightFindIndex;
    auto notFound = [this](const QString& text) {
        QMessageBox::information(this, tr("Not Find"), text, QMessageBox::Ok);
        if (m_findBar)
            m_findBar->activateWindow();
    };

    // The options and the side are stored once for both trees, so going to the other tree starts a
    // new search there even if its own name is unchanged.
    if (fileName == name && caseSenstive == m_findCaseSensitive && wholeWord == m_findWholeWord && side == m_findSide) {
        const int n = hits.size();
        const int i = index;
        // The index may rest one place outside the list at either end. With 3 hits, Next from
        // index 2 sets 3 and reports the end; Prev from 3 then shows hit 2 again. Likewise Prev
        // from 0 sets -1, and Next from there shows hit 0.
        if (prevOrNext == 1) {
            index = i + 1;
            if (i < -1 || i + 1 >= n) {
                index = n;
                QApplication::beep();
                notFound(nextMessage);
            } else {
                showFindHit(side, hits.at(i + 1), true);
            }
        } else if (prevOrNext == 0) {
            index = i - 1;
            // The test i > n also catches an index left by an earlier, longer list, because a
            // search without hits does not reset it.
            if (i - 1 < 0 || i > n) {
                index = -1;
                notFound(prevMessage);
            } else {
                showFindHit(side, hits.at(i - 1), true);
            }
        }
        return;
    }

    name = fileName;
    m_findCaseSensitive = caseSenstive;
    m_findWholeWord = wholeWord;
    m_findSide = side;
    Qt::MatchFlags flags = Qt::MatchContains | Qt::MatchRecursive;
    if (caseSenstive)
        flags |= Qt::MatchCaseSensitive;
    hits.clear();
    for (QTreeWidgetItem* hit : m_trees[side]->findItems(fileName, flags, 0)) {
        // Whole word means the whole entry name: "main" does not find "main.cpp".
        if (hit->isHidden() || (wholeWord && hit->text(0) != fileName))
            continue;
        hits.append(hit);
    }
    if (hits.isEmpty()) {
        notFound(tr("can not find %1").arg(FileNameCodec::shown(fileName)));
        return;
    }
    index = 0;
    showFindHit(side, hits.first(), false);
}
