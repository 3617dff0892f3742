/*
 * Turns constant tables of styles, keywords and comment marks into QScintilla lexers, so a
 * language here is data and the class has no branch for a single language. The language()
 * templates pack the arrays and their sizes into a Language object, and the lexer keeps a
 * reference to it. Style queries go through find() by style number, keyword queries pick a set
 * counted from 1. A style without a row gets an empty description and the colour and font of
 * QsciLexer. The style numbers and the order of the keyword sets are fixed by the Scintilla lexer
 * the table names, so neither can be rearranged freely.
 */
#include "qscilexerbuiltin.h"

#include <iterator>

namespace {

using Style = QsciLexerBuiltin::Style;
using Language = QsciLexerBuiltin::Language;

// Colours are 0xRRGGBB, as defaultColor() hands them to QColor: brown, 0x804000, is red 128, green
// 64, blue 0. Scintilla's own colour numbers hold blue in the high byte, so a value copied from
// there would swap red and blue.
constexpr unsigned int black = 0x000000;
constexpr unsigned int comment = 0x008000;
constexpr unsigned int number = 0x008080;
constexpr unsigned int keyword = 0x0000ff;
constexpr unsigned int text = 0x800080;
constexpr unsigned int navy = 0x000080;
constexpr unsigned int maroon = 0x800000;
constexpr unsigned int brown = 0x804000;
constexpr unsigned int olive = 0x808000;
constexpr unsigned int grey = 0x808080;
// The tables use these constants beyond their names: error also colours the VB label, number the
// PowerShell cmdlets and comment the Intel HEX checksum. Changing a value recolours those rows
// too.
constexpr unsigned int error = 0xff0000;

// Style numbers are those of the Scintilla lexer named in each table.
const Style vbStyles[] = {
    {0, "Default", black, false, false},        {1, "Comment", comment, false, true},
    {2, "Number", number, false, false},        {3, "Keyword", keyword, true, false},
    {4, "String", text, false, false},          {5, "Preprocessor", olive, false, false},
    {6, "Operator", black, false, false},       {7, "Identifier", black, false, false},
    {8, "Date", text, false, false},            {9, "Unclosed string", text, false, false},
    {10, "Keyword set 2", navy, false, false},  {11, "Keyword set 3", maroon, false, false},
    {12, "Keyword set 4", brown, false, false}, {13, "Constant", 0x8000ff, false, false},
    {14, "Inline assembler", grey, false, false}, {15, "Label", error, false, false},
    {16, "Error", error, false, false},         {17, "Hexadecimal number", number, false, false},
    {18, "Binary number", number, false, false},
};
// An array element is one keyword set: the comma ends the set, while adjacent literals join into
// one string. The blank at the end of a literal inside a set keeps the words apart; without it
// "each" and "else" would become "eachelse". Set 1 feeds style 3; sets 2 to 4, for styles 10 to
// 12, have no words here.
const char* const vbKeywords[] = {
    "and as boolean byref byte byval call case class const continue date declare default dim do double each "
    "else elseif end enum erase error event exit false for friend function get global gosub goto if implements "
    "in integer is let lib like long loop me mod new next not nothing object on option optional or preserve "
    "private property public raiseevent redim rem resume return select set single static step stop string sub "
    "then to true type until variant wend while with withevents xor",
};

// Styles 5 to 8 are chosen by keyword sets 1 to 4, of which the keyword table fills the first two.
const Style nsisStyles[] = {
    {0, "Default", black, false, false},          {1, "Comment", comment, false, true},
    {2, "Double-quoted string", text, false, false}, {3, "Left-quoted string", text, false, false},
    {4, "Right-quoted string", text, false, false}, {5, "Function", keyword, true, false},
    {6, "Variable", maroon, false, false},        {7, "Label", 0xff00ff, false, false},
    {8, "User defined", number, false, false},    {9, "Section", navy, true, false},
    {10, "Subsection", navy, true, false},        {11, "If definition", olive, false, false},
    {12, "Macro definition", text, true, false},  {13, "Variable within string", maroon, false, false},
    {14, "Number", number, false, false},         {15, "Section group", navy, true, false},
    {16, "Page definition", navy, true, false},   {17, "Function definition", keyword, true, false},
    {18, "Comment box", comment, false, true},
};
// Words need the spelling scripts use: the nsis lexer compares with case unless its
// nsis.ignorecase property is on, and refreshProperties() does not set it. The variables of the
// second set include their dollar sign, which the lexer treats as part of the word.
const char* const nsisKeywords[] = {
    "Abort AddBrandingImage AddSize AllowRootDirInstall AllowSkipFiles AutoCloseWindow BGFont BGGradient "
    "BrandingText BringToFront Call CallInstDLL Caption ChangeUI CheckBitmap ClearErrors CompletedText "
    "ComponentText CopyFiles CRCCheck CreateDirectory CreateFont CreateShortCut Delete DeleteINISec DeleteINIStr "
    "DeleteRegKey DeleteRegValue DetailPrint DetailsButtonText DirText DirVar DirVerify EnableWindow EnumRegKey "
    "EnumRegValue Exch Exec ExecShell ExecWait ExpandEnvStrings File FileClose FileOpen FileRead FileReadByte "
    "FileSeek FileWrite FileWriteByte FindClose FindFirst FindNext FindWindow FlushINI Function FunctionEnd "
    "GetDlgItem GetDLLVersion GetErrorLevel GetFileTime GetFullPathName GetTempFileName Goto HideWindow Icon "
    "IfAbort IfErrors IfFileExists IfRebootFlag IfSilent InitPluginsDir InstallButtonText InstallColors "
    "InstallDir InstallDirRegKey InstProgressFlags InstType IntCmp IntCmpU IntFmt IntOp IsWindow LangString "
    "LicenseData LicenseText LoadLanguageFile LogSet LogText MessageBox MiscButtonText Name Nop OutFile Page "
    "PageEx PageExEnd Pop Push Quit ReadEnvStr ReadINIStr ReadRegDWORD ReadRegStr Reboot RegDLL Rename "
    "RequestExecutionLevel ReserveFile Return RMDir SearchPath Section SectionEnd SectionGetFlags SectionGroup "
    "SectionGroupEnd SectionIn SectionSetFlags SectionSetText SendMessage SetAutoClose SetCompress SetCompressor "
    "SetDetailsPrint SetDetailsView SetErrorLevel SetErrors SetFileAttributes SetFont SetOutPath SetOverwrite "
    "SetRebootFlag SetShellVarContext SetSilent ShowInstDetails ShowUninstDetails ShowWindow SilentInstall "
    "SilentUnInstall Sleep StrCmp StrCpy StrLen SubCaption UninstallButtonText UninstallCaption UninstallIcon "
    "UninstallSubCaption UninstallText UnRegDLL Var VIAddVersionKey VIProductVersion WindowIcon WriteINIStr "
    "WriteRegBin WriteRegDWORD WriteRegExpandStr WriteRegStr WriteUninstaller XPStyle",
    "$0 $1 $2 $3 $4 $5 $6 $7 $8 $9 $R0 $R1 $R2 $R3 $R4 $R5 $R6 $R7 $R8 $R9 $INSTDIR $OUTDIR $CMDLINE $LANGUAGE "
    "$PROGRAMFILES $DESKTOP $SYSDIR $WINDIR $TEMP $STARTMENU $SMPROGRAMS $APPDATA $EXEDIR $EXEFILE $PLUGINSDIR",
};

// Number 7 has no row, so from style 8 on a row's index is one less than its number: index 7 holds
// style 8. This is why find() compares numbers instead of indexing.
const Style lispStyles[] = {
    {0, "Default", black, false, false},     {1, "Comment", comment, false, true},
    {2, "Number", number, false, false},     {3, "Function", keyword, true, false},
    {4, "Keyword", text, false, false},      {5, "Symbol", brown, false, false},
    {6, "String", text, false, false},       {8, "Unclosed string", text, false, false},
    {9, "Identifier", black, false, false},  {10, "Operator", black, true, false},
    {11, "Special", navy, false, false},     {12, "Multi-line comment", comment, false, true},
};
// Set 1 gives the words of style 3, set 2 those of style 4.
const char* const lispKeywords[] = {
    "defun defmacro defvar defparameter defconstant lambda let let* if cond when unless progn setq setf quote "
    "function and or not car cdr cons list append mapcar apply funcall loop do dolist dotimes return format eq "
    "eql equal null length nth first rest second third member assoc print princ prin1 defstruct defclass "
    "defmethod defgeneric make-instance case typecase labels flet block catch throw unwind-protect handler-case "
    "error",
    ":key :test :initial-value :initarg :initform :accessor :reader :writer :documentation :type",
};

// Keyword sets 1 to 5 lead to styles 6 to 10. Style 14 takes its words from set 6, which the
// keyword table does not have, so the table alone gives no word that style.
const Style asmStyles[] = {
    {0, "Default", black, false, false},            {1, "Comment", comment, false, true},
    {2, "Number", number, false, false},            {3, "String", text, false, false},
    {4, "Operator", black, true, false},            {5, "Identifier", black, false, false},
    {6, "CPU instruction", keyword, true, false},   {7, "FPU instruction", navy, false, false},
    {8, "Register", maroon, false, false},          {9, "Directive", 0x0080ff, false, false},
    {10, "Directive operand", 0x0080ff, false, false}, {11, "Block comment", comment, false, true},
    {12, "Character", text, false, false},          {13, "Unclosed string", text, false, false},
    {14, "Extended instruction", brown, false, false}, {15, "Comment directive", comment, false, false},
};
// Position gives a set its meaning: CPU instructions, FPU instructions, registers, directives,
// directive operands. Removing one would shift those after it, so registers moved to second place
// would be styled as FPU instructions. The words are in lower case because the asm lexer lowers
// the text before the lookup.
const char* const asmKeywords[] = {
    "mov add sub mul imul div idiv inc dec and or xor not neg shl shr sal sar rol ror rcl rcr cmp test jmp je "
    "jne jz jnz jg jge jl jle ja jae jb jbe jc jnc jo jno js jns call ret push pop lea nop int iret loop loope "
    "loopne cld std cli sti movsb movsw movsd movsx movzx stosb stosw stosd lodsb lodsw lodsd rep repe repne "
    "xchg cbw cwd cdq leave enter hlt syscall sysenter cmove cmovne sete setne",
    "fld fst fstp fild fist fistp fadd fsub fmul fdiv fabs fchs fsqrt fsin fcos fcom fcomp fxch finit fwait",
    "al ah ax eax rax bl bh bx ebx rbx cl ch cx ecx rcx dl dh dx edx rdx si esi rsi di edi rdi sp esp rsp bp "
    "ebp rbp r8 r9 r10 r11 r12 r13 r14 r15 cs ds es fs gs ss ip eip rip",
    ".code .data .model .stack .const db dw dd dq dt equ org proc endp segment ends assume include end section "
    "global extern resb resw resd resq times align macro endm",
    "byte word dword qword ptr near far offset",
};

// The three keyword sets lead to styles 8, 9 and 10. Styles 11 and 12 belong to sets 4 and 5, for
// which the table has no words; their rows still give them a name and a colour.
const Style powershellStyles[] = {
    {0, "Default", black, false, false},         {1, "Comment", comment, false, true},
    {2, "String", text, false, false},           {3, "Character", text, false, false},
    {4, "Number", number, false, false},         {5, "Variable", maroon, false, false},
    {6, "Operator", black, true, false},         {7, "Identifier", black, false, false},
    {8, "Keyword", keyword, true, false},        {9, "Cmdlet", number, false, false},
    {10, "Alias", text, false, false},           {11, "Function", navy, false, false},
    {12, "User defined", brown, false, false},   {13, "Multi-line comment", comment, false, true},
    {14, "Here string", text, false, false},     {15, "Single-quoted here string", text, false, false},
    {16, "Comment keyword", comment, true, false},
};
// A cmdlet is one word with its hyphen. Entries must be in lower case, since the powershell lexer
// lowers the text before it looks a word up; "Get-Item" in the list would not match.
const char* const powershellKeywords[] = {
    "begin break catch class continue data do dynamicparam else elseif end enum exit filter finally for foreach "
    "from function if in param process return switch throw trap try until using while",
    "get-childitem get-content set-content get-item set-item remove-item copy-item move-item new-item "
    "get-process stop-process get-service start-service stop-service write-host write-output write-error "
    "get-help get-command select-object where-object foreach-object sort-object measure-object format-table "
    "format-list out-file import-module export-csv import-csv invoke-command invoke-webrequest test-path "
    "join-path split-path get-date",
    "cd dir ls cat cp mv rm echo gci gc sc gi si ri ps kill man cls pwd",
};

const Style rStyles[] = {
    {0, "Default", black, false, false},        {1, "Comment", comment, false, true},
    {2, "Keyword", keyword, true, false},       {3, "Base function", navy, false, false},
    {4, "Other function", text, false, false},  {5, "Number", number, false, false},
    {6, "String", text, false, false},          {7, "Single-quoted string", text, false, false},
    {8, "Operator", black, true, false},        {9, "Identifier", black, false, false},
    {10, "Infix", brown, false, false},         {11, "Unclosed infix", error, false, false},
};
// Sets 1 to 3 lead to styles 2 to 4, so the style is the set number plus one.
const char* const rKeywords[] = {
    "if else repeat while function for in next break TRUE FALSE NULL Inf NaN NA NA_integer_ NA_real_ "
    "NA_character_ return",
    "c list vector matrix array data.frame factor length names nrow ncol dim sum mean median sd var min max "
    "range paste paste0 print cat seq rep apply lapply sapply vapply mapply which is.na as.numeric as.character "
    "as.integer library require source rnorm runif sample table unique sort order head tail str summary",
    "ggplot aes geom_point geom_line mutate filter select summarise group_by arrange",
};

// Number 15 has no row, so find(15) is null. Styles 12 and 13 differ only in colour, which sets
// neighbouring data bytes apart.
const Style ihexStyles[] = {
    {0, "Default", black, false, false},           {1, "Record start", maroon, false, false},
    {2, "Record type", keyword, false, false},     {3, "Unknown record type", error, false, false},
    {4, "Byte count", text, false, false},         {5, "Wrong byte count", error, false, false},
    {6, "No address", grey, false, false},         {7, "Data address", number, false, false},
    {8, "Record count", text, false, false},       {9, "Start address", comment, false, false},
    {10, "Unknown address field", error, false, false}, {11, "Extended address", navy, false, false},
    {12, "Odd data", black, false, false},         {13, "Even data", grey, false, false},
    {14, "Unknown data", error, false, false},     {16, "Checksum", comment, false, false},
    {17, "Wrong checksum", error, false, false},   {18, "Garbage", error, false, false},
};

// Keyword styles start at 6, so a set's style is its number plus 5: set 2 gives style 7, set 7
// gives style 12. The keyword table fills sets 1 and 2 only; styles 8 to 12 have rows for words of
// the other sets.
const Style rustStyles[] = {
    {0, "Default", black, false, false},            {1, "Block comment", comment, false, true},
    {2, "Line comment", comment, false, true},      {3, "Block doc comment", number, false, true},
    {4, "Line doc comment", number, false, true},   {5, "Number", number, false, false},
    {6, "Keyword", keyword, true, false},           {7, "Type", navy, false, false},
    {8, "Keyword set 3", maroon, false, false},     {9, "Keyword set 4", brown, false, false},
    {10, "Keyword set 5", olive, false, false},     {11, "Keyword set 6", grey, false, false},
    {12, "Keyword set 7", grey, false, false},      {13, "String", text, false, false},
    {14, "Raw string", text, false, false},         {15, "Character", text, false, false},
    {16, "Operator", black, true, false},           {17, "Identifier", black, false, false},
    {18, "Lifetime", brown, false, false},          {19, "Macro", text, true, false},
    {20, "Lexical error", error, false, false},     {21, "Byte string", text, false, false},
    {22, "Raw byte string", text, false, false},    {23, "Byte character", text, false, false},
};
// "self" and "Self" are separate entries because the rust lexer compares with case.
const char* const rustKeywords[] = {
    "as async await break const continue crate dyn else enum extern false fn for if impl in let loop match mod "
    "move mut pub ref return self Self static struct super trait true type unsafe use where while",
    "bool char f32 f64 i8 i16 i32 i64 i128 isize str u8 u16 u32 u64 u128 usize String Vec Option Result Box "
    "Some None Ok Err",
};

// The six keyword sets lead to styles 7 to 12, the set number plus 6. A word found in none of them
// keeps style 6.
const Style apdlStyles[] = {
    {0, "Default", black, false, false},        {1, "Comment", comment, false, true},
    {2, "Block comment", comment, false, true}, {3, "Number", number, false, false},
    {4, "String", text, false, false},          {5, "Operator", black, true, false},
    {6, "Word", black, false, false},           {7, "Processor", keyword, true, false},
    {8, "Command", navy, false, false},         {9, "Slash command", text, false, false},
    {10, "Star command", brown, false, false},  {11, "Argument", number, false, false},
    {12, "Function", maroon, false, false},
};
// The slash or star belongs to the entry: "set" in set 2 and "*set" in set 4 are different
// commands with different styles.
const char* const apdlKeywords[] = {
    "/prep7 /solu /post1 /post26 /aux2 /aux3 /aux12 /aux15 finish",
    "k l a v n e et mp r sectype secdata lsel asel vsel nsel esel allsel d f sf bf solve antype outres lesize "
    "esize amesh vmesh lmesh kmesh nummrg numcmp plnsol prnsol set save resume",
    "/title /units /view /replot /show /clear /filname /output /eof /com /nopr /gopr /batch /input",
    "*do *enddo *if *elseif *else *endif *get *set *dim *vfill *vget *vput *msg *use *cfopen *cfclos *vwrite "
    "*create *end",
    "all none s r a u inve stat",
    "sin cos tan asin acos atan sqrt abs exp log log10 nint",
};

// Deducing S and K from the arrays keeps the counts in step when a row or set is added: lispStyles
// gives S = 11 and lispKeywords K = 2. The result holds plain pointers, so these counts are the
// only bounds find() and keywords() have.
template <std::size_t S, std::size_t K>
constexpr Language language(const char* name, const char* lexer, const Style (&styles)[S],
                            const char* const (&keywords)[K], bool caseSensitive,
                            const QsciLexerExt::Defaults& defaults)
{
    // The values follow the field order of Language. Name and lexer are both strings, so swapped
    // arguments would still compile. The defaults are copied into the result, which lets the
    // definitions below pass a temporary.
    return {name, lexer, styles, int(S), keywords, int(K), caseSensitive, defaults};
}

template <std::size_t S>
constexpr Language language(const char* name, const char* lexer, const Style (&styles)[S], bool caseSensitive,
                            const QsciLexerExt::Defaults& defaults)
{
    // The count of 0 keeps keywords() from reading through the null pointer.
    return {name, lexer, styles, int(S), nullptr, 0, caseSensitive, defaults};
}


} // namespace

