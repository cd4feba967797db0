// The main window of the web edition.
#include "web/game/form.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "common/sizingarrow.h"
#include "common/touchslide.h"
#include "engine/boardpixels.h"
#include "web/game/boxes.h"
#include "web/game/browser.h"
#include "web/game/controls.h"
#include "web/game/highscore.h"
#include "web/game/language.h"

namespace {

struct MenuEntry {
    const char* menu;    // a menu's name starts a new menu
    const char* caption; // nullptr: a separator
    const char* name;
    const char* shortcut;
};

// The menu bar of the desktop, with the platform's key names; captions and key names are
// translated where the menu is built.
constexpr MenuEntry menuEntries[] = {
    {"Spiel1", QT_TRANSLATE_NOOP("TForm1", "&Spiel"), nullptr, nullptr},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "&Neu"), "Neu1", ""},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "&Highscore anzeigen"), "Highscoreanzeigen1", ""},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "&Neues Rätsel"), "NeuesRtsel1", ""},
    {nullptr, nullptr, "N1", nullptr},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "Highscore &speichern…"), "Highscorespeichern1", ""},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "Highscore &laden…"), "Highscoreladen1", ""},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "&Beenden"), "Beenden1", ""},
    {"Optionen1", QT_TRANSLATE_NOOP("TForm1", "&Optionen"), nullptr, nullptr},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "Soundeffekte"), "Soundeffekte1", ""},
    {nullptr, nullptr, "bungsmodus1", nullptr},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "Zug &zurücknehmen"), "mnbc", QT_TRANSLATE_NOOP("TForm1", "Strg+Z")},
    {"Hilfe1", QT_TRANSLATE_NOOP("TForm1", "&Hilfe"), nullptr, nullptr},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "&Hilfe"), "Hilfe2", "F1"},
    {nullptr, nullptr, "N3", nullptr},
    {nullptr, QT_TRANSLATE_NOOP("TForm1", "&Programminfo"), "ber1", "F2"},
};

const char* cursorName(PointerShape shape)
{
    switch (shape) {
    case PointerShape::SizeNS:
        return "ns-resize";
    case PointerShape::SizeWE:
        return "ew-resize";
    case PointerShape::SizeNESW:
        return "nesw-resize";
    case PointerShape::SizeNWSE:
        return "nwse-resize";
    case PointerShape::HourGlass:
        return "wait";
    case PointerShape::Default:
        break;
    }
    return "";
}

// The finger covers the hollow it rests on, so its arrow spans nearly the whole hollow, longer
// than the pointer's, for the heads to show beside the fingertip.
constexpr double TouchArrowLength = 60;

std::string budgetDisplayName(int ball)
{
    return "ledlabel" + std::to_string(ball + 2);
}

// The one main window, for what the page reports outside any of its handlers.
TForm1* mainWindow = nullptr;

} // namespace

TForm1::TForm1(RandomSource& random) : random_(random), game_(*this, random)
{
    // The rules' boxes speak the language of the rest of the page.
    game_.setTranslator([](const char* german) { return translate(GameText::Scope, german); });
}

void TForm1::buildControls()
{
    form_ = byId("Form1");
    for (const ControlEntry& c : mainWindowControls()) {
        const val parent = c.parent ? controls_.at(c.parent) : form_;
        const ControlRect& r = c.geometry;
        val element = val::undefined();
        switch (c.kind) {
        case ControlKind::Picture:
            element = makeElement("img", c.name, parent);
            element.set("alt", std::string(""));
            element.set("draggable", false);
            placeAndSize(element, r.x, r.y, r.width, r.height);
            if (c.picture)
                showPicture(element, c.picture, c.transparent, c.stretch ? r.width : 0, c.stretch ? r.height : 0);
            if (c.stretch)
                element.call<void>("setAttribute", std::string("data-stretch"), std::string("1"));
            break;
        case ControlKind::Label: {
            element = makeElement("div", c.name, parent);
            placeAndSize(element, r.x, r.y, r.width, r.height);
            setText(element, translate("Form1", c.label.text));
            val style = element["style"];
            style.set("fontSize", std::to_string(c.label.pixelSize) + "px");
            style.set("lineHeight", std::to_string(c.label.pixelSize + 2) + "px");
            style.set("fontWeight", std::string(c.label.bold ? "bold" : "normal"));
            style.set("fontStyle", std::string(c.label.italic ? "italic" : "normal"));
            style.set("color", cssColour(c.label.colour));
            style.set("textAlign", std::string(c.label.centred ? "center" : "left"));
            element.set("className", std::string("label"));
            break;
        }
        case ControlKind::Display:
            displays_.emplace(c.name, DigitDisplay(c.name, parent, r.x, r.y, c.length));
            element = byId(c.name);
            break;
        case ControlKind::Panel:
            element = makeElement("div", c.name, parent);
            element.set("className", std::string("panel"));
            placeAndSize(element, r.x, r.y, r.width, r.height);
            frames_.push_back({makeCanvas("", element, 0, 0, r.width, r.height), r.width, r.height});
            drawFrame(frames_.back().canvas, r.width, r.height);
            break;
        case ControlKind::Overlay:
            element = makeElement("div", c.name, parent);
            placeAndSize(element, r.x, r.y, r.width, r.height);
            boardLeft_ = r.x;
            boardTop_ = r.y;
            break;
        }
        if (!c.visible)
            setShown(element, false);
        controls_.emplace(c.name, element);
    }
    // Above every control, taking no input and telling nothing to a screen reader.
    touchAxis_ = makeElement("canvas", "", form_);
    touchAxis_.set("className", std::string("finger"));
    touchAxis_.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    placeAndSize(touchAxis_, 0, 0, HollowPitch, HollowPitch);
    setShown(touchAxis_, false);
}

