#pragma once
// The codec window: Base64, Base64Url and URL percent-coding in both
// directions, of the text typed into its source box (as UTF-8), of one file
// of up to 5 MiB, or of the selection of the current document of the main
// window that opened it, which is replaced by the result.
#include "tools/base64urlcodec.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

class QButtonGroup;
class Ui_Base64UrlTool;

// The codec's methods and convert are the window's too.
class Base64UrlTool : public QWidget, public Base64UrlCodec {
    Q_OBJECT
public:
    // parent: the main window.
    explicit Base64UrlTool(QWidget* parent = nullptr);
    ~Base64UrlTool() override;

    // source 0: the source box; 1: the current document's selection.
    void work(int source);

public slots:
    void slot_select();
    void on_hash();
    void on_methodIdChange(int id);
    void on_copyClipboard();
    void on_clear();
    void on_convertCurSelect();

private:
    void convertFiles(int method);
    void showResult(const QByteArray& bytes);
    void showInvalid(int method);

    std::unique_ptr<Ui_Base64UrlTool> ui;
    QButtonGroup* m_methods;
    // The parent: when it is an editor window, its current view gives the selection to convert.
    QPointer<QWidget> m_mainWin;
    QStringList m_files;
    bool m_fileMode = false;
};