namespace builtinlanguages {
// tag, language id, line comment, block comment start and end, folds
const Language vb = language("VB", "vb", vbStyles, vbKeywords, false, {"vb", 17, "'", "", "", true});
// A const object at namespace scope is normally local to its source file. These are shared because
// the included header declares them extern, which the lexer types there need in order to name
// them.
const Language nsis = language("NSIS", "nsis", nsisStyles, nsisKeywords, true, {"nsis", 27, ";", "/*", "*/", true});
const Language lisp = language("Lisp", "lisp", lispStyles, lispKeywords, false, {"lisp", 29, ";", "#|", "|#", true});
// The table gives the assembler language no tag.
const Language assembler = language("Assembler", "asm", asmStyles, asmKeywords, false, {"", 31, ";", "", "", true});
// The five languages marked false for case, this one among them, list their words in lower case;
// those marked true keep the language's own spelling. A new word has to follow its table.
const Language powershell = language("PowerShell", "powershell", powershellStyles, powershellKeywords, false,
                                     {"powershell", 52, "#", "<#", "#>", true});
const Language r = language("R", "r", rStyles, rKeywords, true, {"r", 53, "#", "", "", true});
// Without a keyword array the shorter language() overload is chosen, by its five arguments instead
// of six.
const Language ihex = language("Intel HEX", "ihex", ihexStyles, true, {"ihex", 61, "", "", "", false});
const Language rust = language("Rust", "rust", rustStyles, rustKeywords, true, {"rust", 80, "//", "/*", "*/", true});
const Language apdl = language("APDL", "apdl", apdlStyles, apdlKeywords, false, {"apdl", 95, "!", "", "", true});

} // namespace builtinlanguages

