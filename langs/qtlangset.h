#pragma once
// The language style window: the colours and fonts of every style of every
// language, of the global styles ("AllGlobal") and of the user languages,
// for the current theme, previewed at once in the open documents and stored
// in the user style files of the theme.
//
// The same class carries the style files of the lexers, which need no
// window: the readers (the user's style file, the theme's shipped file, a
// related language's shipped file, the mother language of a user language,
// and last the skin's default paper) and the writer of the user's style file.
#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QString>
#include <QVector>

#include <memory>

class VlxHost;
class ProgressWin;
class QCheckBox;
class QListWidgetItem;
class QsciLexer;
class Ui_QtLangSetClass;

// The attribute a use-global pass or a restore carries to every language.
enum GLOBAL_STYLE_SET {
    GLOBAL_FONT = 0,
    GLOBAL_FONT_SIZE = 1,
    GLOBAL_FONT_BOLD = 2,
    GLOBAL_FONT_UNDERLINE = 3,
    GLOBAL_FONT_ITALIC = 4,
    GLOBAL_FG_COLOR = 5,
    GLOBAL_BK_COLOR = 6,
};

class QtLangSet : public QMainWindow {
    Q_OBJECT
public:
    // The tag has no effect: selectInitLangTag chooses the language.
    QtLangSet(QString tag, QWidget* parent);
    ~QtLangSet() override;

    // Shows the built-in or user language of the tag; an empty tag the first
    // language and its second style.
    void selectInitLangTag(QString tag);
    // Applies the application font (AppState::s_appFont) when it changed.
    void adjustFont();
    // Writes the shown language when it was edited. True when written; false
    // when there was nothing to write or the write failed (then it stays
    // edited and the status bar says why).
    bool saveCurLangSettings();

    // The passes, restores and preview over every built-in language of the
    // current theme. A pass or restore stops at the first style file it
    // cannot write or delete, says so once and returns false.
    bool updateAllLangeStyleWithGlobal(GLOBAL_STYLE_SET attribute);
    bool restoreOriginLangOneStyle(GLOBAL_STYLE_SET attribute);
    bool restoreOriginLangAllStyle();
    void previewAllGoblalChange();
    void refreshGlobalSet();

    // theme: a skin id 0 to 12, or -1 for the current skin; nested is 0 at the
    // outer call. True when styles were loaded.
    static bool readLangSettings(QsciLexer* lexer, QString tag, int theme, int nested);
    // The theme's shipped styles, "<themes folder>/<theme>/<tag>.ini";
    // section (may be null) names another language's section to read.
    static bool readLangOriginSettings(QsciLexer* lexer, QString tag, int theme, bool force, const char* section);
    // The shipped styles of the language whose theme data the tag borrows.
    static bool readLangOriginSettingsFromOtherLang(QsciLexer* lexer, QString tag, int theme, bool force);

    // Writes all the lexer's settings into its user style file of the theme;
    // the file's other entries stay. False, with the reason, when the file was
    // not replaced (it then holds what it held). A null lexer is no error.
    static bool saveLangeSet(QsciLexer* lexer, int theme, QString* error = nullptr);

    // Whether the user language file of the name has "mz"; when it has, the
    // texts take its first keyword set, its mother and its suffixes.
    static bool readLangSetFile(QString name, QString& keywords, QString& mother, QString& suffixes);

    // "vellox/userstyle/<theme>/<tag>.ini" in the user's configuration folder;
    // empty when the tag cannot name a file (lexerId decides the assembler's).
    static QString userStyleFilePath(const QString& tag, int lexerId, int theme);

