// The keyboard's frame on the board: its moves, its edges and the buttons it stands in for.
#include "shell/keyboardframe.h"

#include <algorithm>
#include <utility>

KeyboardFrame::KeyboardFrame(Handlers handlers) : handlers_(std::move(handlers)) {}

void KeyboardFrame::tell(std::optional<Hollow> previous, std::optional<Hollow> toldBefore)
{
    FrameChange change{previous, std::nullopt};
    // The axis a reader heard stays in its memory until the hollow says it is gone.
    if (toldBefore && toldBefore != toldHollow())
        change.leftBehind = toldBefore;
    if (handlers_.changed)
        handlers_.changed(change);
}

void KeyboardFrame::hide()
{
    if (!shown_)
        return;
    const std::optional<Hollow> told = toldHollow();
    shown_ = false;
    axis_.reset();
    tell(hollow_, told);
}

void KeyboardFrame::setAxis(std::optional<CellAxis> axis)
{
    if (axis_ == axis)
        return;
    const std::optional<Hollow> told = toldHollow();
    axis_ = axis;
    if (shown_ && !moving_)
        tell(hollow_, told);
}

void KeyboardFrame::moveTo(Hollow hollow)
{
    const std::optional<Hollow> previous = shown_ ? std::optional<Hollow>(hollow_) : std::nullopt;
    const std::optional<Hollow> told = toldHollow();
    hollow_ = hollow;
    shown_ = true;
    // The game now hovers the framed hollow; its hint comes back through setAxis.
    moving_ = true;
    handlers_.hoverHollow(hollow_);
    moving_ = false;
    tell(previous, told);
}

bool KeyboardFrame::press(BoardKey key, bool modified, bool autoRepeat)
{
    if (modified)
        return false;
    int dc = 0;
    int dr = 0;
    std::optional<MouseButton> button;
    switch (key) {
    case BoardKey::Left: dc = -1; break;
    case BoardKey::Right: dc = 1; break;
    case BoardKey::Up: dr = -1; break;
    case BoardKey::Down: dr = 1; break;
    case BoardKey::Return: button = MouseButton::Left; break;
    case BoardKey::Space: button = MouseButton::Right; break;
    }
    if (!handlers_.keysAllowed())
        return true;
    if (button) {
        // A held key would otherwise go on moving the ball, which a held mouse button never does.
        if (shown_ && !autoRepeat)
            handlers_.release(*button);
        return true;
    }
    if (!shown_) {
        // The first arrow shows the frame where the player is pointing, else in the middle.
        moveTo(handlers_.pointedHollow ? handlers_.pointedHollow().value_or(Hollow{2, 2}) : Hollow{2, 2});
        return true;
    }
    moveTo({std::clamp(hollow_.column + dc, 0, BoardSize - 1), std::clamp(hollow_.row + dr, 0, BoardSize - 1)});
    return true;
}
