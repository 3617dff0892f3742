/*
 * Keeps names and macro texts in two lists with the same order as the combo box, so one index
 * addresses all three. The constructor fills them from the file, running emits the chosen text,
 * and deleting changes the lists in memory only. Saving reads the file again and merges, with the
 * entries first read as the common base. It is tried on closing and again on destruction, where
 * the change flag turns it into nothing if the first try succeeded.
 */
#include "options/runmacrowin.h"

#include "options/macrofile.h"
#include "ui_runmacrowin.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QSet>
#include <QStyle>

namespace {

// Listed for the macro passed in when no stored text equals it.
const char CURRENT_MACRO_NAME[] = "Current Macro";

// The entries of from that are not in without, each entry of without
// cancelling one equal entry of from.
QVector<QPair<QString, QString>> subtract(const QVector<QPair<QString, QString>>& from,
                                          QVector<QPair<QString, QString>> without)
{
    // The second argument is a copy that is used up while matching: [A, A, B] less [A] leaves [A,
    // B].
    QVector<QPair<QString, QString>> rest;
    for (const auto& entry : from) {
        const int at = without.indexOf(entry);
        if (at >= 0)
            without.removeAt(at);
        else
            rest.append(entry);
    }
    return rest;
}

// One entry per name, the first (the newest) kept.
QVector<QPair<QString, QString>> newestOfEachName(const QVector<QPair<QString, QString>>& entries)
{
    QVector<QPair<QString, QString>> kept;
    QSet<QString> names;
    for (const auto& entry : entries)
        if (!names.contains(entry.first)) {
            names.insert(entry.first);
            kept.append(entry);
        }
    return kept;
}

} // namespace

RunMacroWin::RunMacroWin(QString& currentMacro, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_RunMacroWinClass)
{
    ui->setupUi(this);
    ui->deleteBt->setToolTip(tr("Delete this Macro"));
    ui->deleteBt->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    MacroFile::read(m_names, m_macros);
    // Only entries present in both lists pair a name with its text. Cut
    // before the current macro is looked up, so a match is always listed.
    const int pairs = qMin(m_names.size(), m_macros.size());
    if (m_names.size() != m_macros.size()) {
        // Three names and two texts leave two pairs. The cut counts as a change, so the next save
        // writes lists of equal length.
        m_names = m_names.mid(0, pairs);
        m_macros = m_macros.mid(0, pairs);
        m_changed = true;
    }
    // Taken before the unsaved macro is put in front, so the base holds only what came from the
    // file.
    m_fileEntries = entries(m_names, m_macros);

    int preselect = 0;
    if (!currentMacro.isEmpty()) {
        // The search is by text, not by name: a macro already stored is selected where it stands
        // instead of being listed twice.
        const int found = m_macros.indexOf(currentMacro);
        if (found >= 0) {
            preselect = found;
        } else {
            m_names.prepend(CURRENT_MACRO_NAME);
            m_macros.prepend(currentMacro);
        }
    }
    if (!m_names.isEmpty())
        ui->macroListCb->addItems(m_names);
    ui->macroListCb->setCurrentIndex(preselect);

    connect(ui->runTimes, &QLineEdit::returnPressed, this, &RunMacroWin::on_run);
    connect(ui->runBt, &QPushButton::clicked, this, &RunMacroWin::on_run);
    connect(ui->deleteBt, &QToolButton::clicked, this, &RunMacroWin::on_delete);
    connect(ui->closeBt, &QPushButton::clicked, this, &QWidget::close);
}

// Covers a window destroyed without a close event, and tries again after a write that failed on
// closing.
RunMacroWin::~RunMacroWin()
{
    save();
}

QVector<RunMacroWin::Entry> RunMacroWin::entries(const QStringList& names, const QStringList& macros)
{
    QVector<Entry> list;
    for (int i = 0; i < qMin(names.size(), macros.size()); ++i)
        list.append({names.at(i), macros.at(i)});
    return list;
}

bool RunMacroWin::save(QString* error)
{
    if (!m_changed)
        return true;
    QStringList names;
    QStringList macros;
    MacroFile::read(names, macros);
    // With base [A, B], A deleted here and C stored meanwhile, the file holds [C, A, B]. Then
    // added is [C], removed is empty and the result is [C, B].
    const QVector<Entry> onDisk = entries(names, macros);
    // Stored meanwhile (newest first, as a store puts them) and removed meanwhile.
    const QVector<Entry> added = subtract(onDisk, m_fileEntries);
    const QVector<Entry> removed = subtract(m_fileEntries, onDisk);
    // The added entries come first, so a macro stored meanwhile wins over an entry of the same
    // name in this window.
    const QVector<Entry> result = newestOfEachName(added + subtract(entries(m_names, m_macros), removed));

    QStringList resultNames;
    QStringList resultMacros;
    for (const Entry& entry : result) {
        resultNames << entry.first;
        resultMacros << entry.second;
    }
    // The change flag is still set on this return, so a later call writes again.
    if (!MacroFile::write(resultNames, resultMacros, error))
        return false;
    m_fileEntries = result;
    m_changed = false;
    return true;
}

void RunMacroWin::closeEvent(QCloseEvent* event)
{
    QString error;
    // A failed write is reported but does not keep the window open.
    if (!save(&error))
        QMessageBox::warning(this, tr("Error"), tr("The macro list was not saved: %1").arg(error), QMessageBox::Ok);
    QWidget::closeEvent(event);
}

void RunMacroWin::on_run()
{
    const int index = ui->macroListCb->currentIndex();
    if (m_names.isEmpty() || index < 0 || index >= m_macros.size())
        return;
    bool ok = false;
    int times = ui->runTimes->text().toInt(&ok, 10);
    // Text that is no number, 0 or 1001 all become a single run, and the field shows it; 1000 is
    // the highest count taken.
    if (!ok || times < 1 || times > 1000) {
        ui->runTimes->setText("1");
        times = 1;
    }
    // Copied before the loop, so each run sends the same text even if a connected slot changes the
    // list.
    const QString macro = m_macros.at(index);
    for (int i = 0; i < times; ++i)
        emit s_runMacro(macro);
}

void RunMacroWin::on_delete()
{
    const int index = ui->macroListCb->currentIndex();
    if (index < 0 || index >= m_names.size())
        return;
    const auto answer = QMessageBox::question(this, tr("Delete?"), tr("Delete [ %1 ] Macro ?").arg(m_names.at(index)),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Both lists and the combo box lose the same row; otherwise the index would pair a name with
    // another macro's text.
    m_names.removeAt(index);
    if (index < m_macros.size())
        m_macros.removeAt(index);
    ui->macroListCb->removeItem(index);
    m_changed = true;
}