    // Folder of the shipped theme files, "<program folder>/themes" unless set.
    static QString themesDirPath();
    static void setThemesDirPath(const QString& folder);

signals:
    // One style (every style for -1) of the lexers of the tag changed; exactly one flag is set.
    void viewStyleChange(QString tag, int style, QColor& fg, QColor& bg, QFont& font, bool fgChanged,
                         bool bgChanged, bool fontChanged);
    // The stored styles of the tag changed: its lexers are made again.
    void viewLexerChange(QString tag);

public slots:
    void slot_itemSelect(QListWidgetItem* item);
    void slot_langListCurRowChanged(int row);
    void slot_styleItemSelect(QListWidgetItem* item);
    void slot_styleListCurRowChanged(int row);
    void slot_saveClick();
    void slot_reset();
    void slot_changeFgColor();
    void slot_changeBkColor();
    void slot_fontBoldChange(int state);
    void slot_fontItalicChange(int state);
    void slot_fontUnderlineChange(int state);
    void slot_fontSizeChange(int size);
    void slot_fontChange(const QFont& font);
    void slot_userLangItemSelect(QListWidgetItem* item);
    void slot_useAlobalFgColor(bool checked);
    void slot_useAlobalBkColor(bool checked);
    void slot_useAlobalFont(bool checked);
    void slot_useAlobalFontSize(bool checked);
    void slot_useAlobalFontBold(bool checked);
    void slot_useAlobalFontUnderline(bool checked);
    void slot_useAlobalFontItalic(bool checked);
    void on_showGlobalItem();
    void on_modifyExtType();
    void on_langExtTypeChange();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Bold is a weight above this one; bold and normal are written as these.
    static constexpr int kBoldAbove = 57;
    static constexpr int kBoldWeight = 75;
    static constexpr int kNormalWeight = 50;
    // A lexer's styles are the numbers below this one that it describes.
    static constexpr int kStyleCount = 256;

    static QVector<int> stylesOf(const QsciLexer* lexer);
    // The tag as the lists show it: the assembler's empty tag by its file name.
    static QString displayTag(const QsciLexer* lexer);

    void fillLangList();
    void fillUserLangList();
    // Shows the item's style; with force also the style shown already.
    void syncShowStyleItemToUI(QListWidgetItem* item, bool force = false);
    void showFirstStyle();
    void showExtensions(const QString& name);
    void paintSwatch(bool foreground);
    // Before another language replaces the shown one: false when the user
    // wanted the edits saved and they could not be.
    bool askSaveChange();
    bool isFirstGlobalRow() const;
    QCheckBox* useGlobalBox(GLOBAL_STYLE_SET attribute) const;
    QString shownTag() const;
    // The editor window the style window was opened from; null for none.
    VlxHost* mainWindow() const;
    // Writes the shown lexer as it is; false after the warning.
    bool saveLexer();
    // One warning for a style file that could not be written or deleted.
    void reportFileFailure(const QString& tag, const QString& error);
    ProgressWin* startProgress(const QString& firstLine);
    // An edited colour or font of the shown style, in the mode of the shown row.
    void colorEdited(bool foreground, const QColor& color);
    void fontEdited(GLOBAL_STYLE_SET attribute, bool changed);
    void emitStyleChange(int style, bool fgChanged, bool bgChanged, bool fontChanged);
    // A use-global box: checked runs the pass of its attribute, unchecked the restore; then the preview.
    void useGlobal(GLOBAL_STYLE_SET attribute, bool checked);
    // Deletes the tag's user style file of the current theme; false after the warning.
    bool removeUserStyleFile(const QString& tag, int lexerId);

    std::unique_ptr<Ui_QtLangSetClass> ui;
    QsciLexer* m_selectLexer = nullptr;
    int m_selectStyleId = 0;
    bool m_isStyleChange = false;
    QFont m_curFont;
    QColor m_curFgColor;
    QColor m_curBkColor;
    QListWidgetItem* m_previousSysLangItem = nullptr;
    // The text of the language shown, built-in or user-defined.
    QString m_shownLangName;
    bool m_isGlobelItem = false;
    int m_themesId;
    int m_curStyleThemeId = -1;
    QString m_appliedAppFont;
};