void TForm1::buildMenu()
{
    val bar = byId("menubar");
    val items = val::undefined();
    for (const MenuEntry& entry : menuEntries) {
        if (entry.menu) {
            val menu = makeElement("div", entry.menu, bar);
            menu.set("className", std::string("menu"));
            val title = makeElement("button", "", menu);
            title.set("className", std::string("title"));
            title.set("type", std::string("button"));
            appendAccelerated(title, translate("TForm1", entry.caption));
            items = makeElement("div", "", menu);
            items.set("className", std::string("items"));
            items.call<void>("setAttribute", std::string("role"), std::string("menu"));
            continue;
        }
        val item = makeElement("div", entry.name, items);
        if (!entry.caption) {
            item.set("className", std::string("separator"));
            item.call<void>("setAttribute", std::string("role"), std::string("separator"));
            continue;
        }
        item.set("className", std::string("item"));
        val caption = makeElement("span", "", item);
        caption.set("className", std::string("text"));
        appendAccelerated(caption, translate("TForm1", entry.caption));
        val shortcut = makeElement("span", "", item);
        shortcut.set("className", std::string("shortcut"));
        setText(shortcut, translate("TForm1", entry.shortcut));
        item.call<void>("setAttribute", std::string("role"), std::string("menuitem"));
    }
    val sound = byId("Soundeffekte1");
    sound.call<void>("setAttribute", std::string("role"), std::string("menuitemcheckbox"));
    sound.call<void>("setAttribute", std::string("aria-checked"), std::string("true"));
    setUndoEnabled(false);
}

void TForm1::run()
{
    choosePageLanguage();
    showPageTexts();
    // The displays take their size from the strip's cells, so the strip comes first.
    loadDigitStrip();
    buildControls();
    buildMenu();
    mainWindow = this;
    onPixelRatioChange([] { mainWindow->redrawAtPixelRatio(); });
    listenToPage();
    document()["body"]["classList"].call<void>("add", std::string("ready"));
    // The window shows before the start-up steps, which may wait for the browser's storage.
    nextFrame();
    FormCreate();
    // The first activation shows the program information once.
    programInfoBox();
    while (!ended_) {
        dispatch(nextEvent(-1));
        tellGameRunning();
    }
}

// Leaving the page asks first while a game runs, as closing the window does on the desktop.
void TForm1::tellGameRunning()
{
    val::module_property("kw").set("gameRunning", !ended_ && game_.state().GameActive);
}

// Every canvas again at the screen's new resolution; the pictures pick their set by themselves.
void TForm1::redrawAtPixelRatio()
{
    for (const Frame& frame : frames_) {
        fitCanvas(frame.canvas, frame.width, frame.height);
        drawFrame(frame.canvas, frame.width, frame.height);
    }
    for (const auto& [name, display] : displays_)
        display.redraw();
    if (touching_ && touchPlay_)
        showTouchAxis(axisOf(game_.pointer()));
}

// The page's own texts around the game, German in the page itself for a browser without the game.
void TForm1::showPageTexts()
{
    setText(byId("ended-text"), translate("Page", "Kugelwirr wurde beendet."));
    setText(byId("restart"), translate("Page", "Kugelwirr neu starten"));
}

void TForm1::FormCreate()
{
    initHighscore();
    random_.randomize();
}

