// The screen reader's words, filled in from the game's state.
#include "shell/readerwords.h"

#include "engine/texts.h"

namespace {

// Each method looks up a German phrase through word() and, where the phrase has gaps, lets fillIn
// put numbers or already translated pieces into %1 and %2. Longer texts are built from shorter
// ones: the hollows, pins and preview all go through place() and the ball phrases. The game's
// state is passed in and only read, and the catalogue is the one thing kept, so the methods can be
// called in any order. The marking macro drops its scope argument, so the scope written in a mark
// has to match the one given to word(), or the translation is filed where the lookup does not go.
constexpr const char* Scope = "Accessibility";

// Balls 1 to 5 named by the colours their pictures show, whole phrases so that each language can
// decline them its own way.
const char* const ballNames[] = {"", QT_TRANSLATE_NOOP("Accessibility", "blaue Kugel"),
                                 QT_TRANSLATE_NOOP("Accessibility", "gelbgrüne Kugel"),
                                 QT_TRANSLATE_NOOP("Accessibility", "grüne Kugel"),
                                 QT_TRANSLATE_NOOP("Accessibility", "rote Kugel"),
                                 QT_TRANSLATE_NOOP("Accessibility", "holzfarbene Kugel")};
// Indexed by ball number like ballNames, with slot 0 as a filler. Both tables need an entry for
// every number up to BallCount, the bound their readers check.
const char* const ballGenitives[] = {"", QT_TRANSLATE_NOOP("Accessibility", "der blauen Kugel"),
                                     QT_TRANSLATE_NOOP("Accessibility", "der gelbgrünen Kugel"),
                                     QT_TRANSLATE_NOOP("Accessibility", "der grünen Kugel"),
                                     QT_TRANSLATE_NOOP("Accessibility", "der roten Kugel"),
                                     QT_TRANSLATE_NOOP("Accessibility", "der holzfarbenen Kugel")};
// In step with LegendArrows: entry 4 is "nach unten" and belongs to "ru". The first four are read
// out for the left button, the last four for the right.
const char* const directions[8] = {
    QT_TRANSLATE_NOOP("Accessibility", "nach oben"),  QT_TRANSLATE_NOOP("Accessibility", "nach links unten"),
    QT_TRANSLATE_NOOP("Accessibility", "nach links"), QT_TRANSLATE_NOOP("Accessibility", "nach links oben"),
    QT_TRANSLATE_NOOP("Accessibility", "nach unten"), QT_TRANSLATE_NOOP("Accessibility", "nach rechts unten"),
    QT_TRANSLATE_NOOP("Accessibility", "nach rechts"), QT_TRANSLATE_NOOP("Accessibility", "nach rechts oben")};

} // namespace

// The German text is the lookup key as well as the fallback, so changing a phrase also orphans its
// translations.
std::string ReaderWords::word(const char* scope, const char* german) const
{
    // Calling an empty std::function would throw, hence the test.
    return catalogue_ ? catalogue_(scope, german) : std::string(german);
}

std::string ReaderWords::place(Hollow hollow) const
{
    // Hollows count from 0, speech from 1: column 2, row 0 becomes "Spalte 3, Zeile 1".
    return fillIn(word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Spalte %1, Zeile %2")),
                  {std::to_string(hollow.column + 1), std::to_string(hollow.row + 1)});
}

std::string ReaderWords::hollowName(const GameState& state, Hollow hollow) const
{
    // Both grids take the column first and hold 0 where there is no ball or target.
    const int ball = state.BallGrid[hollow.column][hollow.row];
    const int target = state.TargetGrid[hollow.column][hollow.row];
    std::string text = place(hollow) + ", " + (ball ? ballName(ball) : word(Scope, QT_TRANSLATE_NOOP("Accessibility", "leer")));
    // The phrase brings its own comma, so a hollow without a target ends cleanly: ball 0 with
    // target 1 ends in "leer, Ziel der blauen Kugel".
    if (target)
        text += fillIn(word(Scope, QT_TRANSLATE_NOOP("Accessibility", ", Ziel %1")), {ballGenitive(target)});
    return text;
}

std::string ReaderWords::axisName(CellAxis axis) const
{
    switch (axis) {
    case CellAxis::Vertical: return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "senkrecht"));
    case CellAxis::Horizontal: return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "waagerecht"));
    case CellAxis::RisingDiagonal: return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "steigende Diagonale"));
    case CellAxis::FallingDiagonal: return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "fallende Diagonale"));
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