// The lexer keeps a reference, not a copy, so the Language must outlive it; the header's lexer
// types bind objects at namespace scope, which last for the whole run. Inside the initialisers
// "language" is the parameter, which hides the method of that name.
QsciLexerBuiltin::QsciLexerBuiltin(const Language& language, QObject* parent)
    : QsciLexerExtOf<QsciLexer>(language.defaults, parent)
    , m_language(language)
{
}

// Returns a pointer into the constant table, or null for a number without a row, so callers test
// it before use. If a number stood in two rows, the first would win.
const QsciLexerBuiltin::Style* QsciLexerBuiltin::find(int style) const
{
    for (int i = 0; i < m_language.styleCount; ++i) {
        if (m_language.styles[i].number == style)
            return &m_language.styles[i];
    }
    return nullptr;
}

const char* QsciLexerBuiltin::language() const
{
    return languageOr(m_language.name);
}

// QScintilla selects the Scintilla lexer by this string, so it must equal the name that lexer is
// registered under: "asm", although language() works with "Assembler". Unlike that name, it is
// returned straight from the table.
const char* QsciLexerBuiltin::lexer() const
{
    return m_language.lexer;
}

// QScintilla takes an empty description as the sign of an unused style, so a number missing from
// the table is passed over when it walks through the styles.
QString QsciLexerBuiltin::description(int style) const
{
    const Style* s = find(style);
    return s ? QString::fromLatin1(s->description) : QString();
}

