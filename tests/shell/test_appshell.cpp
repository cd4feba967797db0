// Tests of the application shell through a front end without a window: the start, the menu's
// commands and their refusals, the sound switch, the close from every way of asking, and the
// highscore entry reached from a lost game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/boardpixels.h"
#include "fakefrontend.h"

namespace {

// Ball 1 one left-button release from its target on hollow `from`, the other balls on their
// targets in the bottom row; the hollow is hovered. Returns false where `from` allows no such move.
bool oneMoveFromSolved(Game& game, Hollow from, bool onTarget)
{
    const std::optional<Hollow> to = moveTarget(from, cellAxis(from.column, from.row), MouseButton::Left);
    if (!to || from.row == 4 || to->row == 4)
        return false;
    GameState& s = game.state();
    s.BallGrid = {};
    s.TargetGrid = {};
    s.BallGrid[from.column][from.row] = 1;
    // With onTarget false the target lies elsewhere, so the move solves nothing.
    const Hollow target = onTarget ? *to : Hollow{from.column == 0 ? 4 : 0, 3};
    if (!onTarget && (target == from || target == *to))
        return false;
    s.TargetGrid[target.column][target.row] = 1;
    for (int ball = 2; ball <= 5; ++ball) {
        s.BallGrid[ball - 1][4] = ball;
        s.TargetGrid[ball - 1][4] = ball;
    }
    game.hoverHollow(from.column, from.row);
    return true;
}

void setUpMove(Game& game, bool onTarget)
{
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 4; ++r)
            if (oneMoveFromSolved(game, {c, r}, onTarget))
                return;
    FAIL() << "no hollow to set the move up on";
}

// A game whose next release loses the last life with `score` points.
void setUpLastMoveOfTheGame(FakeFrontEnd& f, int score)
{
    f.answers = {};
    f.shell.menuCommand(MenuCommand::Neu1);
    setUpMove(f.game, false);
    GameState& s = f.game.state();
    s.Lives = 1;
    s.Score = score;
    s.MoveBudget[1] = 1;
}

std::vector<std::string> withoutPrefix(const std::vector<std::string>& lines, const char* prefix)
{
    std::vector<std::string> rest;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) != 0)
            rest.push_back(line);
    return rest;
}

} // namespace

// Catches start-up steps out of order, a table made before the screen check, or a program-info
// box that opens more than once.
TEST(Start, StepsInOrderAndTheInfoBoxOnce)
{
    FakeFrontEnd f;
    f.shell.formCreate();
    EXPECT_EQ(f.log, (std::vector<std::string>{"screen", "storage create", "help file kgwr13.hlp"}));
    f.log.clear();
    f.shell.formActivate();
    f.shell.formActivate();
    f.shell.menuCommand(MenuCommand::ber1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"program info", "program info"}));
}

// Catches a wrong limit of the screen check, a table made after a failed check, and an edition
// without a check (the browser's page fits any screen) that checks all the same.
TEST(Start, ScreenCheck)
{
    const struct {
        std::optional<ScreenSize> screen;
        bool passes;
    } cases[] = {
        {ScreenSize{800, 600}, true}, {ScreenSize{799, 600}, false},     {ScreenSize{800, 599}, false},
        {ScreenSize{1920, 1080, false}, false}, {std::nullopt, true},
    };
    for (const auto& c : cases) {
        FakeFrontEnd f;
        f.screen = c.screen;
        f.shell.formCreate();
        const bool ended = !f.linesStarting("end: Dieses Programm benötigt").empty();
        EXPECT_EQ(ended, !c.passes) << (c.screen ? c.screen->width : 0) << " x " << (c.screen ? c.screen->height : 0);
        EXPECT_EQ(f.logged("storage create"), c.passes);
        f.shell.formActivate();
        EXPECT_EQ(f.logged("program info"), c.passes);
    }
}

