// The language of the page, German or English, chosen from the browser's languages by the rule the
// desktop follows, and the texts and pictures for it.
//
// Every German text the player sees goes through translate("Scope", "Text") where it is written, as
// on the desktop, so the translation tools find it; a text kept in a table is marked
// QT_TRANSLATE_NOOP("Scope", "Text") and translated where it is shown. The same scope and text as
// the desktop's share one entry of translations/kugelwirr_en.ts.
#pragma once

#include <string>

#include "common/languagechoice.h"

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// Chooses from navigator.languages, in the browser's order, and sets the page's lang attribute.
void choosePageLanguage();
Language pageLanguage();

// The German text in the page's language, in UTF-8; a text the catalogue lacks stays German.
std::string translate(const char* scope, const char* german);

// The picture to show for `bitmapName` ("iggut.bmp"): its English counterpart ("iggut_en.bmp")
// under English where one is drawn, else the picture itself.
std::string pictureForLanguage(const std::string& bitmapName);

// The help page for F1: the English one under English.
std::string helpPageForLanguage();
