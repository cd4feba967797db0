// The keyboard's frame on the web edition's board and the page's words for a screen reader.
#include "web/game/boardaccess.h"

#include "common/controltable.h"
#include "common/digitcells.h"
#include "web/game/boxes.h"
#include "web/game/browser.h"
#include "web/game/language.h"

namespace {

void attribute(val element, const char* name, const std::string& value)
{
    element.call<void>("setAttribute", std::string(name), value);
}

void noAttribute(val element, const char* name)
{
    element.call<void>("removeAttribute", std::string(name));
}

// This id is the only link from a hollow to its element: build gives it out, and frameChanged,
// tellAxis and nameHollows look it up again. The column comes first, so column 3, row 1 is
// "Label5-3-1".
std::string hollowId(Hollow h)
{
    return "Label5-" + std::to_string(h.column) + "-" + std::to_string(h.row);
}

// The board's keys by the browser's names: the arrows, Return and Space.
constexpr struct {
    const char* name;
    BoardKey key;
} boardKeys[] = {
    {"ArrowLeft", BoardKey::Left}, {"ArrowRight", BoardKey::Right}, {"ArrowUp", BoardKey::Up},
    {"ArrowDown", BoardKey::Down}, {"Enter", BoardKey::Return},     {" ", BoardKey::Space},
};

// Compares the whole name, case included; a name outside the table yields nullopt, which key()
// drops.
std::optional<BoardKey> boardKey(const std::string& name)
{
    for (const auto& k : boardKeys)
        if (name == k.name)
            return k.key;
    return std::nullopt;
}

} // namespace

// The callbacks capture `this`, so the object must stay where it was constructed for as long as
// the frame can call them.
BoardAccess::BoardAccess(Game& game, std::function<void(MouseButton)> release, std::function<bool()> keysAllowed)
    : game_(game), release_(std::move(release)),
      words_([](const char* scope, const char* german) { return translate(scope, german); }),
      frame_({.hoverHollow = [this](Hollow h) { game_.hoverHollow(h.column, h.row); },
              .release = [this](MouseButton button) { release_(button); },
              .keysAllowed = std::move(keysAllowed),
              .pointedHollow = [this]() -> std::optional<Hollow> {
                  // The game's hover position alone does not tell whether a pointer is there,
                  // since the frame sets it through hoverHollow as well; the flag decides.
                  if (!pointerOnBoard_)
                      return std::nullopt;
                  return Hollow{game_.state().HoverColumn, game_.state().HoverRow};
              },
              .changed = [this](const FrameChange& change) { frameChanged(change); }})
{
}

// Setting board_ here opens the guards of the methods that report the game's changes; until then
// they return at once. Controls fetched with at() must be in the map, or it throws.
void BoardAccess::build(val form, const std::map<std::string, val>& controls, int boardLeft, int boardTop)
{
    form_ = form;
    controls_ = controls;
    boardLeft_ = boardLeft;
    boardTop_ = boardTop;

    // The board: one control that takes the keys, a child for every hollow, the framed one active.
    board_ = controls_.at("Label5");
    // Without a tabindex the focus call in frameChanged could have no effect on an element that
    // takes no focus by itself.
    attribute(board_, "tabindex", "0");
    // The frame is the board's focus mark, as on the desktop; no ring of the browser's around it.
    board_["style"].set("outline", std::string("none"));
    attribute(board_, "role", "listbox");
    attribute(board_, "aria-label", words_.boardName());
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column) {
            val hollow = makeElement("div", hollowId({column, row}), board_);
            const FrameBox box = frameBox({column, row});
            placeAndSize(hollow, box.x, box.y, box.size, box.size);
            val style = hollow["style"];
            style.set("position", std::string("absolute"));
            // The pointer's events stay the board's own.
            style.set("pointerEvents", std::string("none"));
            attribute(hollow, "role", "option");
            attribute(hollow, "aria-selected", "false");
        }

    canvas_ = makeOverlayCanvas(form_);
    setShown(canvas_, false);

    // The counters keep their number as their label; their names come from here.
    names_ = makeElement("div", "", form_);
    setShown(names_, false);
    // aria-labelledby outranks aria-label, so the name holds although DigitDisplay::draw rewrites
    // the label with the number each time. The referenced span may be hidden and still gives the
    // name.
    const auto name = [&](const std::string& id, const std::string& text) {
        val span = makeElement("span", id + "-name", names_);
        setText(span, text);
        attribute(controls_.at(id), "aria-labelledby", id + "-name");
    };
    name("ledlabel1", words_.scoreName());
    name("ledlabel2", words_.livesName());
    for (int ball = 1; ball <= BallCount; ++ball)
        name(budgetDisplayName(ball), words_.budgetName(ball));

    live_ = makeElement("div", "reader-news", byId("game"));
    attribute(live_, "aria-live", "polite");
    readOnly(live_);

    // The pictures that only show, named by what they show.
    const auto alt = [&](const std::string& id, const std::string& text) {
        // A picture absent from the map is passed over here, unlike the controls fetched with
        // at().
        if (auto it = controls_.find(id); it != controls_.end())
            it->second.set("alt", text);
    };
    alt("Image1", words_.boardPictureName());
    alt("Image8", "Kugelwirr");
    alt("Image4", words_.mouseName());
    for (int i = 0; i < 8; ++i)
        alt(ReaderWords::LegendArrows[i], words_.legendArrowName(i));
    for (int ball = 1; ball <= BallCount; ++ball)
        alt("bb" + std::to_string(ball), words_.ballName(ball));
    alt("Image2", words_.statusName());
    alt("Image3", words_.previewName());
    attribute(controls_.at("Image2"), "role", "img");
    attribute(controls_.at("Image3"), "role", "img");
    // The starting values go straight into the descriptions and not through say(), so building the
    // page announces nothing.
    const GameState& state = game_.state();
    describeCounter("ledlabel1", std::to_string(state.Score));
    describeCounter("ledlabel2", std::to_string(state.Lives));
    for (int ball = 1; ball <= BallCount; ++ball)
        describeCounter(budgetDisplayName(ball), std::to_string(state.MoveBudget[ball]));
    boardChanged();
    previewChanged();
    // A count, not a flag, so that with one box over another the axis returns only when the last
    // has closed. It changes before draw and tellAxis because both ask axisShown, which gives
    // nothing while it is above zero; the ring itself stays.
    watchBoxes([this](bool open) {
        boxes_ += open ? 1 : -1;
        draw();
        tellAxis();
    });
}