// Catches a start that stops at a table that cannot be made, or that says nothing about it.
TEST(Start, TableThatCannotBeMadeIsShownAndTheStartGoesOn)
{
    FakeFrontEnd f;
    f.storage.failCreate = true;
    f.shell.formCreate();
    f.shell.formActivate();
    EXPECT_EQ(f.log, (std::vector<std::string>{"screen", "storage create", "error: Dateizugriff verweigert",
                                               "help file kgwr13.hlp", "program info"}));
}

// Catches a storage's notice that is lost, shown late or out of order, or shown in a box the
// shell does not count as open; and one still shown after the shell has gone.
TEST(Start, StorageNoticeShownWhenItHappens)
{
    FakeFrontEnd f;
    f.storage.noticeOnCreate = "kept for this visit only";
    f.duringBox = [&] { EXPECT_TRUE(f.shell.boxOpen()); };
    f.shell.formCreate();
    f.shell.formActivate();
    EXPECT_EQ(f.log, (std::vector<std::string>{"screen", "storage create", "inform: kept for this visit only",
                                               "help file kgwr13.hlp", "program info"}));
    EXPECT_FALSE(f.duringBox) << "the notice's box was not shown through the front end";

    setUpLastMoveOfTheGame(f, 40);
    f.storage.noticeOnInsert = "not kept";
    f.names = {"Ida"};
    f.answers = {true};
    f.log.clear();
    f.shell.release(MouseButton::Left);
    const std::vector<std::string> tail(f.log.end() - 3, f.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"confirm: \"Ida\" übernehmen?", "storage insert 40", "inform: not kept"}));

    // A shell that is gone shows nothing more.
    FakeStorage alone;
    PresetRandom random(1);
    FakeFrontEnd other;
    {
        AppShell shell(other.game, random, {other, other, other, other, alone});
    }
    alone.noticeOnCreate = "nobody listens";
    alone.create();
    EXPECT_TRUE(other.linesStarting("inform").empty());
}

// Catches a board key or menu item let through during a box or the count-up, and an item the
// front end would keep its menu open for although it runs.
TEST(Commands, RefusalsAFrontEndAsksFor)
{
    FakeFrontEnd f;
    EXPECT_TRUE(f.shell.refuses(MenuCommand::mnbc));
    EXPECT_FALSE(f.shell.refuses(MenuCommand::Neu1));
    EXPECT_TRUE(f.shell.refuses(MenuCommand::Highscoreladen1)) << "an item of another edition";
    EXPECT_TRUE(f.shell.boardKeysAllowed());
    f.duringBox = [&] {
        EXPECT_FALSE(f.shell.boardKeysAllowed());
        EXPECT_TRUE(f.shell.refuses(MenuCommand::Neu1));
    };
    f.shell.menuCommand(MenuCommand::ber1);
    EXPECT_FALSE(f.duringBox);
    EXPECT_TRUE(f.shell.boardKeysAllowed());

    f.shell.menuCommand(MenuCommand::Neu1);
    setUpMove(f.game, true);
    int pauses = 0;
    f.duringPause = [&] {
        if (++pauses != 2)
            return;
        EXPECT_FALSE(f.shell.boardKeysAllowed());
        // The item runs, and the game refuses it.
        EXPECT_FALSE(f.shell.refuses(MenuCommand::NeuesRtsel1));
    };
    f.shell.release(MouseButton::Left);
    EXPECT_EQ(pauses, 6);
    EXPECT_TRUE(f.shell.boardKeysAllowed());
}

// Catches a pointer movement routed wrongly: the board not hovered, the rest of the window not
// wiping the hint, or a swallowing control that changes it.
TEST(Commands, PointerMovementByRoute)
{
    FakeFrontEnd f;
    f.shell.menuCommand(MenuCommand::Neu1);
    const BoardPixel corner = ballCorner(1, 3);
    f.shell.pointerMoved(MouseRoute::Board, corner.x + 24, corner.y + 24);
    EXPECT_EQ(f.game.state().HoverColumn, 1);
    EXPECT_EQ(f.game.state().HoverRow, 3);
    const PointerShape hovered = f.game.pointer();
    EXPECT_NE(hovered, PointerShape::Default);
    f.shell.pointerMoved(MouseRoute::Swallow, 0, 0);
    EXPECT_EQ(f.game.pointer(), hovered);
    f.shell.pointerMoved(MouseRoute::Form, 0, 0);
    EXPECT_EQ(f.game.pointer(), PointerShape::Default);
}

