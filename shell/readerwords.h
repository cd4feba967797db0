// What a screen reader says about the main window and the highscore table, without a toolkit: the
// names and descriptions of the board's hollows, the counters, the status, the preview and the
// table's rows, German as the words are written here and translated through the front end's
// catalogue.
#pragma once

#include <functional>
#include <string>

#include "engine/axis.h"
#include "engine/gamestate.h"
#include "engine/gameview.h"

// The mark the translation tools look for; it leaves the text as it is.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// Looks a marked German text up in the front end's catalogue under its scope; returns UTF-8. An
// empty one keeps the German words.
using WordCatalogue = std::function<std::string(const char* scope, const char* german)>;

class ReaderWords {
public:
    explicit ReaderWords(WordCatalogue catalogue = {}) : catalogue_(std::move(catalogue)) {}

    // "Spalte 3, Zeile 1": columns and rows counted from 1.
    std::string place(Hollow hollow) const;
    // "Spalte 3, Zeile 1, grüne Kugel, Ziel der grünen Kugel": what lies in the hollow and whose
    // target it is. Its axis is told apart, and only while the keyboard's frame shows it there.
    std::string hollowName(const GameState& state, Hollow hollow) const;
    std::string axisName(CellAxis axis) const; // "senkrecht", the help page's words
    std::string ballName(int ball) const;      // "blaue Kugel"; empty outside 1..5
    std::string ballGenitive(int ball) const;  // "der blauen Kugel"; empty outside 1..5

    std::string boardName() const;             // "Spielbrett"
    std::string boardPictureName() const;      // the wooden board's picture under it
    std::string scoreName() const;             // "Punkte"
    std::string livesName() const;             // "Leben"
    std::string budgetName(int ball) const;    // "Züge der blauen Kugel"
    // The score with its sign: the display shows the magnitude, the minus label the sign.
    static int signedScore(int magnitude, bool minusShown) { return minusShown ? -magnitude : magnitude; }

    // A ball's picture on the board and in the row of samples, a target pin.
    std::string ballPictureName(const GameState& state, int ball) const; // "blaue Kugel, Spalte 1, Zeile 1"
    std::string pinName(const GameState& state, int ball) const;         // "Ziel der blauen Kugel: Spalte 2, Zeile 2"

    std::string statusName() const;                            // "Status"
    std::string statusText(StatusPicture picture) const;       // what the status picture says
    std::string previewName() const;                           // "Aufgabe"
    std::string previewText(const GameState& state) const;     // every target, or "keine"

    std::string mouseName() const;                             // the legend's mouse picture
    // The legend's eight arrows, in the order of LegendArrows.
    std::string legendArrowName(int index) const;
    static constexpr const char* LegendArrows[8] = {"ho", "lr", "lh", "l", "ru", "rr", "r", "rh"};

    // The highscore table: the heading its picture carries, and a row read as "Platz 1", the name,
    // "120 Punkte".
    std::string highscoreHeading() const;                           // "Die Cracks:"
    std::string highscorePlace(int place) const;                    // "Platz 1"
    std::string highscorePoints(const std::string& points) const;   // "120 Punkte"

private:
    std::string word(const char* scope, const char* german) const;

    WordCatalogue catalogue_;
};