// Read from the same table boardKey searches, so the page passes on just the keys that key()
// understands.
std::vector<std::string> BoardAccess::keyNames()
{
    std::vector<std::string> names;
    for (const auto& k : boardKeys)
        names.emplace_back(k.name);
    return names;
}

void BoardAccess::key(const std::string& name, bool modified, bool autoRepeat)
{
    if (const std::optional<BoardKey> k = boardKey(name))
        frame_.press(*k, modified, autoRepeat);
}

// The flag changes before the frame is hidden, so a question for the pointed hollow during hide()
// already gets the new answer. Moving over the rest of the window leaves the frame standing.
void BoardAccess::pointerMoved(bool overBoard)
{
    pointerOnBoard_ = overBoard;
    if (overBoard)
        frame_.hide();
}

// A finger leaves no pointer resting on the board, so the flag goes to false here, where
// pointerMoved(true) sets it.
void BoardAccess::touched()
{
    pointerOnBoard_ = false;
    frame_.hide();
}

// The frame learns the axis even while hidden. Clearing the axis returns false even with the frame
// shown, as nothing is drawn in the pointer's stead.
bool BoardAccess::setAxis(std::optional<CellAxis> axis)
{
    frame_.setAxis(axis);
    return frame_.shown() && axis;
}

void BoardAccess::frameChanged(const FrameChange& change)
{
    draw();
    // The hollow left behind forgets its axis, so that a reader that keeps what it heard does too.
    if (change.previous)
        attribute(byId(hollowId(*change.previous)), "aria-selected", "false");
    if (change.leftBehind)
        noAttribute(byId(hollowId(*change.leftBehind)), "aria-description");
    if (!frame_.shown()) {
        noAttribute(board_, "aria-activedescendant");
        return;
    }
    // The new hollow is marked and its axis described before aria-activedescendant points to it,
    // so a reader that reacts to that change finds the description complete.
    attribute(byId(hollowId(frame_.hollow())), "aria-selected", "true");
    tellAxis();
    attribute(board_, "aria-activedescendant", hollowId(frame_.hollow()));
    // The keys play the board wherever the focus was; a reader follows the focus there.
    if (!(document()["activeElement"] == board_)) {
        // Focusing an element normally scrolls it into view; a key press on the board must not
        // shift the page.
        val options = val::object();
        options.set("preventScroll", true);
        board_.call<void>("focus", options);
    }
}

void BoardAccess::tellAxis()
{
    if (!frame_.shown())
        return;
    val framed = byId(hollowId(frame_.hollow()));
    if (const std::optional<CellAxis> axis = axisShown())
        attribute(framed, "aria-description", words_.axisName(*axis));
    else
        noAttribute(framed, "aria-description");
}