// Catches an undo reached through a disabled item or its shortcut, an undo item that does not
// follow the game, and a sound switch that does not silence the game.
TEST(Commands, UndoItemAndSoundSwitch)
{
    FakeFrontEnd f;
    f.shell.menuCommand(MenuCommand::Neu1);
    EXPECT_FALSE(f.shell.itemEnabled(MenuCommand::mnbc));
    setUpMove(f.game, false);
    const GameState before = f.game.state();
    f.shell.shortcut(MenuKey::CtrlZ);
    f.shell.menuCommand(MenuCommand::mnbc);
    EXPECT_EQ(f.game.state().BallGrid, before.BallGrid);
    EXPECT_EQ(f.game.state().Score, before.Score);

    f.shell.release(MouseButton::Left);
    EXPECT_TRUE(f.undoItem);
    EXPECT_TRUE(f.shell.itemEnabled(MenuCommand::mnbc));
    EXPECT_EQ(f.linesStarting("sound"), (std::vector<std::string>{"sound move"}));
    f.shell.shortcut(MenuKey::CtrlZ);
    EXPECT_EQ(f.game.state().BallGrid, before.BallGrid);
    EXPECT_EQ(f.game.state().Score, before.Score - 5);
    EXPECT_FALSE(f.undoItem);

    EXPECT_TRUE(f.shell.itemChecked(MenuCommand::Soundeffekte1));
    f.shell.menuCommand(MenuCommand::Soundeffekte1);
    EXPECT_FALSE(f.soundItem);
    EXPECT_FALSE(f.shell.itemChecked(MenuCommand::Soundeffekte1));
    f.log.clear();
    f.shell.release(MouseButton::Left);
    EXPECT_TRUE(f.linesStarting("sound").empty());
    f.shell.menuCommand(MenuCommand::Soundeffekte1);
    EXPECT_TRUE(f.soundItem);
}

// Catches a shortcut or item that runs the wrong command, and an item of another edition that
// runs here.
TEST(Commands, ItemsAndShortcutsRunTheirCommands)
{
    FakeFrontEnd f;
    f.shell.shortcut(MenuKey::F1);
    f.shell.shortcut(MenuKey::F2);
    f.shell.menuCommand(MenuCommand::Highscoreanzeigen1);
    f.shell.menuCommand(MenuCommand::Highscorespeichern1);
    f.shell.menuCommand(MenuCommand::Highscoreladen1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"help contents", "program info", "highscore table"}));

    ShellOptions options;
    options.edition = Edition::Web;
    FakeFrontEnd web(options);
    web.shell.menuCommand(MenuCommand::Highscorespeichern1);
    web.shell.menuCommand(MenuCommand::Highscoreladen1);
    EXPECT_EQ(web.log, (std::vector<std::string>{"own Highscorespeichern1", "own Highscoreladen1"}));
}

// Catches a close that does not ask, asks differently by way of asking, ends on "&Nein", or
// leaves the help viewer running.
TEST(Close, AskedTheSameFromEveryWay)
{
    FakeFrontEnd f;
    f.shell.menuCommand(MenuCommand::Neu1);
    const GameState before = f.game.state();
    f.answers = {false};
    EXPECT_FALSE(f.shell.closeRequested());
    f.answers = {false};
    f.shell.menuCommand(MenuCommand::Beenden1);
    EXPECT_EQ(f.closes, 0);
    EXPECT_FALSE(f.logged("help quit"));
    EXPECT_EQ(f.game.state().BallGrid, before.BallGrid);
    EXPECT_EQ(f.game.state().Lives, before.Lives);

    f.log.clear();
    f.answers = {true};
    f.shell.menuCommand(MenuCommand::Beenden1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"close request", "confirm: Programm beenden?", "help quit", "closed"}));
}

