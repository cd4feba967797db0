// The application shell of every edition.
#include "shell/appshell.h"

#include <exception>

// A box open for as long as this lives.
struct AppShell::CountedBoxes::Open {
    // The reference leads to the shell's boxDepth_, so boxes opened inside one another add up: a
    // notice raised while a question stands takes it from 1 to 2 and back to 1, and boxOpen()
    // turns false only when the outermost box is gone.
    explicit Open(int& depth) : depth_(depth) { ++depth_; }
    ~Open() { --depth_; }
    // A copy would count down a second time for a single count up.
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;
    int& depth_;
};

bool AppShell::CountedBoxes::confirmBox(const std::string& text)
{
    // Held in a local so that the count falls after the answer is in, and also when the box ends
    // by an exception.
    Open open(depth_);
    return boxes_.confirmBox(text);
}

void AppShell::CountedBoxes::informBox(const std::string& text)
{
    Open open(depth_);
    boxes_.informBox(text);
}

void AppShell::CountedBoxes::errorBox(const std::string& text)
{
    Open open(depth_);
    boxes_.errorBox(text);
}

std::string AppShell::CountedBoxes::inputBox(const std::string& caption, const std::string& prompt, int maxLength)
{
    Open open(depth_);
    return boxes_.inputBox(caption, prompt, maxLength);
}

void AppShell::CountedBoxes::programInfoBox()
{
    Open open(depth_);
    boxes_.programInfoBox();
}

void AppShell::CountedBoxes::highscoreBox()
{
    Open open(depth_);
    boxes_.highscoreBox();
}

bool screenLargeEnough(const ScreenSize& screen)
{
    // Both limits are inclusive: 800 x 600 passes, 1024 x 599 does not.
    return screen.usable && screen.width >= minimumScreenWidth && screen.height >= minimumScreenHeight;
}

AppShell::AppShell(Game& game, RandomSource& random, ShellPorts ports, ShellOptions options)
    : game_(game), random_(random), ports_(ports), options_(std::move(options))
{
    // The handler captures this shell, so it has to be taken back before the shell is gone.
    ports_.storage.setNoticeHandler([this](const std::string& text) { showNotice(text); });
}

AppShell::~AppShell()
{
    // The storage is not owned and may outlive the shell; a notice after that would call into a
    // destroyed object.
    ports_.storage.setNoticeHandler({});
}

void AppShell::showNotice(const std::string& text)
{
    // Goes through the counted boxes, so menu commands and board releases are refused while a
    // notice stands, even one raised in the middle of a storage call.
    boxes_.informBox(text);
}

std::string AppShell::text(const char* scope, const char* german) const
{
    return options_.translate ? options_.translate(scope, german) : std::string(german);
}

void AppShell::formCreate()
{
    if (const std::optional<ScreenSize> screen = ports_.window.screenSize())
        if (!screenLargeEnough(*screen)) {
            // Leaving here keeps FirstActivation false and creates no table, so a later activation
            // opens no program-info box.
            ports_.window.endForSmallScreen(text("ScreenCheck", smallScreenText));
            return;
        }
    // A table that cannot be made is reported; the game still starts in full.
    try {
        ports_.storage.create();
    } catch (const std::exception& error) {
        boxes_.errorBox(error.what());
    }
    // Armed only after the table step: an activation that arrives while its error box is open
    // still finds false and opens nothing on top.
    FirstActivation = true;
    ports_.help.setHelpFile(helpFile);
    random_.randomize();
}

void AppShell::formActivate()
{
    if (!FirstActivation)
        return;
    // Cleared before the box opens, since closing the box can activate the main window again,
    // which would otherwise open it once more.
    FirstActivation = false;
    boxes_.programInfoBox();
}

bool AppShell::itemEnabled(MenuCommand command) const
{
    if (!menuItem(command).offeredOn(options_.edition))
        return false;
    // Only the undo item has a changing state; the others are enabled wherever their edition
    // offers them.
    return command != MenuCommand::mnbc || undoEnabled_;
}

bool AppShell::itemChecked(MenuCommand command) const
{
    return command == MenuCommand::Soundeffekte1 && soundOn_;
}

