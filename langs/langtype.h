#pragma once
// Language id: php 0, c 1, cpp 2, ... txt 96, trn 97; 200 the user-defined
// group, 201 and 202 user languages on the plain-text or the cpp lexer.
using LangType = int;

constexpr LangType CPP_LANG = 2;
// "AllGlobal": the 26 global styles, no language of documents.
constexpr LangType GLOBAL_STYLES_LANG = 92;
// Plain text, the language of documents no other language claims.
constexpr LangType PLAIN_TEXT_LANG = 96;
// The built-in languages are the ids 0 to this one that have a lexer.
constexpr LangType LAST_BUILTIN_LANG = 97;
// User languages on the plain-text and on the cpp lexer.
constexpr LangType USER_TEXT_LANG = 201;
constexpr LangType USER_CPP_LANG = 202;
