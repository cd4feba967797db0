// A game view that records every effect in order and answers questions from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/game.h"

// Stands in for the display so that tests can run a game without a window and compare what it did.
// Each overridden call adds a line of text to one shared log, in call order, apart from some
// pointer changes; several also keep the latest value in a field for direct checks. Tests match
// these lines word for word, so changing a string here breaks their expectations. Questions are
// answered from a queue that the test fills beforehand.
class RecordingView : public GameView {
public:
    std::vector<std::string> log;
    std::deque<bool> answers; // confirm answers; "&Nein" when empty
    // What the game last gave the pointer and the undo item.
    PointerShape shape = PointerShape::Default;
    bool undo = false;
    int scoreShown = 0;
    bool minusShown = false;
    // Indexed directly by ball number, which counts from 1, hence the extra element.
    int budgetsShown[BallCount + 1] = {};
    int livesShown = 0;

    void setball(int ball, int column, int row) override { add("setball", ball, column, row); }
    void setpuzzle(int ball, int column, int row) override { add("setpuzzle", ball, column, row); }
    void showStatus(StatusPicture picture) override
    {
        log.push_back(picture == StatusPicture::Cross ? "status cross" : picture == StatusPicture::Tick ? "status tick" : "status good");
    }
    void showBudget(int ball, int value) override
    {
        budgetsShown[ball] = value;
        add("budget", ball, value);
    }
    void showLives(int value) override
    {
        livesShown = value;
        add("lives", value);
    }
    void showScore(int value) override
    {
        scoreShown = value;
        add("score", value);
    }
    void showMinus(bool visible) override
    {
        minusShown = visible;
        log.push_back(visible ? "minus on" : "minus off");
    }
    void repaintScoreAndBudget(int ball) override { add("repaint", ball); }
    void repaintWindow() override { log.push_back("repaint window"); }
    void setUndoEnabled(bool enabled) override
    {
        undo = enabled;
        log.push_back(enabled ? "undo on" : "undo off");
    }
    void setPointer(PointerShape s) override
    {
        shape = s;
        // Other shapes are stored but not logged, so hovering over a ball adds no line to an
        // expected move sequence.
        if (s == PointerShape::HourGlass || s == PointerShape::Default)
            log.push_back(s == PointerShape::HourGlass ? "pointer wait" : "pointer default");
    }
    void playwave(const std::string& name) override { log.push_back("play " + name); }
    bool confirm(const std::string& text) override
    {
        log.push_back("confirm " + text);
        if (answers.empty())
            return false;
        // Each question uses up one answer, so a command that asks twice needs two queued.
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void inform(const std::string& text) override { log.push_back("inform " + text); }
    void pause(int ms) override { add("pause", ms); }
    void enterhighscore(int points) override { add("highscore", points); }

    // Empties the log only; queued answers and the last shown values stay.
    void clear() { log.clear(); }

private:
    // INT32_MIN marks an argument not given, so real negatives are still written: ("budget", 1,
    // -1) becomes "budget 1 -1".
    void add(const std::string& what, int a, int b = INT32_MIN, int c = INT32_MIN)
    {
        // Appended piece by piece: GCC 12 warns falsely about " " + std::to_string(...) (-Wrestrict).
        std::string line = what;
        line += ' ';
        line += std::to_string(a);
        for (const int value : {b, c}) {
            if (value == INT32_MIN)
                continue;
            line += ' ';
            line += std::to_string(value);
        }
        log.push_back(line);
    }
};

// Draws from a fixed list of numbers, so a test lays out exactly the puzzle it wants.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> values;
    int randomizeCalls = 0;
    int random(int range) override
    {
        if (values.empty())
            return 0;
        const int v = values.front();
        values.pop_front();
        // The remainder keeps a non-negative scripted number below range: 7 with range 5 gives 2.
        return v % range;
    }
    // Only counted; the list carries on, so one script spans the re-seed.
    void randomize() override { ++randomizeCalls; }
};
