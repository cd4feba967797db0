// The main window's control table.
#include "common/controltable.h"

// The mark the translation tools look for; the captions stay German here and the desktop looks
// them up under the scope "Form1".
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace {

using enum ControlKind;

// Builds the main window's control list on the first request and hands out that same list from
// then on. Small helpers fill one entry per kind of control, and buildTable pushes the entries in
// stacking order, so moving a line changes what covers what. The functions at the end work out a
// pin's corner and a budget display's name; that name has to match an entry of the list.
struct Point {
    int x;
    int y;
};

constexpr std::uint32_t white = 0xffffff;
constexpr std::uint32_t red = 0xff0000;

// A null `file` makes a picture that starts empty, as the balls do. Since the route defaults to
// Swallow, a picture over which the window's own movement handler should run has to pass Form.
ControlEntry picture(const char* name, const char* parent, ControlRect geometry, const char* file, bool transparent,
                    MouseRoute route = MouseRoute::Swallow)
{
    ControlEntry entry{};
    entry.name = name;
    entry.parent = parent;
    entry.kind = Picture;
    entry.geometry = geometry;
    entry.picture = file;
    entry.transparent = transparent;
    entry.route = route;
    return entry;
}

// Works on a copy, so it can wrap the result of another helper. The entry keeps its geometry and
// its place in the stack and differs only in starting invisible.
ControlEntry hidden(ControlEntry entry)
{
    entry.visible = false;
    return entry;
}

// The designated initializers have to follow the order in which ControlEntry declares its members;
// members left out take their defaults, so a label starts visible.
ControlEntry label(const char* name, const char* parent, ControlRect geometry, LabelLook look,
                  MouseRoute route = MouseRoute::Swallow)
{
    return {.name = name, .parent = parent, .kind = Label, .geometry = geometry, .route = route, .label = look};
}

// Width and height stay 0 because digitDisplaySize in common/digitcells.cpp derives the real size
// from the strip's cells. The route stays at Swallow.
ControlEntry display(const char* name, Point at, int length)
{
    ControlEntry entry{};
    entry.name = name;
    entry.parent = nullptr;
    entry.kind = Display;
    entry.geometry = {at.x, at.y, 0, 0};
    entry.length = length;
    return entry;
}

// A panel stands directly in the client area, and the entries inside it give its name as their
// parent and count their places from its corner. A 96 pixel picture at (4, 4) in a 104 pixel panel
// thus leaves a border of 4 on each side.
ControlEntry panel(const char* name, ControlRect geometry)
{
    ControlEntry entry{};
    entry.name = name;
    entry.parent = nullptr;
    entry.kind = Panel;
    entry.geometry = geometry;
    entry.route = MouseRoute::Form;
    return entry;
}

// Each panel is pushed before the entries that name it as parent, so one pass over the list meets
// a parent before its children. Keep that order when adding controls.
std::vector<ControlEntry> buildTable()
{
    constexpr MouseRoute form = MouseRoute::Form;
    std::vector<ControlEntry> t;
    // The board reaches the bottom edge of the client area: 69 + 378 = 447. Label5 further down
    // repeats this rectangle, so the two have to change together.
    t.push_back(picture("Image1", nullptr, {0, 69, 380, 378}, "board.bmp", false));
    t.push_back(display("ledlabel1", {443, 132}, 5));
    t.push_back(picture("bb2", nullptr, {431, 28, 50, 50}, "bb2.bmp", false));
    t.push_back(picture("bb3", nullptr, {479, 28, 50, 50}, "bb3.bmp", false));
    t.push_back(picture("bb4", nullptr, {527, 28, 50, 50}, "bb4.bmp", false));
    t.push_back(picture("bb5", nullptr, {575, 28, 50, 50}, "bb5.bmp", false));
    // The logo ends at y 74 and overlaps the board's top by 5 pixels. It comes later in the list
    // and so lies above the board, which shows through where the logo is transparent.
    t.push_back(picture("Image8", nullptr, {15, 0, 350, 74}, "logo.bmp", true, form));
    t.push_back(label("Label1", nullptr, {99, 56, 210, 13},
                      {.text = QT_TRANSLATE_NOOP("Form1", "Ein Logikspiel mit verborgenen Achsen"), .pixelSize = 11, .bold = true,
                       .colour = white, .centred = true},
                      form));
    t.push_back(label("Label2", nullptr, {471, 4, 42, 20}, {.text = QT_TRANSLATE_NOOP("Form1", "Züge"), .pixelSize = 16, .bold = true, .colour = white}));
    t.push_back(picture("bb1", nullptr, {383, 28, 50, 50}, "bb1.bmp", false));
    t.push_back(hidden(picture("igf", nullptr, {0, 0, 100, 100}, "igf.bmp", false)));
    t.push_back(hidden(picture("igg", nullptr, {0, 0, 100, 100}, "igg.bmp", false)));
    t.push_back(label("Label7", nullptr, {511, 172, 33, 13}, {.text = QT_TRANSLATE_NOOP("Form1", "Status:"), .colour = white}, form));
    t.push_back(hidden(picture("iggut", nullptr, {0, 0, 96, 96}, "iggut.bmp", false)));
    t.push_back(hidden(picture("Image5", nullptr, {0, 0, 154, 19}, "digits.bmp", false)));
    // The minus sign lies over the left end of ledlabel1, which starts at x 443. It is a control
    // of its own because the digit display shows a magnitude and leaves a sign blank.
    t.push_back(hidden(label("Label8", nullptr, {452, 133, 8, 24}, {.text = "-", .pixelSize = 19, .bold = true, .colour = red})));
    t.push_back(label("Label3", nullptr, {387, 140, 52, 16}, {.text = QT_TRANSLATE_NOOP("Form1", "Punkte:"), .pixelSize = 13, .bold = true, .colour = white}, form));
    t.push_back(label("Label4", nullptr, {535, 140, 48, 16}, {.text = QT_TRANSLATE_NOOP("Form1", "Leben:"), .pixelSize = 13, .bold = true, .colour = white}, form));
    t.push_back(label("Label6", nullptr, {399, 172, 43, 13}, {.text = QT_TRANSLATE_NOOP("Form1", "Aufgabe:"), .colour = white}, form));
    t.push_back(label("Label9", nullptr, {399, 300, 118, 13}, {.text = QT_TRANSLATE_NOOP("Form1", "Maustasten-Belegungen:"), .colour = white}, form));
    // The five budget displays stand 48 pixels apart, each 12 to the right of its ball's picture:
    // ledlabel3 at 395 belongs to bb1 at 383, ledlabel7 at 587 to bb5 at 575.
    t.push_back(display("ledlabel3", {395, 84}, 1));
    t.push_back(display("ledlabel4", {443, 84}, 1));
    t.push_back(display("ledlabel5", {491, 84}, 1));
    t.push_back(display("ledlabel6", {539, 84}, 1));
    t.push_back(display("ledlabel7", {587, 84}, 1));
    t.push_back(display("ledlabel2", {587, 132}, 1));
    // The balls stay empty until a puzzle places them.
    t.push_back(picture("b5", nullptr, {307, 80, 50, 50}, nullptr, true));
    t.push_back(picture("b4", nullptr, {235, 80, 50, 50}, nullptr, true));
    t.push_back(picture("b3", nullptr, {163, 80, 50, 50}, nullptr, true));
    t.push_back(picture("b2", nullptr, {83, 80, 50, 50}, nullptr, true));
    t.push_back(picture("b1", nullptr, {11, 80, 50, 50}, nullptr, true));
    // Pushed after the board and the balls, the overlay lies above them with the board's exact
    // rectangle. Movement there takes the Board route instead of being swallowed by a ball
    // picture.
    ControlEntry board{};
    board.name = "Label5";
    board.parent = nullptr;
    board.kind = Overlay;
    board.geometry = {0, 69, 380, 378};
    board.route = MouseRoute::Board;
    t.push_back(board);

    t.push_back(panel("Panel10", {399, 188, 104, 104}));
    ControlEntry preview = picture("Image3", "Panel10", {4, 4, 96, 96}, "preview.bmp", false, form);
    preview.stretch = true;
    t.push_back(preview);
    // The pins follow Image3 so that they lie above the preview. pinCorner gives the corner that
    // belongs to a target; the places here are just the initial ones.
    t.push_back(hidden(picture("p1", "Panel10", {8, 8, 15, 15}, "p1.bmp", true)));
    t.push_back(hidden(picture("p2", "Panel10", {32, 8, 15, 15}, "p2.bmp", true)));
    t.push_back(hidden(picture("p3", "Panel10", {48, 8, 15, 15}, "p3.bmp", true)));
    t.push_back(hidden(picture("p5", "Panel10", {64, 8, 15, 15}, "p5.bmp", true)));
    t.push_back(hidden(picture("p4", "Panel10", {80, 8, 15, 15}, "p4.bmp", true)));
    t.push_back(panel("Panel9", {511, 188, 104, 104}));
    t.push_back(picture("Image2", "Panel9", {4, 4, 96, 96}, nullptr, false, form));
    t.push_back(panel("Panel2", {399, 316, 216, 129}));
    t.push_back(label("Label10", "Panel2", {8, 8, 33, 13}, {.text = QT_TRANSLATE_NOOP("Form1", "links"), .bold = true, .italic = true, .colour = red}, form));
    t.push_back(label("Label11", "Panel2", {168, 8, 42, 13}, {.text = QT_TRANSLATE_NOOP("Form1", "rechts"), .bold = true, .italic = true, .colour = red}, form));
    t.push_back(picture("Image4", "Panel2", {75, 6, 62, 115}, "mouse.bmp", true, form));
    t.push_back(picture("ho", "Panel2", {53, 16, 20, 20}, "ho.bmp", true, form));
    t.push_back(picture("lr", "Panel2", {53, 40, 20, 20}, "lr.bmp", true, form));
    t.push_back(picture("lh", "Panel2", {53, 64, 20, 20}, "lh.bmp", true, form));
    t.push_back(picture("l", "Panel2", {53, 88, 20, 20}, "l.bmp", true, form));
    t.push_back(picture("ru", "Panel2", {141, 16, 20, 20}, "ru.bmp", true, form));
    t.push_back(picture("rr", "Panel2", {141, 40, 20, 20}, "rr.bmp", true, form));
    t.push_back(picture("r", "Panel2", {141, 64, 20, 20}, "r.bmp", true, form));
    t.push_back(picture("rh", "Panel2", {141, 88, 20, 20}, "rh.bmp", true, form));
    return t;
}

} // namespace

const std::vector<ControlEntry>& mainWindowControls()
{
    // Built once, even when several threads ask at the same time, and kept until the program ends,
    // so references to the entries stay valid. Their texts and names point to string literals.
    static const std::vector<ControlEntry> table = buildTable();
    return table;
}

ControlPoint pinCorner(int column, int row)
{
    // The stretched preview's hollows are not evenly spaced.
    constexpr int byColumn[5] = {8, 26, 44, 63, 82};
    // Columns and rows differ in the middle, so the two tables can't be merged: hollow (2, 3)
    // gives (44, 62), while (3, 2) gives (63, 43). Each coordinate is checked by itself, so (5, 1)
    // gives (0, 26).
    constexpr int byRow[5] = {8, 26, 43, 62, 82};
    return {column >= 0 && column < 5 ? byColumn[column] : 0, row >= 0 && row < 5 ? byRow[row] : 0};
}

std::string budgetDisplayName(int ball)
{
    // `ball` has to be 1 to 5. Ball 0 would name ledlabel2, the display beside "Leben:".
    return "ledlabel" + std::to_string(ball + 2);
}