// Catches a close that cuts the count-up in half, one that is lost, and game commands that
// change the game during the count-up.
TEST(Close, DuringTheCountUpWaitsForItsEnd)
{
    FakeFrontEnd f;
    f.shell.menuCommand(MenuCommand::Neu1);
    setUpMove(f.game, true);
    int pauses = 0;
    std::function<void()> duringPause = [&] {
        if (++pauses != 2)
            return;
        // The player asks to close and tries the game's commands while the points count up.
        EXPECT_FALSE(f.shell.closeRequested());
        f.shell.menuCommand(MenuCommand::Beenden1);
        f.shell.menuCommand(MenuCommand::Neu1);
        f.shell.menuCommand(MenuCommand::NeuesRtsel1);
        f.shell.release(MouseButton::Right);
        EXPECT_TRUE(f.shell.closePending());
    };
    f.duringPause = [&] { duringPause(); };
    f.answers = {true};
    f.shell.release(MouseButton::Left);
    EXPECT_EQ(pauses, 6);
    // No question of the game came between; the close was asked once, after the last pause.
    const std::vector<std::string> boxes = f.linesStarting("confirm");
    EXPECT_EQ(boxes, (std::vector<std::string>{"confirm: Programm beenden?"}));
    EXPECT_EQ(f.log.back(), "closed");
    EXPECT_EQ(f.log[f.log.size() - 4], "close request");
    EXPECT_EQ(f.log[f.log.size() - 5], "pause 750");
    EXPECT_EQ(f.game.state().Lives, 9);
    EXPECT_EQ(f.game.state().Score, 50 + 10 * (7 + 4 * 8));
}

// Catches menu commands, shortcuts or board clicks that run while a box is open.
TEST(Commands, NothingRunsWhileABoxIsOpen)
{
    FakeFrontEnd f;
    f.shell.menuCommand(MenuCommand::Neu1);
    setUpMove(f.game, false);
    const GameState before = f.game.state();
    f.duringBox = [&] {
        EXPECT_TRUE(f.shell.boxOpen());
        f.shell.menuCommand(MenuCommand::ber1);
        f.shell.shortcut(MenuKey::F1);
        f.shell.menuCommand(MenuCommand::Soundeffekte1);
        f.shell.release(MouseButton::Left);
    };
    f.answers = {false};
    f.shell.menuCommand(MenuCommand::Neu1); // "Neues Spiel?" is open
    EXPECT_FALSE(f.shell.boxOpen());
    EXPECT_EQ(f.log.back(), "confirm: Neues Spiel?");
    EXPECT_TRUE(f.soundItem);
    EXPECT_EQ(f.game.state().BallGrid, before.BallGrid);
    // Afterwards everything answers again.
    f.shell.shortcut(MenuKey::F1);
    EXPECT_EQ(f.log.back(), "help contents");
}

// Catches a highscore dialog opened while the table is awaited, and a close then lost or asked
// too early.
TEST(Close, WhileTheTableIsAwaitedWaitsForIt)
{
    FakeFrontEnd f;
    f.shell.beginTableWait();
    f.shell.menuCommand(MenuCommand::Highscoreanzeigen1);
    EXPECT_FALSE(f.shell.closeRequested());
    f.shell.closeIfPending();
    EXPECT_TRUE(f.log.empty());
    f.shell.endTableWait();
    f.answers = {true};
    f.shell.closeIfPending();
    EXPECT_EQ(f.closes, 1);
    EXPECT_FALSE(f.shell.closePending());
}