void TForm1::dispatch(const PageEvent& event)
{
    switch (event.kind) {
    case PageEvent::Kind::Move:
        // The page forwards only the mouse's moves: the mouse plays again.
        touchPlay_ = false;
        switch (routeOf(event.control)) {
        case MouseRoute::Board:
            game_.hover(event.x - boardLeft_, event.y - boardTop_);
            break;
        case MouseRoute::Form:
            game_.pointerReset();
            break;
        case MouseRoute::Swallow:
            break;
        }
        break;
    case PageEvent::Kind::Release:
        if (routeOf(event.control) == MouseRoute::Board)
            Label5MouseUp(event.button == 0 ? MouseButton::Left
                          : event.button == 2 ? MouseButton::Right
                                              : MouseButton::Middle);
        break;
    case PageEvent::Kind::Key:
        if (event.text == "Ctrl+Z")
            command("mnbc");
        else if (event.text == "F1")
            command("Hilfe2");
        else if (event.text == "F2")
            command("ber1");
        break;
    case PageEvent::Kind::Command:
        command(event.text);
        break;
    case PageEvent::Kind::Touch:
        touch(event);
        break;
    case PageEvent::Kind::File:
        loadHighscoreFile(event.text, event.bytes);
        break;
    case PageEvent::Kind::Answer:
    case PageEvent::Kind::Timeout:
        break;
    }
}

void TForm1::command(const std::string& item)
{
    if (item == "Neu1") {
        runCommand(&Game::newGame);
    } else if (item == "Highscoreanzeigen1") {
        showHighscoreTable();
    } else if (item == "NeuesRtsel1") {
        runCommand(&Game::newPuzzleCommand);
    } else if (item == "Highscorespeichern1") {
        saveHighscoreFile();
    } else if (item == "Highscoreladen1") {
        chooseHighscoreFile();
    } else if (item == "Beenden1") {
        Beenden1Click();
    } else if (item == "Soundeffekte1") {
        soundOn_ = !soundOn_;
        byId("Soundeffekte1").call<void>("setAttribute", std::string("aria-checked"),
                                         std::string(soundOn_ ? "true" : "false"));
    } else if (item == "mnbc") {
        // The shortcut of a disabled item does nothing.
        if (undoEnabled_)
            runCommand(&Game::undo);
    } else if (item == "Hilfe2") {
        openHelpPage();
    } else if (item == "ber1") {
        programInfoBox();
    }
}

void TForm1::runCommand(void (Game::*step)())
{
    try {
        (game_.*step)();
    } catch (const std::exception& error) {
        errorBox(error.what());
    }
}

void TForm1::Label5MouseUp(MouseButton button)
{
    try {
        game_.release(button);
    } catch (const std::exception& error) {
        errorBox(error.what());
    }
    if (closePending_ && !game_.busy()) {
        closePending_ = false;
        Beenden1Click();
    }
}

void TForm1::touch(const PageEvent& event)
{
    if (event.text == "start") {
        // During the count-up nothing on the board answers a finger.
        if (routeOf(event.control) != MouseRoute::Board || game_.busy() || touching_)
            return;
        touchPlay_ = true;
        touching_ = true;
        touchX_ = event.x;
        touchY_ = event.y;
        form_["style"].set("cursor", std::string(""));
        // The touched hollow is hovered as the pointer would hover it there; its hint comes back
        // through setPointer and is drawn under the finger.
        game_.hover(event.x - boardLeft_, event.y - boardTop_);
        return;
    }
    if (!touching_)
        return;
    touching_ = false;
    showTouchAxis(std::nullopt);
    std::optional<MouseButton> button;
    if (event.text == "end")
        if (const std::optional<CellAxis> axis = axisOf(game_.pointer()))
            button = slideButton(*axis, event.x - touchX_, event.y - touchY_);
    // A slide along the axis is the release of its button over the touched hollow.
    if (button)
        Label5MouseUp(*button);
    // No hint outlives the finger.
    if (!game_.busy())
        game_.pointerReset();
}

