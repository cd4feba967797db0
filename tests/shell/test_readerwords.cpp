// The screen reader's words: what each hollow, counter, status and preview says, and that every
// word goes through the front end's catalogue under its scope.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/readerwords.h"

namespace {

// Balls 1 (0,0) and 3 (2,0); ball 1's target (1,1), ball 3's (2,0).
GameState sample()
{
    GameState s;
    s.BallGrid = Position::fromText("1.3../...../...../...../.....");
    s.TargetGrid = Position::fromText("..3../.1.../...../...../.....");
    return s;
}

} // namespace

// Catches a hollow, counter or picture that reads wrongly: places counted from 0, a missing ball
// or target, the preview out of ball order.
TEST(ReaderWords, GermanWordsFromTheState)
{
    const ReaderWords words;
    const GameState s = sample();
    EXPECT_EQ(words.hollowName(s, {2, 0}), "Spalte 3, Zeile 1, grüne Kugel, Ziel der grünen Kugel");
    EXPECT_EQ(words.hollowName(s, {1, 1}), "Spalte 2, Zeile 2, leer, Ziel der blauen Kugel");
    EXPECT_EQ(words.hollowName(s, {4, 4}), "Spalte 5, Zeile 5, leer");
    EXPECT_EQ(words.budgetName(5), "Züge der holzfarbenen Kugel");
    EXPECT_EQ(words.ballPictureName(s, 1), "blaue Kugel, Spalte 1, Zeile 1");
    EXPECT_EQ(words.ballPictureName(s, 2), "") << "a ball not on the board";
    EXPECT_EQ(words.pinName(s, 1), "Ziel der blauen Kugel: Spalte 2, Zeile 2");
    EXPECT_EQ(words.previewText(s), "blaue Kugel: Spalte 2, Zeile 2; grüne Kugel: Spalte 3, Zeile 1");
    EXPECT_EQ(words.previewText(GameState{}), "keine");
    EXPECT_EQ(words.statusText(StatusPicture::Cross), "Zug nicht möglich");
    EXPECT_EQ(words.statusText(StatusPicture::Tick), "Zug ausgeführt");
    EXPECT_EQ(words.statusText(StatusPicture::Good), "Gut!");
    EXPECT_EQ(words.legendArrowName(1), "Linke Taste: nach links unten");
    EXPECT_EQ(words.legendArrowName(7), "Rechte Taste: nach rechts oben");
    EXPECT_EQ(words.ballName(0), "");
    EXPECT_EQ(words.ballName(6), "");
    EXPECT_EQ(ReaderWords::signedScore(5, true), -5);
    EXPECT_EQ(words.highscoreHeading(), "Die Cracks:");
    EXPECT_EQ(words.highscorePlace(5), "Platz 5");
    EXPECT_EQ(words.highscorePoints("-12"), "-12 Punkte");
    const std::set<std::string> axes = {words.axisName(CellAxis::Vertical), words.axisName(CellAxis::Horizontal),
                                        words.axisName(CellAxis::RisingDiagonal), words.axisName(CellAxis::FallingDiagonal)};
    EXPECT_EQ(axes, (std::set<std::string>{"senkrecht", "waagerecht", "steigende Diagonale", "fallende Diagonale"}));
}

// Catches a word that bypasses the catalogue, or is looked up under another scope than the one
// the desktop's catalogue keeps it under.
TEST(ReaderWords, EveryWordGoesThroughTheCatalogue)
{
    std::set<std::string> scopes;
    const ReaderWords words([&](const char* scope, const char* german) {
        scopes.insert(scope);
        const std::string g = german;
        if (g == "Spalte %1, Zeile %2")
            return std::string("column %1, row %2");
        if (g == "Ziel %1: %2")
            return std::string("%2 target of %1");
        return "[" + g + "]";
    });
    const GameState s = sample();
    EXPECT_EQ(words.hollowName(s, {2, 0}), "column 3, row 1, [grüne Kugel][, Ziel [der grünen Kugel]]");
    EXPECT_EQ(words.pinName(s, 1), "column 2, row 2 target of [der blauen Kugel]");
    EXPECT_EQ(words.axisName(CellAxis::Vertical), "[senkrecht]");
    EXPECT_EQ(words.legendArrowName(0), "[Linke Taste: [nach oben]]");
    EXPECT_EQ(scopes, (std::set<std::string>{"Accessibility"}));
    EXPECT_EQ(words.statusText(StatusPicture::Tick), "[Zug ausgeführt]");
    EXPECT_EQ(scopes, (std::set<std::string>{"Accessibility", "TForm1"}));
    // The highscore dialog's words are kept under the dialog's scope.
    EXPECT_EQ(words.highscorePoints("7"), "[7 Punkte]");
    EXPECT_EQ(scopes, (std::set<std::string>{"Accessibility", "TForm1", "TForm5"}));
}
