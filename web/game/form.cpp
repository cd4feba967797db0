// The main window of the web edition.
#include "web/game/form.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "common/touchslide.h"
#include "engine/boardpixels.h"
#include "web/game/boxes.h"
#include "web/game/browser.h"
#include "web/game/controls.h"
#include "web/game/highscore.h"
#include "web/game/language.h"
#include "web/game/tablefile.h"

namespace {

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

// The control's element as the page was written with it (see web/prerender), or a new one.
val adopt(const std::string& tag, const std::string& id, val parent)
{
    val element = byId(id);
    if (!element.isNull() && element["localName"].as<std::string>() == tag)
        return element;
    return makeElement(tag, id, parent);
}

// A shortcut's key as the page names a key press: "Ctrl+" before a key pressed with Ctrl, a
// letter in capitals, any other key by the browser's name for it.
const char* pageKeyName(MenuKey key)
{
    switch (key) {
    case MenuKey::CtrlZ: return "Ctrl+Z";
    case MenuKey::F1: return "F1";
    case MenuKey::F2: return "F2";
    case MenuKey::None: break;
    }
    return "";
}

// The items of the web edition's menu that have a shortcut.
template <typename Visit> void forEachShortcut(Visit visit)
{
    for (const Menu& menu : mainMenu())
        for (const MenuItem& item : menu.items)
            if (!item.separator() && item.shortcut != MenuKey::None && item.offeredOn(Edition::Web))
                visit(item);
}

// The one main window, for what the page reports outside any of its handlers.
TForm1* mainWindow = nullptr;

} // namespace

class TForm1::Ports : public ShellWindow, public ShellBoxes, public ShellHelp, public ShellSound {
public:
    explicit Ports(TForm1& form) : form_(form) {}

    void setItemEnabled(MenuCommand command, bool enabled) override
    {
        byId(menuItem(command).name)
            .call<void>("setAttribute", std::string("aria-disabled"), std::string(enabled ? "false" : "true"));
    }
    void setItemChecked(MenuCommand command, bool checked) override
    {
        byId(menuItem(command).name)
            .call<void>("setAttribute", std::string("aria-checked"), std::string(checked ? "true" : "false"));
    }
    void requestClose() override { form_.Beenden1Click(); }
    void runOwnCommand(MenuCommand command) override
    {
        if (command == MenuCommand::Highscorespeichern1)
            saveHighscoreFile(form_.storage_);
        else if (command == MenuCommand::Highscoreladen1)
            chooseHighscoreFile();
    }
    // The page scales itself to any screen, a phone's too.
    std::optional<ScreenSize> screenSize() override { return std::nullopt; }
    void endForSmallScreen(const std::string&) override {}

    bool confirmBox(const std::string& text) override { return ::confirmBox(text); }
    void informBox(const std::string& text) override { ::informBox(text); }
    void errorBox(const std::string& text) override { ::errorBox(text); }
    std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength) override
    {
        return ::inputBox(caption, prompt, maxLength);
    }
    void programInfoBox() override { ::programInfoBox(); }
    void highscoreBox() override { showHighscoreTable(form_.storage_); }

    // The help page picks its language itself; the one the game opened closes with the game.
    void setHelpFile(const std::string&) override {}
    void showContents() override { openHelpPage(); }
    void quit() override { closeHelpPage(); }

    void play(const std::string& name) override
    {
        std::string resource = name;
        std::transform(resource.begin(), resource.end(), resource.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        playSound(resource);
    }

private:
    TForm1& form_;
};

TForm1::TForm1(RandomSource& random)
    : random_(random), game_(*this, random), ports_(std::make_unique<Ports>(*this)),
      shell_(std::make_unique<AppShell>(game_, random_, ShellPorts{*ports_, *ports_, *ports_, *ports_, storage_},
                                        ShellOptions{Edition::Web, StorageFailure::EndsEntry,
                                                     [](const char* scope, const char* german) {
                                                         return translate(scope, german);
                                                     }})),
      access_(game_, [this](MouseButton button) { Label5MouseUp(button); },
              [this] { return shell_->boardKeysAllowed(); })
{
    // The rules' boxes speak the language of the rest of the page.
    game_.setTranslator([](const char* german) { return translate(GameText::Scope, german); });
}

TForm1::~TForm1() = default;

