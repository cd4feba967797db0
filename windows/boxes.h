// The game's own message boxes and the input box, labelled in the program's language whatever
// language Windows speaks: "Fehler" and "Information" with "OK", "Bestätigung" with "&Ja" (the
// default) and "&Nein", Esc answering "&Nein".
#pragma once

#include <windows.h>

#include <string>

// Texts are UTF-8, shown as plain text.
void errorBox(HWND owner, const std::string& text);
void informBox(HWND owner, const std::string& text);
bool confirmBox(HWND owner, const std::string& text);

// The name of a result: an empty field of at most `maxLength` characters, "OK" (the default)
// and "Abbrechen" (also Esc and the close box), which gives an empty text.
std::string inputBox(HWND owner, const std::string& caption, const std::string& prompt, int maxLength);

// The name field's rule, run on each change of the input box's field, typed or pasted: takes out
// what the highscore table cannot keep (highscoreNameKeeps), the caret staying behind the
// characters that were before it.
void keepHighscoreNameIn(HWND edit);