void BoardAccess::draw()
{
    if (!frame_.shown()) {
        setShown(canvas_, false);
        return;
    }
    const FrameBox box = frameBox(frame_.hollow());
    const double s = box.size;
    // frameBox counts from the board's corner, while the canvas lies in the form, hence the
    // board's offset.
    place(canvas_, boardLeft_ + box.x, boardTop_ + box.y);
    canvas_["style"].set("width", std::to_string(box.size) + "px");
    canvas_["style"].set("height", std::to_string(box.size) + "px");
    val ctx = sharpCanvasContext(canvas_, s, form_);
    // A light line between two dark hairlines stands out on the wood, the balls and the shadows.
    const auto ring = [&](double inset, double radius, double width, const char* colour) {
        ctx.call<void>("beginPath");
        ctx.call<void>("roundRect", inset, inset, s - 2 * inset, s - 2 * inset, radius);
        ctx.set("lineWidth", width);
        ctx.set("strokeStyle", std::string(colour));
        ctx.call<void>("stroke");
    };
    // The inset is that of the stroke's middle: width 1 at 0.5 covers 0 to 1, width 2 at 2 covers
    // 1 to 3, width 1 at 3.5 covers 3 to 4. The three lines thus meet without a gap in a 4 pixel
    // border; changing one means shifting its neighbours.
    ring(0.5, 7, 1, "rgb(40,20,0)");
    ring(2, 6, 2, "rgb(255,246,190)");
    ring(3.5, 5, 1, "rgb(40,20,0)");
    if (const std::optional<CellAxis> axis = axisShown()) {
        // The origin moves to the middle of the box for the arrow only; restore() brings back the
        // corner.
        ctx.call<void>("save");
        ctx.call<void>("translate", s / 2, s / 2);
        drawSizingArrow(ctx, *axis, FrameArrowLength);
        ctx.call<void>("restore");
    }
    setShown(canvas_, true);
}

// Renames the whole board from the present state instead of tracking which hollows changed, so it
// needs the elements that build made.
void BoardAccess::nameHollows()
{
    const GameState& state = game_.state();
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            attribute(byId(hollowId({column, row})), "aria-label", words_.hollowName(state, {column, row}));
}

void BoardAccess::boardChanged()
{
    if (board_.isUndefined())
        return;
    nameHollows();
    for (int ball = 1; ball <= BallCount; ++ball)
        controls_.at("b" + std::to_string(ball)).set("alt", words_.ballPictureName(game_.state(), ball));
}

void BoardAccess::previewChanged()
{
    if (board_.isUndefined())
        return;
    nameHollows();
    const GameState& state = game_.state();
    for (int ball = 1; ball <= BallCount; ++ball)
        controls_.at("p" + std::to_string(ball)).set("alt", words_.pinName(state, ball));
    attribute(controls_.at("Image3"), "aria-description", words_.previewText(state));
}

// The 100 ms run from the latest message, not the first: texts at 0, 80 and 160 ms join as "a; b;
// c", while one at 300 ms stands alone.
void BoardAccess::say(const std::string& text)
{
    // What one command changed is spoken together; a later change replaces it.
    const double now = millisecondsNow();
    const std::string before = live_["textContent"].as<std::string>();
    setText(live_, now - lastSaid_ < 100 && !before.empty() ? before + "; " + text : text);
    lastSaid_ = now;
}

// The value sits in the description because the name is already taken by the aria-labelledby text.
void BoardAccess::describeCounter(const std::string& id, const std::string& text)
{
    attribute(controls_.at(id), "aria-description", text);
}

void BoardAccess::statusShown(StatusPicture picture)
{
    if (board_.isUndefined())
        return;
    const std::string text = words_.statusText(picture);
    attribute(controls_.at("Image2"), "aria-description", text);
    say(words_.statusName() + ": " + text);
}

// Balls count from 1, and a number outside 1 to BallCount is ignored. The value passes through
// digitMagnitude as in DigitDisplay::setValue, so the words match the digits.
void BoardAccess::budgetShown(int ball, int value)
{
    if (board_.isUndefined() || ball < 1 || ball > BallCount)
        return;
    const std::string number = std::to_string(digitMagnitude(value));
    describeCounter(budgetDisplayName(ball), number);
    say(words_.budgetName(ball) + ": " + number);
}

void BoardAccess::livesShown(int value)
{
    if (board_.isUndefined())
        return;
    const std::string number = std::to_string(digitMagnitude(value));
    describeCounter("ledlabel2", number);
    say(words_.livesName() + ": " + number);
}

// The sign comes from minus_ alone; score_ gives only the digits the counter shows.
std::string BoardAccess::scoreWords() const
{
    return std::to_string(ReaderWords::signedScore(digitMagnitude(score_), minus_));
}

void BoardAccess::scoreShown(int value)
{
    if (board_.isUndefined())
        return;
    // Kept so that minusShown can rebuild the description when only the sign changes.
    score_ = value;
    describeCounter("ledlabel1", scoreWords());
    say(words_.scoreName() + ": " + scoreWords());
}

// Updates the description without speaking; a repeated state changes nothing.
void BoardAccess::minusShown(bool visible)
{
    if (board_.isUndefined() || minus_ == visible)
        return;
    minus_ = visible;
    describeCounter("ledlabel1", scoreWords());
}