std::string ReaderWords::ballName(int ball) const
{
    // The range check comes before the table is indexed; 0, an empty hollow, gives an empty string
    // without a lookup.
    return ball >= 1 && ball <= BallCount ? word(Scope, ballNames[ball]) : std::string();
}

std::string ReaderWords::ballGenitive(int ball) const
{
    return ball >= 1 && ball <= BallCount ? word(Scope, ballGenitives[ball]) : std::string();
}

std::string ReaderWords::boardName() const
{
    return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Spielbrett"));
}

std::string ReaderWords::boardPictureName() const
{
    return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Holzbrett mit 25 Mulden"));
}

std::string ReaderWords::scoreName() const
{
    return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Punkte"));
}

std::string ReaderWords::livesName() const
{
    return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Leben"));
}

std::string ReaderWords::budgetName(int ball) const
{
    // The genitive is translated by itself and then inserted, so one template serves all balls.
    return fillIn(word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Züge %1")), {ballGenitive(ball)});
}

std::string ReaderWords::ballPictureName(const GameState& state, int ball) const
{
    // A ball that is not on the board gets an empty name.
    const std::optional<Hollow> at = state.BallGrid.find(ball);
    return at ? ballName(ball) + ", " + place(*at) : std::string();
}

std::string ReaderWords::pinName(const GameState& state, int ball) const
{
    // Searches the targets, not the balls, so the place is where the ball has to go.
    const std::optional<Hollow> at = state.TargetGrid.find(ball);
    return at ? fillIn(word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Ziel %1: %2")), {ballGenitive(ball), place(*at)})
              : std::string();
}

std::string ReaderWords::statusName() const
{
    return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Status"));
}

std::string ReaderWords::statusText(StatusPicture picture) const
{
    // The desktop's window has always kept these under its own name.
    switch (picture) {
    case StatusPicture::Cross: return word("TForm1", QT_TRANSLATE_NOOP("TForm1", "Zug nicht möglich"));
    case StatusPicture::Tick: return word("TForm1", QT_TRANSLATE_NOOP("TForm1", "Zug ausgeführt"));
    case StatusPicture::Good: break;
    }
    // Good leaves the switch to arrive here, as would any value without a case.
    return word("TForm1", QT_TRANSLATE_NOOP("TForm1", "Gut!"));
}

std::string ReaderWords::previewName() const
{
    return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Aufgabe"));
}

std::string ReaderWords::previewText(const GameState& state) const
{
    // Goes by ball number, not by position on the board. The separator is added only once
    // something precedes it: targets for balls 1 and 3 give "blaue Kugel: …; grüne Kugel: …".
    std::string text;
    for (int ball = 1; ball <= BallCount; ++ball)
        if (const std::optional<Hollow> at = state.TargetGrid.find(ball))
            text += (text.empty() ? "" : "; ") + ballName(ball) + ": " + place(*at);
    return text.empty() ? word(Scope, QT_TRANSLATE_NOOP("Accessibility", "keine")) : text;
}

std::string ReaderWords::mouseName() const
{
    return word(Scope, QT_TRANSLATE_NOOP("Accessibility", "Maus"));
}

std::string ReaderWords::legendArrowName(int index) const
{
    if (index < 0 || index >= 8)
        return {};
    // Each button has its whole phrase marked, since the pointer chosen here is the lookup key
    // below. Index 5 gives "Rechte Taste: nach rechts unten".
    const char* button = index < 4 ? QT_TRANSLATE_NOOP("Accessibility", "Linke Taste: %1")
                                   : QT_TRANSLATE_NOOP("Accessibility", "Rechte Taste: %1");
    return fillIn(word(Scope, button), {word(Scope, directions[index])});
}

// The highscore dialog keeps its words under its own scope, as its caption and button do.
std::string ReaderWords::highscoreHeading() const
{
    return word("TForm5", QT_TRANSLATE_NOOP("TForm5", "Die Cracks:"));
}

std::string ReaderWords::highscorePlace(int place) const
{
    // The place already counts from 1, so nothing is added, unlike in place().
    return fillIn(word("TForm5", QT_TRANSLATE_NOOP("TForm5", "Platz %1")), {std::to_string(place)});
}

std::string ReaderWords::highscorePoints(const std::string& points) const
{
    return fillIn(word("TForm5", QT_TRANSLATE_NOOP("TForm5", "%1 Punkte")), {points});
}