QColor QsciLexerBuiltin::defaultColor(int style) const
{
    const Style* s = find(style);
    // The table colours have no alpha bits, but this QColor constructor ignores alpha and makes
    // them opaque.
    return s ? QColor(QRgb(s->rgb)) : QsciLexer::defaultColor(style);
}

QFont QsciLexerBuiltin::defaultFont(int style) const
{
    // The base class is named because a plain defaultFont(style) would call this override again
    // without end.
    QFont font = QsciLexer::defaultFont(style);
    if (const Style* s = find(style)) {
        // Both flags are set even when false, so the table decides them whatever weight or slant
        // the base font had.
        font.setBold(s->bold);
        font.setItalic(s->italic);
    }
    return font;
}

const char* QsciLexerBuiltin::keywords(int set) const
{
    // Sets count from 1, the array from 0: for NSIS, set 2 reads keywordSets[1], while sets 0 and
    // 3 give null. The range test has to come before the index.
    const char* own = set >= 1 && set <= m_language.keywordSetCount ? m_language.keywordSets[set - 1] : nullptr;
    // A null is passed on as well, so userKeywordsOr() is also asked for sets the table does not
    // have.
    return userKeywordsOr(set, own);
}

bool QsciLexerBuiltin::caseSensitive() const
{
    return m_language.caseSensitive;
}

// QScintilla calls this when the lexer is attached to an editor and passes the emitted properties
// on to Scintilla. Property values are strings there, hence "1" and "0".
void QsciLexerBuiltin::refreshProperties()
{
    emit propertyChanged("fold", hasFolder() ? "1" : "0");
    // With compact folding off, blank lines after a block stay visible when it is folded. It is
    // sent explicitly because many Scintilla lexers take an unset fold.compact as 1.
    emit propertyChanged("fold.compact", "0");
}
