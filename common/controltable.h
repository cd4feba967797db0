// The controls of the main window as data: what each one is, where it stands, what it shows and
// what the pointer's movement over it does, listed from the bottom of the stack to the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The client area of the main window, in pixels; the controls' places are relative to it.
inline constexpr int mainWindowClientWidth = 625;
inline constexpr int mainWindowClientHeight = 447;

// What a control does with the pointer's movement over it: nothing, the window's own movement
// handler (which shows the plain arrow), or the board.
enum class MouseRoute { Swallow, Form, Board };

enum class ControlKind { Picture, Label, Display, Panel, Overlay };

struct ControlRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ControlRect&, const ControlRect&) = default;
};

struct LabelLook {
    const char* text = "";  // UTF-8
    int pixelSize = 11;
    bool bold = false;
    bool italic = false;
    std::uint32_t colour = 0;  // 0xRRGGBB
    bool centred = false;
};

struct ControlEntry {
    const char* name;              // the layout name, also the objectName
    const char* parent;            // a panel's name, or nullptr for the client area
    ControlKind kind;
    ControlRect geometry;          // relative to the parent; a display takes only the position,
                                   // its size follows from its strip
    const char* picture = nullptr; // the embedded picture a picture control starts with
    bool transparent = false;      // leaves out the picture's bottom-left colour
    bool stretch = false;          // stretches the picture over the whole control
    bool visible = true;
    MouseRoute route = MouseRoute::Swallow;
    LabelLook label;               // for labels
    int length = 0;                // positions of a display
};

// Every control of the main window, in stacking order.
const std::vector<ControlEntry>& mainWindowControls();

// The name of the display that shows ball `ball`'s move budget: "ledlabel3" for ball 1 to
// "ledlabel7" for ball 5.
std::string budgetDisplayName(int ball);

// Where a target pin stands in the preview panel `Panel10` when its ball's target is hollow
// (column, row): its top-left corner. A column or row outside 0..4 gives 0.
struct ControlPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ControlPoint&, const ControlPoint&) = default;
};
ControlPoint pinCorner(int column, int row);
