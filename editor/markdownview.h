#pragma once
// Preview window for markdown text. This build renders no markdown: the
// preview shows a notice instead.
#include <QMainWindow>
#include <memory>

class Ui_MarkdownViewClass;

class MarkdownView : public QMainWindow {
    Q_OBJECT
public:
    explicit MarkdownView(QWidget* parent = nullptr);
    ~MarkdownView() override;

    // The text and line are not used.
    void viewMarkdown(QString& text, int line);

private:
    std::unique_ptr<Ui_MarkdownViewClass> ui;
};
