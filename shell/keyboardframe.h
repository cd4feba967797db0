// Keyboard play on the board, without a toolkit: which hollow the frame stands on, how the arrow
// keys move it, Return and Space as the left and right button's release there, and the mouse that
// hides it. A front end turns its keys into BoardKey, draws the frame and the axis in it, and
// tells its screen reader what changed.
#pragma once

#include <functional>
#include <optional>

#include "engine/axis.h"
#include "engine/boardpixels.h"

enum class BoardKey { Left, Right, Up, Down, Return, Space };

// What one change of the frame did. A front end repaints `previous` and the framed hollow, and
// tells its screen reader that `leftBehind` no longer tells its axis.
struct FrameChange {
    std::optional<Hollow> previous;   // the hollow framed before, nothing when the frame was hidden
    std::optional<Hollow> leftBehind; // the hollow whose axis was told and is no longer
};

class KeyboardFrame {
public:
    struct Handlers {
        std::function<void(Hollow hollow)> hoverHollow;       // makes the hollow the hovered one
        std::function<void(MouseButton button)> release;      // the board's release handler
        std::function<bool()> keysAllowed;                    // false while a box is open or the game is busy
        std::function<std::optional<Hollow>()> pointedHollow; // the hollow under the pointer, if any
        std::function<void(const FrameChange& change)> changed;
    };

    explicit KeyboardFrame(Handlers handlers);

    bool shown() const { return shown_; }
    Hollow hollow() const { return hollow_; }
    // The axis drawn over the framed hollow: none when the frame is hidden or the hint was wiped.
    std::optional<CellAxis> axisShown() const { return shown_ ? axis_ : std::nullopt; }
    // The hollow whose axis a screen reader may read now: the framed one while its axis shows.
    std::optional<Hollow> toldHollow() const
    {
        return axisShown() ? std::optional<Hollow>(hollow_) : std::nullopt;
    }

    // A key pressed on the window. True when it is the board's key: the front end passes it on to
    // nothing else. A key with a modifier (Shift, Ctrl, Alt; not the keypad's) is not the board's.
    bool press(BoardKey key, bool modified, bool autoRepeat);

    // The pointer moved over the board: the frame goes, mouse play goes on.
    void hide();
    // The game's hint for the hovered hollow changed; while the frame is shown it is drawn there
    // instead of by the pointer. Nothing wipes it but the game, and only a key brings it back.
    void setAxis(std::optional<CellAxis> axis);

private:
    void moveTo(Hollow hollow);
    void tell(std::optional<Hollow> previous, std::optional<Hollow> toldBefore);

    Handlers handlers_;
    bool shown_ = false;
    bool moving_ = false; // one announcement for a move, not one more for its new axis
    Hollow hollow_{2, 2};
    std::optional<CellAxis> axis_;
};

// Where the frame and its arrow go, in board pixels: a square of FrameSize around the bowl of
// hollow (column, row). The bowls are about 65 pixels across at a pitch of 72; a 68-pixel frame
// rings a bowl and leaves flat wood between two neighbouring frames.
struct FrameBox {
    int x = 0;
    int y = 0;
    int size = 0;
    friend bool operator==(const FrameBox&, const FrameBox&) = default;
};
inline constexpr int FrameSize = 68;
// The sizing arrow in the frame, about as long as the pointer's.
inline constexpr double FrameArrowLength = 32;

constexpr FrameBox frameBox(Hollow hollow)
{
    // A ball's disc is centred at (24, 24) of its picture, over the bowl's centre.
    const BoardPixel corner = ballCorner(hollow.column, hollow.row);
    return {corner.x + 24 - FrameSize / 2, corner.y + 24 - FrameSize / 2, FrameSize};
}
