// What the rules tell the window: what to show and play, what to ask and how to wait. The
// window never reports back what it shows; the rules keep their own record.
#pragma once

#include <string>

enum class PointerShape { Default, HourGlass, SizeNS, SizeWE, SizeNESW, SizeNWSE };

enum class StatusPicture { Cross, Tick, Good };

// The sound names the game passes; the player matches them without regard to letter case.
namespace Sound {
inline constexpr const char* Invalid = "invalid";
inline constexpr const char* Move = "move";
inline constexpr const char* Victory = "Victory";
inline constexpr const char* Points = "points";
inline constexpr const char* LooseGame = "loosegame";
} // namespace Sound

class GameView {
public:
    virtual ~GameView() = default;

    // Pictures on the board and the preview.
    virtual void setball(int ball, int column, int row) = 0;
    virtual void setpuzzle(int ball, int column, int row) = 0;
    virtual void showStatus(StatusPicture picture) = 0;

    // Counters. The score display shows the magnitude; the minus sign is its own label.
    virtual void showBudget(int ball, int value) = 0;
    virtual void showLives(int value) = 0;
    virtual void showScore(int value) = 0;
    virtual void showMinus(bool visible) = 0;
    // Draw the score and one ball's budget display now, not at the next paint.
    virtual void repaintScoreAndBudget(int ball) = 0;
    virtual void repaintWindow() = 0;

    // The undo command's enabled state.
    virtual void setUndoEnabled(bool enabled) = 0;

    // The application-wide pointer shape; over the board it shows the hovered hollow's axis.
    virtual void setPointer(PointerShape shape) = 0;

    virtual void playwave(const std::string& name) = 0;
    // Texts are UTF-8. confirm asks with "&Ja"/"&Nein" and is true for "&Ja".
    virtual bool confirm(const std::string& text) = 0;
    virtual void inform(const std::string& text) = 0;
    // Waits while the window goes on handling its events.
    virtual void pause(int ms) = 0;
    virtual void enterhighscore(int points) = 0;
};
