#pragma once
// A lexer tag names the files of its language (style files, user language
// files). Only a plain file name may become part of such a path.
#include <QString>

// Not empty, no "/", "\", ".." or NUL.
bool isPlainFileName(const QString& name);

// The file name of a tag: the tag itself when it is a plain file name, "asm"
// for the assembler (id 31) whose tag is empty, otherwise empty (no file).
QString lexerTagFileName(const QString& tag, int lexerId);
