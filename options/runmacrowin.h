#pragma once
// Lists the stored macros (and the current one while it is unsaved), runs one
// of them a chosen number of times and deletes entries; deletions reach the
// macro file when the window closes.
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>

class Ui_RunMacroWinClass;

class RunMacroWin : public QWidget {
    Q_OBJECT
public:
    RunMacroWin(QString& currentMacro, QWidget* parent);
    ~RunMacroWin() override;

    // Writes the lists back when they changed. Macros stored or removed by
    // others since the window read the file stay so. False, with the reason,
    // when the file was not written.
    bool save(QString* error = nullptr);

signals:
    // One emission is one run of the macro text.
    void s_runMacro(QString macro);

public slots:
    void on_run();
    void on_delete();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using Entry = QPair<QString, QString>;
    static QVector<Entry> entries(const QStringList& names, const QStringList& macros);

    std::unique_ptr<Ui_RunMacroWinClass> ui;
    bool m_changed = false;
    QStringList m_names;
    QStringList m_macros;
    // The entries of the file as last read or written: what the merge compares against.
    QVector<Entry> m_fileEntries;
};
