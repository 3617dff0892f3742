#pragma once
// Language id: php 0, c 1, cpp 2, ... txt 96, trn 97; 200 the user-defined
// group, 201 and 202 user languages on the plain-text or the cpp lexer.
using LangType = int;

// Plain text, the language of documents no other language claims.
constexpr LangType PLAIN_TEXT_LANG = 96;