void TForm1::showTouchAxis(std::optional<CellAxis> axis)
{
    if (!axis) {
        setShown(touchAxis_, false);
        return;
    }
    const GameState& state = game_.state();
    const Corner corner = ballCornerInWindow(state.HoverColumn, state.HoverRow);
    // A ball's disc is centred at (24, 24) of its picture, over the bowl's centre.
    place(touchAxis_, corner.x + 24 - HollowPitch / 2, corner.y + 24 - HollowPitch / 2);
    // Drawn at the screen's own resolution, also where the page is shown scaled down.
    const double scale = form_.call<val>("getBoundingClientRect")["width"].as<double>() / form_["offsetWidth"].as<double>();
    const double k = pixelRatio() * scale;
    const int side = static_cast<int>(HollowPitch * k + 0.5);
    touchAxis_.set("width", side);
    touchAxis_.set("height", side);
    val ctx = touchAxis_.call<val>("getContext", std::string("2d"));
    ctx.call<void>("setTransform", k, 0, 0, k, 0, 0);
    ctx.call<void>("clearRect", 0, 0, HollowPitch, HollowPitch);
    ctx.call<void>("translate", HollowPitch / 2.0, HollowPitch / 2.0);
    ctx.call<void>("beginPath");
    const auto outline = sizingArrowOutline(*axis, TouchArrowLength);
    ctx.call<void>("moveTo", outline[0].x, outline[0].y);
    for (std::size_t i = 1; i < outline.size(); ++i)
        ctx.call<void>("lineTo", outline[i].x, outline[i].y);
    ctx.call<void>("closePath");
    // Black with a white rim like the pointer's.
    ctx.set("fillStyle", std::string("#000"));
    ctx.call<void>("fill");
    ctx.set("lineWidth", 2);
    ctx.set("lineJoin", std::string("miter"));
    ctx.set("strokeStyle", std::string("#fff"));
    ctx.call<void>("stroke");
    setShown(touchAxis_, true);
}

void TForm1::Beenden1Click()
{
    // A close during the count-up waits for its end, so the sequence is never cut in half.
    if (game_.busy()) {
        closePending_ = true;
        return;
    }
    game_.pointerReset();
    if (confirm(translate("TForm1", "Programm beenden?")))
        end();
}

void TForm1::end()
{
    ended_ = true;
    tellGameRunning();
    closeHelpPage();
    val kw = val::module_property("kw");
    kw.call<void>("stopSound");
    setShown(byId("game"), false);
    setShown(byId("ended"), true);
}

void TForm1::setball(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    const Corner at = ballCornerInWindow(column, row);
    val b = controls_.at("b" + std::to_string(ball));
    place(b, at.x, at.y);
    // Each ball shows its sample's picture, without the black around it.
    showPicture(b, controlNamed("bb" + std::to_string(ball))->picture, true);
}

void TForm1::setpuzzle(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    const ControlPoint at = pinCorner(column, row);
    val p = controls_.at("p" + std::to_string(ball));
    place(p, at.x, at.y);
    setShown(p, true);
}

void TForm1::showStatus(StatusPicture picture)
{
    const char* source = picture == StatusPicture::Cross ? "igf" : picture == StatusPicture::Tick ? "igg" : "iggut";
    showPicture(controls_.at("Image2"), controlNamed(source)->picture, false);
}

void TForm1::showBudget(int ball, int value)
{
    if (ball >= 1 && ball <= BallCount)
        displays_.at(budgetDisplayName(ball)).setValue(value);
}

void TForm1::showLives(int value)
{
    displays_.at("ledlabel2").setValue(value);
}

void TForm1::showScore(int value)
{
    displays_.at("ledlabel1").setValue(value);
}

void TForm1::showMinus(bool visible)
{
    setShown(controls_.at("Label8"), visible);
}

// The displays draw as soon as their value changes; the browser shows them at its next frame.
void TForm1::repaintScoreAndBudget(int) {}

void TForm1::repaintWindow() {}

void TForm1::setUndoEnabled(bool enabled)
{
    undoEnabled_ = enabled;
    byId("mnbc").call<void>("setAttribute", std::string("aria-disabled"), std::string(enabled ? "false" : "true"));
}

void TForm1::setPointer(PointerShape shape)
{
    if (touchPlay_) {
        // Under touch play the hint shows only beneath a resting finger, never in the page's styles.
        showTouchAxis(touching_ ? axisOf(shape) : std::nullopt);
        form_["style"].set("cursor", std::string(shape == PointerShape::HourGlass ? "wait" : ""));
        return;
    }
    form_["style"].set("cursor", std::string(cursorName(shape)));
}

void TForm1::playwave(const std::string& name)
{
    if (!soundOn_)
        return;
    std::string resource = name;
    std::transform(resource.begin(), resource.end(), resource.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    playSound(resource);
}

bool TForm1::confirm(const std::string& text)
{
    return confirmBox(text);
}

void TForm1::inform(const std::string& text)
{
    informBox(text);
}

void TForm1::pause(int ms)
{
    // Like the desktop's wait, events keep being handled until the time is up.
    const double until = millisecondsNow() + ms;
    for (double left = ms; left > 0; left = until - millisecondsNow()) {
        const PageEvent event = nextEvent(static_cast<int>(left + 0.999));
        if (event.kind == PageEvent::Kind::Timeout)
            break;
        dispatch(event);
        tellGameRunning();
        if (ended_)
            return;
    }
}

void TForm1::enterhighscore(int points)
{
    offerHighscorePlace(points);
}