void TForm1::buildControls()
{
    form_ = byId("Form1");
    for (const ControlEntry& c : mainWindowControls()) {
        const val parent = c.parent ? controls_.at(c.parent) : form_;
        const ControlRect& r = c.geometry;
        val element = val::undefined();
        switch (c.kind) {
        case ControlKind::Picture:
            element = adopt("img", c.name, parent);
            element.set("alt", std::string(""));
            element.set("draggable", false);
            placeAndSize(element, r.x, r.y, r.width, r.height);
            if (c.picture)
                showPicture(element, c.picture, c.transparent, c.stretch ? r.width : 0, c.stretch ? r.height : 0);
            if (c.stretch)
                element.call<void>("setAttribute", std::string("data-stretch"), std::string("1"));
            break;
        case ControlKind::Label: {
            element = adopt("div", c.name, parent);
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
        case ControlKind::Panel: {
            element = adopt("div", c.name, parent);
            element.set("className", std::string("panel"));
            placeAndSize(element, r.x, r.y, r.width, r.height);
            // The frame lies under the panel's controls.
            val frame = makeCanvas("", element, 0, 0, r.width, r.height);
            drawFrame(frame, r.width, r.height);
            element.call<void>("prepend", frame);
            frames_.push_back({frame, r.width, r.height});
            break;
        }
        case ControlKind::Overlay:
            element = adopt("div", c.name, parent);
            placeAndSize(element, r.x, r.y, r.width, r.height);
            boardLeft_ = r.x;
            boardTop_ = r.y;
            break;
        }
        if (!c.visible)
            setShown(element, false);
        controls_.emplace(c.name, element);
    }
    // Found in the page or made here, every control now stands in the table's order, which is the
    // order the controls are stacked in.
    for (const ControlEntry& c : mainWindowControls())
        (c.parent ? controls_.at(c.parent) : form_).call<void>("appendChild", controls_.at(c.name));
    touchAxis_ = makeOverlayCanvas(form_);
    placeAndSize(touchAxis_, 0, 0, HollowPitch, HollowPitch);
    setShown(touchAxis_, false);
}

void TForm1::buildMenu()
{
    val bar = byId("menubar");
    for (const Menu& entry : mainMenu()) {
        val menu = makeElement("div", entry.name, bar);
        menu.set("className", std::string("menu"));
        val title = makeElement("button", "", menu);
        title.set("className", std::string("title"));
        title.set("type", std::string("button"));
        appendAccelerated(title, translate(menuTextScope, entry.caption));
        val items = makeElement("div", "", menu);
        items.set("className", std::string("items"));
        items.call<void>("setAttribute", std::string("role"), std::string("menu"));
        for (const MenuItem& itemEntry : entry.items) {
            if (!itemEntry.offeredOn(Edition::Web))
                continue;
            val item = makeElement("div", itemEntry.name, items);
            if (itemEntry.separator()) {
                item.set("className", std::string("separator"));
                item.call<void>("setAttribute", std::string("role"), std::string("separator"));
                continue;
            }
            item.set("className", std::string("item"));
            val caption = makeElement("span", "", item);
            caption.set("className", std::string("text"));
            appendAccelerated(caption, translate(menuTextScope, itemEntry.caption));
            val shortcut = makeElement("span", "", item);
            shortcut.set("className", std::string("shortcut"));
            setText(shortcut, translate(menuTextScope, shortcutText(itemEntry.shortcut)));
            item.call<void>("setAttribute", std::string("role"),
                            std::string(itemEntry.checkable ? "menuitemcheckbox" : "menuitem"));
            if (itemEntry.checkable)
                item.call<void>("setAttribute", std::string("aria-checked"),
                                std::string(itemEntry.checkedAtStart ? "true" : "false"));
            if (!itemEntry.enabledAtStart)
                item.call<void>("setAttribute", std::string("aria-disabled"), std::string("true"));
        }
    }
}

void TForm1::run()
{
    choosePageLanguage();
    showPageTexts();
    // The displays take their size from the strip's cells, so the strip comes first.
    loadDigitStrip();
    buildControls();
    buildMenu();
    access_.build(form_, controls_, boardLeft_, boardTop_);
    mainWindow = this;
    onPixelRatioChange([] { mainWindow->redrawAtPixelRatio(); });
    // The page passes on and keeps from the browser the keys of the menu's shortcuts and the board.
    std::vector<std::string> shortcutKeys;
    forEachShortcut([&](const MenuItem& item) { shortcutKeys.push_back(pageKeyName(item.shortcut)); });
    listenToPage(shortcutKeys, BoardAccess::keyNames());
    document()["body"]["classList"].call<void>("add", std::string("ready"));
    // The window shows before the start-up steps, which may wait for the browser's storage.
    nextFrame();
    FormCreate();
    // The first activation shows the program information once.
    shell_->formActivate();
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
    access_.redraw();
}

// The page's own texts around the game, German in the page itself for a browser without the game.
void TForm1::showPageTexts()
{
    setText(byId("ended-text"), translate("Page", "Kugelwirr wurde beendet."));
    setText(byId("restart"), translate("Page", "Kugelwirr neu starten"));
}

void TForm1::FormCreate()
{
    shell_->formCreate();
}

void TForm1::dispatch(const PageEvent& event)
{
    switch (event.kind) {
    case PageEvent::Kind::Move: {
        // The page forwards only the mouse's moves: the mouse plays again.
        touchPlay_ = false;
        const MouseRoute route = routeOf(event.control);
        access_.pointerMoved(route == MouseRoute::Board);
        shell_->pointerMoved(route, event.x - boardLeft_, event.y - boardTop_);
        break;
    }
    case PageEvent::Kind::Release:
        if (routeOf(event.control) == MouseRoute::Board)
            Label5MouseUp(event.button == 0 ? MouseButton::Left
                          : event.button == 2 ? MouseButton::Right
                                              : MouseButton::Middle);
        break;
    case PageEvent::Kind::Key:
        forEachShortcut([&](const MenuItem& item) {
            if (event.text == pageKeyName(item.shortcut))
                shell_->shortcut(item.shortcut);
        });
        break;
    case PageEvent::Kind::Command:
        command(event.text);
        break;
    case PageEvent::Kind::Touch:
        touch(event);
        break;
    case PageEvent::Kind::BoardKey:
        access_.key(event.text, event.modified, event.autoRepeat);
        break;
    case PageEvent::Kind::File:
        loadHighscoreFile(storage_, event.text, event.bytes);
        break;
    case PageEvent::Kind::Answer:
    case PageEvent::Kind::Edit:
    case PageEvent::Kind::Timeout:
        break;
    }
}

void TForm1::command(const std::string& item)
{
    const MenuItem* entry = menuItemNamed(item);
    // A refused item, as a disabled one, leaves its menu open.
    if (!entry || entry->separator() || shell_->refuses(entry->command))
        return;
    closeMenus();
    shell_->menuCommand(entry->command);
}

void TForm1::Label5MouseUp(MouseButton button)
{
    shell_->release(button);
}

void TForm1::touch(const PageEvent& event)
{
    if (event.text == "start") {
        // During the count-up nothing on the board answers a finger.
        if (routeOf(event.control) != MouseRoute::Board || game_.busy() || touching_)
            return;
        touchPlay_ = true;
        touching_ = true;
        access_.touched();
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
    val ctx = sharpCanvasContext(touchAxis_, HollowPitch, form_);
    ctx.call<void>("translate", HollowPitch / 2.0, HollowPitch / 2.0);
    drawSizingArrow(ctx, *axis, TouchArrowLength);
    setShown(touchAxis_, true);
}

void TForm1::Beenden1Click()
{
    if (shell_->closeRequested())
        end();
}

void TForm1::end()
{
    ended_ = true;
    tellGameRunning();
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
    access_.boardChanged();
}

void TForm1::setpuzzle(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    const ControlPoint at = pinCorner(column, row);
    val p = controls_.at("p" + std::to_string(ball));
    place(p, at.x, at.y);
    setShown(p, true);
    access_.previewChanged();
}

void TForm1::showStatus(StatusPicture picture)
{
    const char* source = picture == StatusPicture::Cross ? "igf" : picture == StatusPicture::Tick ? "igg" : "iggut";
    showPicture(controls_.at("Image2"), controlNamed(source)->picture, false);
    access_.statusShown(picture);
}

void TForm1::showBudget(int ball, int value)
{
    if (ball >= 1 && ball <= BallCount)
        displays_.at(budgetDisplayName(ball)).setValue(value);
    access_.budgetShown(ball, value);
}

void TForm1::showLives(int value)
{
    displays_.at("ledlabel2").setValue(value);
    access_.livesShown(value);
}

void TForm1::showScore(int value)
{
    displays_.at("ledlabel1").setValue(value);
    access_.scoreShown(value);
}

void TForm1::showMinus(bool visible)
{
    setShown(controls_.at("Label8"), visible);
    access_.minusShown(visible);
}

// The displays draw as soon as their value changes; the browser shows them at its next frame.
void TForm1::repaintScoreAndBudget(int) {}

void TForm1::repaintWindow() {}

void TForm1::setPointer(PointerShape shape)
{
    // With the keyboard's frame on the board the hint is drawn in the frame, not by the pointer.
    if (access_.setAxis(axisOf(shape))) {
        form_["style"].set("cursor", std::string(""));
        return;
    }
    if (touchPlay_) {
        // Under touch play the hint shows only beneath a resting finger, never in the page's styles.
        showTouchAxis(touching_ ? axisOf(shape) : std::nullopt);
        form_["style"].set("cursor", std::string(shape == PointerShape::HourGlass ? "wait" : ""));
        return;
    }
    form_["style"].set("cursor", std::string(cursorName(shape)));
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
