// The language the player reads, chosen from the Windows user interface languages by the rule
// every edition follows, and the texts in it from the desktop's English catalogue.
#pragma once

#include <string>

#include "common/languagechoice.h"

// Chooses the language once, at start.
void chooseProgramLanguage();
Language programLanguage();

// The text in the program's language, UTF-8; the German itself where there is no translation.
std::string translate(const char* scope, const char* german);
// The same as UTF-16, for the system's calls.
std::wstring translateWide(const char* scope, const char* german);

// UTF-8 and UTF-16, both ways.
std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);
