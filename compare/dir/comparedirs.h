#pragma once
// Directory compare window (a stand-in until the directory compare lands): it
// takes its two folders and reports its runs and its close as the real one does.
#include <QMainWindow>

class QLineEdit;

class CompareDirs : public QMainWindow {
    Q_OBJECT
public:
    explicit CompareDirs(QWidget* parent = nullptr);

    // The text after the last dot of the path's file name.
    static QString fileSuffix(QString const& path);
    // The two folders, one trailing separator removed, and a compare run.
    void setCmpFile(QString left, QString right);

    // The fast compare rule of the per-file comparator ("qcmpmode").
    static int s_cmpModeId;

signals:
    void receneDirPath(QString left, QString right);
    void signCmpDirClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* m_leftPath;
    QLineEdit* m_rightPath;
};
