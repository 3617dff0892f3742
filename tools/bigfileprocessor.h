#pragma once
// The huge-file processor: converts one text file of any size to another
// encoding, replaces text in it, or both, into a new file, with a preview of
// the file's start in the chosen source encoding, progress and cancel. The
// work itself is BigFileConversion; this window checks the choices, asks for
// the result file and shows how the run went.
#include "files/encode.h"

#include <QByteArray>
#include <QMainWindow>
#include <memory>

class Ui_BigFileProcessorClass;

// The source encoding of a position of the encoding lists; the destination
// uses it too, position 0 adding the UTF-8 mark.
CODE_ID getCode(int index);

class BigFileProcessor : public QMainWindow {
    Q_OBJECT
public:
    explicit BigFileProcessor(QWidget* parent = nullptr);
    ~BigFileProcessor() override;

    // Examines a file for the preview: -1 when it does not exist, 2 when it
    // cannot be opened, else 0.
    int checkFileSrcEncode(QString path);

public slots:
    void on_selectFile();
    void on_changeSrcEncode();
    void on_dragFile();
    void on_start();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void warn(const QString& text, bool beep);
    void runConversion(const QString& result);

    std::unique_ptr<Ui_BigFileProcessorClass> ui;
    QByteArray m_sample;
};