// Catches a lost game whose score is not offered, a name stored before it is confirmed, and a
// storage failure that the desktop's rules let pass silently.
TEST(Entry, FromALostGame)
{
    FakeFrontEnd f;
    setUpLastMoveOfTheGame(f, 120);
    f.names = {"Anna", "Bert"};
    f.answers = {false, true};
    f.log.clear();
    f.shell.release(MouseButton::Left);
    EXPECT_EQ(withoutPrefix(f.log, "sound"),
              (std::vector<std::string>{
                  "inform: Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 120 Punkte erspielt.",
                  "storage read", "input: Highscoreeintrag / Bitte Name angeben / 255", "confirm: \"Anna\" übernehmen?",
                  "input: Highscoreeintrag / Bitte Name angeben / 255", "confirm: \"Bert\" übernehmen?",
                  "storage insert 120"}));
    EXPECT_EQ(f.storage.table.rows[0].nameText(), "Bert");
    EXPECT_EQ(f.storage.table.rows[0].points, 120);
    EXPECT_FALSE(f.game.state().GameActive);
}

// Catches a failing storage that ends the wrong part of the work: on the desktop the error ends
// the command (the game stays as the error left it), in the browser only the entry.
TEST(Entry, FailingStorageFromALostGame)
{
    for (const StorageFailure failure : {StorageFailure::EndsCommand, StorageFailure::EndsEntry}) {
        ShellOptions options;
        options.storageFailure = failure;
        FakeFrontEnd f(options);
        setUpLastMoveOfTheGame(f, 70);
        f.storage.failRead = true;
        f.log.clear();
        f.shell.release(MouseButton::Left);
        EXPECT_EQ(withoutPrefix(f.log, "sound"),
                  (std::vector<std::string>{
                      "inform: Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 70 Punkte erspielt.",
                      "storage read", "error: Versuch hinter dem Dateiende zu lesen"}));
        EXPECT_EQ(f.game.state().GameActive, failure == StorageFailure::EndsCommand);
        EXPECT_FALSE(f.shell.boxOpen());
    }
}

// Catches a game whose lives traded through the menu do not end in the entry and the question
// for a new game, in that order, or an entry that reads the table for a score without points.
TEST(Commands, LivesTradedThroughTheMenuEndTheGame)
{
    FakeFrontEnd f;
    f.shell.menuCommand(MenuCommand::Neu1);
    f.game.state().Score = 30;
    for (int life = 9; life > 1; --life) {
        f.answers = {true};
        f.shell.menuCommand(MenuCommand::NeuesRtsel1);
        EXPECT_EQ(f.game.state().Lives, life - 1);
    }
    f.log.clear();
    f.names = {"Zora"};
    f.answers = {true, true, false}; // the last life, the name, no new game
    f.shell.menuCommand(MenuCommand::NeuesRtsel1);
    EXPECT_EQ(withoutPrefix(f.log, "sound"),
              (std::vector<std::string>{
                  "confirm: Wenn Sie ein neues Rätsel möchten, verlieren Sie ein Leben. Fortfahren?",
                  "inform: Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 30 Punkte erspielt.",
                  "storage read", "input: Highscoreeintrag / Bitte Name angeben / 255", "confirm: \"Zora\" übernehmen?",
                  "storage insert 30", "confirm: Neues Spiel?"}));
    EXPECT_EQ(f.linesStarting("sound"), (std::vector<std::string>{"sound loosegame"}));
    EXPECT_FALSE(f.game.state().GameActive);
    EXPECT_EQ(f.storage.table.rows[0].nameText(), "Zora");

    // A game lost with no points asks nothing and reads nothing.
    f.answers = {true};
    f.shell.menuCommand(MenuCommand::Neu1);
    f.game.state().Lives = 1;
    f.log.clear();
    f.answers = {true, false};
    f.shell.menuCommand(MenuCommand::NeuesRtsel1);
    EXPECT_TRUE(f.linesStarting("storage").empty());
    EXPECT_TRUE(f.linesStarting("input").empty());
}
