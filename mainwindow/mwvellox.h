#pragma once
// Main editor window (minimal): a tab per opened file, the start-up calls and
// the queued native events of a second start's hand-over.
#include "files/encode.h"
#include "langs/extlexermanager.h"

#include <QMainWindow>
#include <QString>

class QSharedMemory;
class QTabWidget;
class QTranslator;

class MwVellox : public QMainWindow {
    Q_OBJECT
public:
    explicit MwVellox(bool isMainWindow, QWidget* parent = nullptr);
    ~MwVellox() override;

    void quickshow(bool startUp);
    void syncCurSkinToMenu(int skin);
    int asyncRestoreLastFiles();
    bool openFile(QString path, int line, int lexerId, int index);
    // The single-instance window segment, rewritten when the main window changes.
    void setShareMem(QSharedMemory* segment);

    // Language id and lexer tag of a path by its extension; {96, "txt"} when unknown.
    static LexerInfo getLangLexerIdByFileExt(QString filePath);

    static int s_curStyleId;
    static QString s_appFont;
    // Encoding of opened files whose encoding detection finds nothing ("ofcode").
    static CODE_ID s_open_file_def_code;

signals:
    void initTabNewOne();
    void sign_nativeEvent(int eventType, QString filePath, int num, int num2, void* data);

private slots:
    void on_initTabNewOne();
    void on_nativeEvent(int eventType, QString filePath, int num, int num2, void* data);

private:
    bool m_isMainWindow;
    QSharedMemory* m_shareMem = nullptr;
    QTranslator* m_translator;
    QTabWidget* m_editTabWidget;
};
