// The modal boxes of the page: message boxes, the name box, the program-info box and the highscore
// table. Each waits for its answer while the rest of the page stays inert.
#pragma once

#include <array>
#include <functional>
#include <string>

// Told true as a box opens and false as it closes, for what the rest of the page hides meanwhile.
void watchBoxes(std::function<void(bool open)> watcher);

// "Bestätigung" with "&Ja" (the default; Return) and "&Nein" (Esc); true for "&Ja".
bool confirmBox(const std::string& text);
// "Information" with "OK".
void informBox(const std::string& text);
// "Fehler" with "OK".
void errorBox(const std::string& text);
// An input box with "OK" (the default) and "Abbrechen"; cancelling gives an empty text.
std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength);
// TForm2, closed by its "OK" button only.
void programInfoBox();

struct HighscoreRow {
    std::string name;
    std::string points;
};
// A "Bestätigung" box like confirmBox that shows five rows of a table between its text and its
// question; true for "&Ja".
bool confirmRowsBox(const std::string& text, const std::array<HighscoreRow, 5>& rows, const std::string& question);
// TForm5 over the highscore picture, closed by "Schließen".
void highscoreBox(const std::array<HighscoreRow, 5>& rows);
