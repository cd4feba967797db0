// Which language the player reads, German (the game's own) or English, and the catalogues for it.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

#include "common/languagechoice.h"

class QCoreApplication;

// The common rule over Qt's interface languages.
Language languageFor(const QStringList& uiLanguages);

// The language the program shows; German until installTexts chose another.
Language programLanguage();

// Chooses the language from QLocale::system().uiLanguages() and installs Qt's own texts and the
// program's catalogue for it: "Strg+Z", "&Ja", "Abbrechen" under German, Qt's built-in English
// and the English catalogue under English.
void installTexts(QCoreApplication& app);
// The same for a given language; tests pick one whatever the environment says.
void installTexts(QCoreApplication& app, Language language);

// The embedded picture to show for `name` ("iggut.bmp"): its English counterpart ("iggut_en.bmp")
// under English where one is drawn, else the picture itself.
QString pictureForLanguage(const QString& name);

// A German source text of the Qt-free layers in the program's language, in UTF-8.
std::string translatedUtf8(const char* scope, const char* german);