void AppShell::menuCommand(MenuCommand command)
{
    // The window takes no input while a box is open, and a disabled item runs nothing.
    if (refuses(command))
        return;
    switch (command) {
    case MenuCommand::Neu1:
        runCommand([this] { game_.newGame(); });
        break;
    case MenuCommand::NeuesRtsel1:
        runCommand([this] { game_.newPuzzleCommand(); });
        break;
    case MenuCommand::mnbc:
        runCommand([this] { game_.undo(); });
        break;
    case MenuCommand::Highscoreanzeigen1:
        // The dialog being opened is still waiting for the table.
        if (tableWaiting())
            return;
        boxes_.highscoreBox();
        // A close asked for while the dialog waited for the table was held; it is asked again now
        // that the dialog is closed.
        closeIfPending();
        break;
    case MenuCommand::Highscorespeichern1:
    case MenuCommand::Highscoreladen1:
        ports_.window.runOwnCommand(command);
        break;
    case MenuCommand::Beenden1:
        // The same request as the caption's close button.
        ports_.window.requestClose();
        break;
    case MenuCommand::Soundeffekte1:
        // A sound already playing plays on.
        soundOn_ = !soundOn_;
        ports_.window.setItemChecked(MenuCommand::Soundeffekte1, soundOn_);
        break;
    case MenuCommand::Hilfe2:
        ports_.help.showContents();
        break;
    case MenuCommand::ber1:
        boxes_.programInfoBox();
        break;
    }
}

void AppShell::shortcut(MenuKey key)
{
    // Items without a shortcut carry None too, so without this check None would match the first of
    // them, Neu1, and start a new game.
    if (key == MenuKey::None)
        return;
    for (const Menu& menu : mainMenu())
        for (const MenuItem& item : menu.items)
            if (!item.separator() && item.shortcut == key && item.offeredOn(options_.edition)) {
                // menuCommand makes the refusal check, so a shortcut obeys the same rules as a
                // click.
                menuCommand(item.command);
                return;
            }
}

void AppShell::pointerMoved(MouseRoute route, int boardX, int boardY)
{
    switch (route) {
    case MouseRoute::Board:
        game_.hover(boardX, boardY);
        break;
    case MouseRoute::Form:
        game_.pointerReset();
        break;
    case MouseRoute::Swallow:
        break;
    }
}

void AppShell::release(MouseButton button)
{
    if (boxOpen())
        return;
    // runCommand turns a std::exception into an error box, so the held close below is still looked
    // at after a failed release.
    runCommand([this, button] { game_.release(button); });
    closeIfPending();
}

bool AppShell::closeRequested()
{
    // A close during the count-up waits for its end, so the sequence is never cut in half; one
    // while the stored table is awaited waits for the command that reads it.
    if (game_.busy() || tableWaiting()) {
        closePending_ = true;
        return false;
    }
    game_.pointerReset();
    if (!confirm(text(menuTextScope, QT_TRANSLATE_NOOP("TForm1", "Programm beenden?"))))
        return false;
    ports_.help.quit();
    return true;
}

void AppShell::closeIfPending()
{
    if (closePending_ && !game_.busy() && !tableWaiting()) {
        // Cleared before the request, because the window's close handler comes back to
        // closeRequested, which may hold the close anew; clearing afterwards would lose that.
        closePending_ = false;
        ports_.window.requestClose();
    }
}

void AppShell::endTableWait()
{
    // An end without a beginning must not take the count to -1, or the next wait would bring it to
    // 0 and go unnoticed. A held close is not asked here; that is left to closeIfPending.
    if (tableWaits_ > 0)
        --tableWaits_;
}

void AppShell::setUndoEnabled(bool enabled)
{
    undoEnabled_ = enabled;
    ports_.window.setItemEnabled(MenuCommand::mnbc, enabled);
}

void AppShell::playwave(const std::string& name)
{
    if (soundOn_)
        ports_.sound.play(name);
}

bool AppShell::confirm(const std::string& text)
{
    return boxes_.confirmBox(text);
}

void AppShell::inform(const std::string& text)
{
    boxes_.informBox(text);
}

// Hands over the counted boxes, so the name and confirm boxes block the menu as well. With
// EndsCommand a storage error leaves this method and is shown by the runCommand around the release
// that led here.
void AppShell::enterhighscore(int points)
{
    ::enterhighscore(points, ports_.storage, boxes_, options_.storageFailure, options_.translate);
}

void AppShell::runCommand(const std::function<void()>& command)
{
    // By the time the error box opens, the command's own boxes have been unwound and counted down.
    // Exceptions not derived from std::exception pass through.
    try {
        command();
    } catch (const std::exception& error) {
        boxes_.errorBox(error.what());
    }
}
