// The keyboard frame's model: its moves and edges, the buttons it stands in for, and which hollow
// a screen reader must be told to forget.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/axis.h"
#include "shell/keyboardframe.h"

namespace {

std::string text(std::optional<Hollow> h)
{
    return h ? std::to_string(h->column) + "," + std::to_string(h->row) : "-";
}

// A front end and game that record what the frame asks of them. Hovering a hollow hands its
// fixed axis back as the game's hint does.
struct Recorder {
    std::vector<std::string> calls;
    bool allowed = true;
    std::optional<Hollow> pointed;
    KeyboardFrame frame{{.hoverHollow =
                             [this](Hollow h) {
                                 calls.push_back("hover " + text(h));
                                 frame.setAxis(cellAxis(h.column, h.row));
                             },
                         .release = [this](MouseButton b) { calls.push_back(b == MouseButton::Left ? "left" : "right"); },
                         .keysAllowed = [this] { return allowed; },
                         .pointedHollow = [this] { return pointed; },
                         .changed =
                             [this](const FrameChange& c) {
                                 calls.push_back("changed " + text(c.previous) + " gone " + text(c.leftBehind));
                             }}};
};

} // namespace

// Catches arrows that move the frame the wrong way or off the board, and a first arrow that moves
// instead of showing the frame where the player points (or in the middle).
TEST(KeyboardFrame, ArrowsMoveTheFrameAndStopAtTheEdges)
{
    struct Case {
        std::optional<Hollow> pointed;
        std::vector<BoardKey> keys;
        Hollow expected;
    };
    using K = BoardKey;
    const Case cases[] = {
        {std::nullopt, {K::Left}, {2, 2}},
        {Hollow{4, 0}, {K::Down}, {4, 0}},
        {std::nullopt, {K::Left, K::Left, K::Left, K::Left}, {0, 2}},
        {std::nullopt, {K::Up, K::Up, K::Up, K::Up, K::Right, K::Right, K::Right, K::Right}, {4, 0}},
        {Hollow{1, 3}, {K::Up, K::Down, K::Down, K::Down, K::Left, K::Left, K::Left}, {0, 4}},
    };
    for (const Case& c : cases) {
        Recorder r;
        r.pointed = c.pointed;
        EXPECT_FALSE(r.frame.shown());
        for (BoardKey k : c.keys)
            EXPECT_TRUE(r.frame.press(k, false, false));
        EXPECT_TRUE(r.frame.shown());
        EXPECT_EQ(text(r.frame.hollow()), text(c.expected));
        EXPECT_EQ(r.frame.axisShown(), cellAxis(c.expected.column, c.expected.row));
    }
}

// Catches Return and Space that release the wrong button, release before the frame shows, repeat
// with a held key, act while a box is open, or swallow a key with a modifier.
TEST(KeyboardFrame, ReturnAndSpaceAreTheButtonsReleases)
{
    Recorder r;
    EXPECT_TRUE(r.frame.press(BoardKey::Return, false, false));
    EXPECT_TRUE(r.calls.empty()) << "no frame yet";
    r.frame.press(BoardKey::Up, false, false);
    r.calls.clear();
    r.frame.press(BoardKey::Return, false, false);
    r.frame.press(BoardKey::Space, false, false);
    r.frame.press(BoardKey::Space, false, true);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"left", "right"}));

    r.calls.clear();
    EXPECT_FALSE(r.frame.press(BoardKey::Left, true, false));
    EXPECT_FALSE(r.frame.press(BoardKey::Return, true, false));
    r.allowed = false;
    EXPECT_TRUE(r.frame.press(BoardKey::Left, false, false)) << "still the board's key, held back";
    EXPECT_TRUE(r.frame.press(BoardKey::Return, false, false));
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(text(r.frame.hollow()), "2,2");
}

// Catches a hollow that keeps its axis in a reader's memory: the frame moving on, the mouse
// hiding it and the game wiping the hint each name the hollow left behind, once per change.
TEST(KeyboardFrame, TheHollowLeftBehindIsNamed)
{
    Recorder r;
    r.frame.press(BoardKey::Up, false, false);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hover 2,2", "changed - gone -"}));
    r.calls.clear();
    r.frame.press(BoardKey::Right, false, false);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hover 3,2", "changed 2,2 gone 2,2"}));
    r.calls.clear();
    r.frame.press(BoardKey::Right, false, false);
    r.frame.press(BoardKey::Right, false, false); // at the edge: stays, still tells its axis
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hover 4,2", "changed 3,2 gone 3,2", "hover 4,2", "changed 4,2 gone -"}));

    r.calls.clear();
    r.frame.setAxis(std::nullopt); // the game wipes the hint
    EXPECT_EQ(r.calls, (std::vector<std::string>{"changed 4,2 gone 4,2"}));
    EXPECT_EQ(r.frame.toldHollow(), std::nullopt);
    r.calls.clear();
    r.frame.press(BoardKey::Left, false, false);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"hover 3,2", "changed 4,2 gone -"})) << "the hollow left told nothing";
    r.calls.clear();
    r.frame.hide();
    r.frame.hide();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"changed 3,2 gone 3,2"}));
    EXPECT_FALSE(r.frame.axisShown());
    r.calls.clear();
    r.frame.setAxis(CellAxis::Vertical); // the mouse hovers on: drawn by the pointer, not the frame
    EXPECT_TRUE(r.calls.empty());
    EXPECT_FALSE(r.frame.axisShown());
}

// Catches a frame drawn off its bowl: centred on the ball's disc, with flat wood between two frames.
TEST(KeyboardFrame, TheFrameRingsTheBowl)
{
    EXPECT_EQ(frameBox({0, 0}), (FrameBox{12, 11, 68}));
    EXPECT_EQ(frameBox({4, 4}), (FrameBox{300, 299, 68}));
    EXPECT_LT(frameBox({0, 0}).x + FrameSize, frameBox({1, 0}).x);
}
