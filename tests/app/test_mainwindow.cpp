// The main window: layout, menu, pointer hints, mouse routing and moves through real mouse events.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QWindow>

#include "app/helpviewer.h"
#include "app/picturebox.h"
#include "controls/digitspanel.h"
#include "windowfixture.h"

namespace {

struct Place {
    const char* name;
    const char* parent;
    QRect geometry;
    bool visible;
};

// Every control of the window where it must stand; displays at their size with the strip.
const Place layout[] = {
    {"Image1", "Form1Client", {0, 69, 380, 378}, true},
    {"Label5", "Form1Client", {0, 69, 380, 378}, true},
    {"Image8", "Form1Client", {15, 0, 350, 74}, true},
    {"Label1", "Form1Client", {99, 56, 210, 13}, true},
    {"Label2", "Form1Client", {471, 4, 42, 20}, true},
    {"b1", "Form1Client", {11, 80, 50, 50}, true},
    {"b2", "Form1Client", {83, 80, 50, 50}, true},
    {"b3", "Form1Client", {163, 80, 50, 50}, true},
    {"b4", "Form1Client", {235, 80, 50, 50}, true},
    {"b5", "Form1Client", {307, 80, 50, 50}, true},
    {"bb1", "Form1Client", {383, 28, 50, 50}, true},
    {"bb2", "Form1Client", {431, 28, 50, 50}, true},
    {"bb3", "Form1Client", {479, 28, 50, 50}, true},
    {"bb4", "Form1Client", {527, 28, 50, 50}, true},
    {"bb5", "Form1Client", {575, 28, 50, 50}, true},
    {"ledlabel3", "Form1Client", {395, 84, 26, 31}, true},
    {"ledlabel4", "Form1Client", {443, 84, 26, 31}, true},
    {"ledlabel5", "Form1Client", {491, 84, 26, 31}, true},
    {"ledlabel6", "Form1Client", {539, 84, 26, 31}, true},
    {"ledlabel7", "Form1Client", {587, 84, 26, 31}, true},
    {"Label3", "Form1Client", {387, 140, 52, 16}, true},
    {"ledlabel1", "Form1Client", {443, 132, 90, 31}, true},
    {"Label8", "Form1Client", {452, 133, 8, 24}, false},
    {"Label4", "Form1Client", {535, 140, 48, 16}, true},
    {"ledlabel2", "Form1Client", {587, 132, 26, 31}, true},
    {"Label6", "Form1Client", {399, 172, 43, 13}, true},
    {"Panel10", "Form1Client", {399, 188, 104, 104}, true},
    {"Image3", "Panel10", {4, 4, 96, 96}, true},
    {"p1", "Panel10", {8, 8, 15, 15}, false},
    {"p2", "Panel10", {32, 8, 15, 15}, false},
    {"p3", "Panel10", {48, 8, 15, 15}, false},
    {"p5", "Panel10", {64, 8, 15, 15}, false},
    {"p4", "Panel10", {80, 8, 15, 15}, false},
    {"Label7", "Form1Client", {511, 172, 33, 13}, true},
    {"Panel9", "Form1Client", {511, 188, 104, 104}, true},
    {"Image2", "Panel9", {4, 4, 96, 96}, true},
    {"Label9", "Form1Client", {399, 300, 118, 13}, true},
    {"Panel2", "Form1Client", {399, 316, 216, 129}, true},
    {"Label10", "Panel2", {8, 8, 33, 13}, true},
    {"Label11", "Panel2", {168, 8, 42, 13}, true},
    {"Image4", "Panel2", {75, 6, 62, 115}, true},
    {"ho", "Panel2", {53, 16, 20, 20}, true},
    {"lr", "Panel2", {53, 40, 20, 20}, true},
    {"lh", "Panel2", {53, 64, 20, 20}, true},
    {"l", "Panel2", {53, 88, 20, 20}, true},
    {"ru", "Panel2", {141, 16, 20, 20}, true},
    {"rr", "Panel2", {141, 40, 20, 20}, true},
    {"r", "Panel2", {141, 64, 20, 20}, true},
    {"rh", "Panel2", {141, 88, 20, 20}, true},
    {"igf", "Form1Client", {0, 0, 100, 100}, false},
    {"igg", "Form1Client", {0, 0, 100, 100}, false},
    {"iggut", "Form1Client", {0, 0, 96, 96}, false},
    {"Image5", "Form1Client", {0, 0, 154, 19}, false},
};

} // namespace

// Catches a control that is missing, misnamed, misplaced, under the wrong parent or shown when
// it should be hidden.
TEST(MainWindow, EveryControlInItsPlace)
{
    WindowFixture f;
    for (const Place& place : layout) {
        QWidget* w = f.control(place.name);
        ASSERT_NE(w, nullptr) << place.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(place.parent)) << place.name;
        EXPECT_EQ(w->geometry(), place.geometry) << place.name;
        EXPECT_EQ(w->isVisible(), place.visible) << place.name;
    }
    EXPECT_EQ(f.form->windowTitle(), QStringLiteral("Kugelwirr V1.3"));
    EXPECT_EQ(f.form->centralWidget()->size(), QSize(625, 447));
    // The balls lie over the board, the board overlay over the balls, the pins over the preview.
    QWidget* client = f.form->centralWidget();
    EXPECT_EQ(client->childAt(QPoint(30, 100)), f.board());
    EXPECT_EQ(f.control("Panel10")->childAt(QPoint(10, 10)), f.control("Image3"));
}

// Catches controls stacked in another order than the layout's, so that one covers another that
// should lie above it.
TEST(MainWindow, ControlsStackInTheLayoutsOrder)
{
    WindowFixture f;
    QStringList stack;
    for (QObject* child : f.form->centralWidget()->children())
        if (child->isWidgetType())
            stack << child->objectName();
    const QStringList bottomToTop{"Image1",    "ledlabel1", "bb2",       "bb3",       "bb4",       "bb5",
                                  "Image8",    "Label1",    "Label2",    "bb1",       "igf",       "igg",
                                  "Label7",    "iggut",     "Image5",    "Label8",    "Label3",    "Label4",
                                  "Label6",    "Label9",    "ledlabel3", "ledlabel4", "ledlabel5", "ledlabel6",
                                  "ledlabel7", "ledlabel2", "b5",        "b4",        "b3",        "b2",
                                  "b1",        "Label5"};
    ASSERT_EQ(stack.size(), bottomToTop.size() + 3);
    EXPECT_EQ(stack.mid(0, bottomToTop.size()), bottomToTop);
    // The three panels lie above all of them, in any order among themselves.
    QStringList panels = stack.mid(bottomToTop.size());
    panels.sort();
    EXPECT_EQ(panels, (QStringList{"Panel10", "Panel2", "Panel9"}));
}

// Catches a window that lets itself be resized, maximised or shown full screen by the user or the
// window system.
TEST(MainWindow, KeepsItsClientSize)
{
    WindowFixture f;
    const QSize outer = f.form->size();
    f.form->resize(900, 700);
    EXPECT_EQ(f.form->size(), outer);
    EXPECT_EQ(f.form->centralWidget()->size(), QSize(625, 447));
    // Maximise and full screen, as a window manager reports them, come back to the same size;
    // and the window offers no maximise in the first place.
    EXPECT_FALSE(f.form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f.form->windowFlags() & Qt::WindowCloseButtonHint);
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        f.form->setWindowState(state);
        QTRY_COMPARE(f.form->windowState(), Qt::WindowNoState);
        EXPECT_EQ(f.form->size(), outer);
        EXPECT_EQ(f.form->centralWidget()->size(), QSize(625, 447));
    }
}

// Catches wrong captions, accelerators, shortcuts or starting states of the menu.
TEST(MainWindow, Menu)
{
    WindowFixture f;
    const struct {
        const char* name;
        const char* text;
        const char* shortcut;
        bool enabled, checked;
    } items[] = {
        {"Neu1", "&Neu", "", true, false},
        {"Highscoreanzeigen1", "&Highscore anzeigen", "", true, false},
        {"NeuesRtsel1", "&Neues Rätsel", "", true, false},
        {"Beenden1", "&Beenden", "", true, false},
        {"Soundeffekte1", "Soundeffekte", "", true, true},
        {"mnbc", "Zug &zurücknehmen", "Strg+Z", false, false},
        {"Hilfe2", "&Hilfe", "F1", true, false},
        {"ber1", "&Programminfo", "F2", true, false},
    };
    for (const auto& item : items) {
        auto* action = f.form->findChild<QAction*>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text)) << item.name;
        EXPECT_EQ(action->shortcut().toString(QKeySequence::NativeText), QString::fromUtf8(item.shortcut)) << item.name;
        EXPECT_EQ(action->isEnabled(), item.enabled) << item.name;
        EXPECT_EQ(action->isChecked(), item.checked) << item.name;
    }
    QStringList menus;
    for (QAction* a : f.form->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&Spiel", "&Optionen", "&Hilfe"}));
    EXPECT_EQ(f.form->Spiel1->actions().size(), 5);
    EXPECT_TRUE(f.form->Spiel1->actions()[3]->isSeparator());

    // The sound switch turns its check mark and nothing else.
    f.form->Soundeffekte1->trigger();
    EXPECT_FALSE(f.form->Soundeffekte1->isChecked());
    f.form->Soundeffekte1Click();
    EXPECT_TRUE(f.form->Soundeffekte1->isChecked());
}

// Catches a pointer that does not show the hollow's axis, over every hollow, before any game.
TEST(PointerHints, EveryHollowShowsItsAxis)
{
    WindowFixture f;
    const Qt::CursorShape byRow[5][5] = {
        {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeBDiagCursor},
        {Qt::SizeVerCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor},
        {Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeHorCursor, Qt::SizeVerCursor},
        {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::SizeVerCursor},
        {Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor},
    };
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            f.hover(column, row);
            EXPECT_EQ(f.cursor(), byRow[row][column]) << column << "," << row;
            EXPECT_EQ(f.form->game().state().HoverColumn, column);
            EXPECT_EQ(f.form->game().state().HoverRow, row);
        }
}

// Catches band edges off by one pixel when the pointer really moves over the board.
TEST(PointerHints, BandEdgesThroughMouseEvents)
{
    WindowFixture f;
    const struct {
        int x, y, column, row;
    } cases[] = {{74, 74, 0, 0}, {75, 75, 1, 1}, {299, 299, 3, 3}, {300, 300, 4, 4}, {379, 377, 4, 4}};
    for (const auto& c : cases) {
        QTest::mouseMove(f.board(), QPoint(c.x, c.y));
        EXPECT_EQ(f.form->game().state().HoverColumn, c.column) << c.x;
        EXPECT_EQ(f.form->game().state().HoverRow, c.row) << c.y;
    }
}

// Catches the default pointer not coming back over the listed controls, and controls without a
// movement handler that reset the pointer anyway.
TEST(PointerHints, DefaultShapeOnlyOverTheListedControls)
{
    WindowFixture f;
    const char* resetting[] = {"Image8", "Label1", "Label3", "Label4", "Label6", "Label7", "Label9", "Panel9", "Image2",
                               "Panel10", "Image3", "Panel2", "Image4", "ho", "lr", "lh", "l", "ru", "rr", "r", "rh",
                               "Label10", "Label11", "Form1Client"};
    for (const char* name : resetting) {
        f.hover(2, 2);
        ASSERT_EQ(f.cursor(), Qt::SizeHorCursor);
        QWidget* w = f.control(name);
        QPoint at(2, 2);
        if (QString::fromLatin1(name) == QLatin1String("Form1Client"))
            at = QPoint(620, 2);
        if (QString::fromLatin1(name) == QLatin1String("Panel10"))
            at = QPoint(1, 50);
        QTest::mouseMove(w, at);
        EXPECT_EQ(f.cursor(), Qt::ArrowCursor) << name;
    }
    const char* keeping[] = {"bb1", "bb5", "Label2", "ledlabel1", "ledlabel2", "ledlabel3", "ledlabel7"};
    for (const char* name : keeping) {
        f.hover(0, 0);
        QTest::mouseMove(f.control(name), QPoint(5, 5));
        EXPECT_EQ(f.cursor(), Qt::SizeFDiagCursor) << name;
    }
}

namespace {

// Balls 1, 2, 3, 4, 5 at (0,0), (3,0), (2,0), (2,2), (3,3); every ball but 1 already on its
// target; ball 1's target is (1,1), one right click away.
void nearlySolved(PresetRandom& random)
{
    random.values = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 1, 0, 3, 0, 2, 2, 2, 3, 3};
}

} // namespace

// Catches a move through real mouse events that does not move the ball picture, show the tick,
// count down the budget or enable undo; and a refused one without the cross and the sound.
TEST(Moves, ThroughMouseEvents)
{
    WindowFixture f;
    nearlySolved(f.random);
    f.form->Neu1->trigger();
    f.random.values = {};
    f.click(2, 0, Qt::RightButton); // ball 3 on a rising diagonal: up-right is off the board
    EXPECT_EQ(f.form->Image2->picture(), f.form->igf->picture());
    EXPECT_EQ(f.player.played, QStringList{"invalid"});
    f.click(3, 0, Qt::LeftButton); // ball 2, horizontal: left onto ball 3
    EXPECT_EQ(f.player.played, (QStringList{"invalid", "invalid"}));
    EXPECT_FALSE(f.form->mnbc->isEnabled());

    f.click(2, 2, Qt::RightButton); // ball 4, horizontal: right to (3,2)
    EXPECT_EQ(f.form->b[4]->pos(), QPoint(3 * 72 + 22, 2 * 72 + 90));
    EXPECT_EQ(f.form->Image2->picture(), f.form->igg->picture());
    EXPECT_EQ(f.form->ledlabel[6]->Value(), 7);
    EXPECT_TRUE(f.form->mnbc->isEnabled());
    EXPECT_EQ(f.player.played.last(), QStringLiteral("move"));

    // Undo by its shortcut: the ball is back, 5 points are gone and the minus sign shows.
    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.form->b[4]->pos(), QPoint(2 * 72 + 22, 2 * 72 + 90));
    EXPECT_EQ(f.form->ledlabel[1]->Value(), 5);
    EXPECT_TRUE(f.form->Label8->isVisible());
    EXPECT_FALSE(f.form->mnbc->isEnabled());
    // A second Ctrl+Z does nothing.
    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.form->game().state().Score, -5);
}

// Catches a board that stops tracking while the left button, pressed over it, is held outside:
// beyond the right and bottom edges the last column and row count, negative coordinates keep them.
TEST(PointerHints, TrackingWhileTheLeftButtonIsHeld)
{
    WindowFixture f;
    f.hover(1, 1);
    QTest::mousePress(f.board(), Qt::LeftButton, {}, WindowFixture::hollow(1, 1));
    QTest::mouseMove(f.control("Image3"), QPoint(10, 10));
    EXPECT_EQ(f.form->game().state().HoverColumn, 4);
    EXPECT_EQ(f.form->game().state().HoverRow, 1);
    EXPECT_EQ(f.cursor(), Qt::SizeFDiagCursor);
    QTest::mouseMove(f.control("Image8"), QPoint(5, 5));
    EXPECT_EQ(f.form->game().state().HoverColumn, 0);
    EXPECT_EQ(f.form->game().state().HoverRow, 1) << "a negative y keeps the row";
    QTest::mouseRelease(f.control("Image8"), Qt::LeftButton, {}, QPoint(5, 5));
}

// Catches a release that still uses an axis after the window gave the pointer its default shape:
// over the logo, or for the question before closing.
TEST(Moves, ReleaseWithTheDefaultPointerDoesNothing)
{
    const std::pair<const char*, std::function<void(WindowFixture&)>> wipes[] = {
        {"logo", [](WindowFixture& f) { QTest::mouseMove(f.control("Image8"), QPoint(5, 5)); }},
        {"close declined",
         [](WindowFixture& f) {
             f.dialogs.confirmAnswers = {false};
             f.form->close();
         }},
    };
    for (const auto& [name, wipe] : wipes) {
        WindowFixture f;
        nearlySolved(f.random);
        f.form->Neu1->trigger();
        f.hover(0, 0);
        ASSERT_EQ(f.cursor(), Qt::SizeFDiagCursor) << name;
        wipe(f);
        ASSERT_EQ(f.cursor(), Qt::ArrowCursor) << name;
        QTest::mousePress(f.board(), Qt::RightButton, {}, WindowFixture::hollow(0, 0));
        QTest::mouseRelease(f.board(), Qt::RightButton, {}, WindowFixture::hollow(0, 0));
        EXPECT_EQ(f.form->game().state().BallGrid[0][0], 1) << name;
        EXPECT_TRUE(f.player.played.isEmpty()) << name;
    }
}

// Catches the left button not holding the mouse for the board, and the right button holding it.
TEST(Moves, ButtonsReachTheBoardAsTheyShould)
{
    WindowFixture f;
    nearlySolved(f.random);
    f.form->Neu1->trigger();
    QWidget* preview = f.control("Image3");

    // Left pressed over the board, released over the preview: still a move of the hovered ball.
    f.hover(2, 2);
    QTest::mousePress(f.board(), Qt::LeftButton, {}, WindowFixture::hollow(2, 2));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(f.form->game().state().BallGrid[1][2], 4);

    // Right pressed over the board, released over the preview: nothing.
    f.hover(1, 2);
    QTest::mousePress(f.board(), Qt::RightButton, {}, WindowFixture::hollow(1, 2));
    QTest::mouseMove(preview, QPoint(10, 10));
    QTest::mouseRelease(preview, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(f.form->game().state().BallGrid[1][2], 4);

    // Left pressed elsewhere and released over the board: nothing.
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(f.board(), WindowFixture::hollow(1, 2));
    QTest::mouseRelease(f.board(), Qt::LeftButton, {}, WindowFixture::hollow(1, 2));
    EXPECT_EQ(f.form->game().state().BallGrid[1][2], 4);
}

// Catches a caption that does not fit the fixed box the layout gives it.
TEST(MainWindow, EveryCaptionFitsItsBox)
{
    WindowFixture f;
    for (QLabel* label : f.form->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->objectName().toStdString();
        EXPECT_LE(metrics.ascent() + metrics.descent(), label->height()) << label->objectName().toStdString();
    }
}

// Catches sounds that play with the switch off, or a switch that stops the waits of the count-up.
TEST(Sounds, SwitchOffPlaysNothingButTheCountUpStillWaits)
{
    WindowFixture f;
    f.random.values = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 1, 0, 3, 0, 2, 2, 2, 3, 3};
    f.form->Neu1->trigger();
    f.form->Soundeffekte1->trigger();
    f.click(2, 0, Qt::RightButton); // refused
    f.click(0, 0, Qt::RightButton); // solves
    EXPECT_TRUE(f.player.played.isEmpty());
    EXPECT_EQ(f.pauses.size(), 6);
    f.form->Soundeffekte1->trigger();
    for (int c = 0; c < 5 && f.player.played.isEmpty(); ++c)
        for (int r = 0; r < 5; ++r)
            f.click(c, r, Qt::LeftButton);
    EXPECT_FALSE(f.player.played.isEmpty());
}

// Catches a count-up that a click, a menu command or a close request can disturb: they change
// nothing while it runs, and the close question comes once it has ended.
TEST(Moves, NothingDisturbsTheCountUp)
{
    WindowFixture f;
    f.random.values = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 1, 0, 3, 0, 2, 2, 2, 3, 3};
    f.form->Neu1->trigger();
    int waits = 0;
    f.onPause = [&](int) {
        if (waits++ != 2)
            return;
        const int score = f.form->game().state().Score;
        f.dialogs.confirmAnswers = {true, true, true};
        f.click(3, 0, Qt::LeftButton);
        f.form->Neu1->trigger();
        f.form->NeuesRtsel1->trigger();
        QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
        f.form->close();
        EXPECT_EQ(f.form->game().state().Score, score);
        EXPECT_EQ(f.form->game().state().Lives, 9);
        EXPECT_EQ(f.form->game().state().BallGrid[3][0], 2);
        EXPECT_TRUE(f.form->isVisible());
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        f.dialogs.confirmAnswers = {false};
    };
    f.click(0, 0, Qt::RightButton);
    EXPECT_EQ(waits, 6);
    EXPECT_EQ(f.form->game().state().Score, 440);
    EXPECT_EQ(f.dialogs.shown, QStringList{QStringLiteral("confirm: Programm beenden?")});
    EXPECT_TRUE(f.form->isVisible()) << "answered \"&Nein\"";
}

// Catches a shared accelerator that runs a command: N in the open game menu only moves the
// highlight between "&Neu" and "&Neues Rätsel".
TEST(MainWindow, SharedAcceleratorOnlyMovesTheHighlight)
{
    WindowFixture f;
    int triggered = 0;
    for (QAction* a : f.form->Spiel1->actions())
        QObject::connect(a, &QAction::triggered, [&] { ++triggered; });
    f.form->Spiel1->popup(f.form->mapToGlobal(QPoint(0, 0)));
    QTest::keyClick(f.form->Spiel1, Qt::Key_N);
    EXPECT_EQ(f.form->Spiel1->activeAction(), f.form->Neu1);
    QTest::keyClick(f.form->Spiel1, Qt::Key_N);
    EXPECT_EQ(f.form->Spiel1->activeAction(), f.form->NeuesRtsel1);
    EXPECT_EQ(triggered, 0);
    EXPECT_FALSE(f.form->game().state().GameActive);
    f.form->Spiel1->hide();
}

namespace {

// The point of hollow (column, row) in the main window's own coordinates.
QPoint windowPoint(const WindowFixture& f, int column, int row)
{
    return f.board()->mapTo(f.form.get(), WindowFixture::hollow(column, row));
}

} // namespace

// Catches a release or a movement over another window that acts on the board hidden beneath it:
// a right button pressed on a visible ball and released over the help window, above another ball.
TEST(Routing, NothingReachesTheBoardWhereAnotherWindowCoversIt)
{
    WindowFixture f;
    nearlySolved(f.random);
    f.form->Neu1->trigger();
    f.form->Hilfe2->trigger();
    QWidget* help = f.form->helpViewer().window();
    ASSERT_NE(help, nullptr);
    // The help window over the board's columns 3 and 4, with its left edge between columns 2 and 3.
    const QPoint coverAt = f.board()->mapToGlobal(QPoint(226, 0));
    help->move(coverAt);
    help->raise();
    QApplication::processEvents();
    const QPoint inHelp = f.board()->mapToGlobal(WindowFixture::hollow(3, 3));
    ASSERT_EQ(QApplication::topLevelAt(inHelp), help) << "the platform does not tell which window is on top";
    const GameState before = f.form->game().state();

    f.hover(2, 2); // ball 4, horizontal, in sight
    QWindow* window = f.form->windowHandle();
    QTest::mousePress(window, Qt::RightButton, {}, windowPoint(f, 2, 2));
    QTest::mouseMove(window, windowPoint(f, 3, 3)); // over ball 5, behind the help window
    EXPECT_EQ(f.form->game().state().HoverColumn, 2) << "a movement behind the help window was tracked";
    QTest::mouseRelease(window, Qt::RightButton, {}, windowPoint(f, 3, 3));

    EXPECT_EQ(f.form->game().state().BallGrid[3][3], 5);
    EXPECT_EQ(f.form->game().state().BallGrid[2][2], 4);
    EXPECT_EQ(f.form->game().state().MoveBudget[5], before.MoveBudget[5]);
    EXPECT_TRUE(f.player.played.isEmpty());
    EXPECT_FALSE(f.form->mnbc->isEnabled());
    f.form->helpViewer().helpCommand(HELP_QUIT, 0);
}

// Catches a right button pressed outside the routed controls (on the menu bar's empty part) whose
// release over the board is lost, and a drag from there that does not track the hovered hollow.
TEST(Routing, RightPressOnTheMenuBarThenReleaseOverTheBoard)
{
    WindowFixture f;
    nearlySolved(f.random);
    f.form->Neu1->trigger();
    QMenuBar* bar = f.form->menuBar();
    const QPoint emptyBar = bar->mapTo(f.form.get(), QPoint(bar->width() - 5, bar->height() / 2));
    ASSERT_EQ(bar->actionAt(bar->mapFrom(f.form.get(), emptyBar)), nullptr);

    QWindow* window = f.form->windowHandle();
    QTest::mousePress(window, Qt::RightButton, {}, emptyBar);
    QTest::mouseMove(window, windowPoint(f, 2, 2) + QPoint(1, 1));
    QTest::mouseMove(window, windowPoint(f, 2, 2));
    EXPECT_EQ(f.form->game().state().HoverColumn, 2);
    EXPECT_EQ(f.form->game().state().HoverRow, 2);
    EXPECT_EQ(f.cursor(), Qt::SizeHorCursor);
    QTest::mouseRelease(window, Qt::RightButton, {}, windowPoint(f, 2, 2));

    EXPECT_EQ(f.form->game().state().BallGrid[3][2], 4) << "ball 4 moves right";
    EXPECT_EQ(f.player.played, QStringList{"move"});

    // The left button pressed there still holds the mouse for the menu bar: nothing reaches the board.
    f.hover(1, 1);
    QTest::mousePress(window, Qt::LeftButton, {}, emptyBar);
    QTest::mouseMove(window, windowPoint(f, 3, 2));
    EXPECT_EQ(f.form->game().state().HoverColumn, 1);
    QTest::mouseRelease(window, Qt::LeftButton, {}, windowPoint(f, 3, 2));
    EXPECT_EQ(f.form->game().state().BallGrid[3][2], 4);
    EXPECT_EQ(f.player.played, QStringList{"move"});
}

// Catches the axis pointer leaking out of the game window: the application-wide pointer shows
// it over the help window and over an opened menu.
TEST(PointerHints, TheAxisBelongsToTheGameWindowOnly)
{
    WindowFixture f;
    f.form->Hilfe2->trigger();
    QWidget* help = f.form->helpViewer().window();
    ASSERT_NE(help, nullptr);
    // Beside the game window, so the board stays in sight.
    help->move(f.form->frameGeometry().topRight() + QPoint(10, 0));
    f.hover(2, 2);
    ASSERT_EQ(f.cursor(), Qt::SizeHorCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(help->cursor().shape(), Qt::ArrowCursor);
    f.form->Spiel1->popup(f.form->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(f.form->Spiel1->cursor().shape(), Qt::ArrowCursor);
    f.form->Spiel1->hide();
    EXPECT_EQ(f.form->game().state().HoverColumn, 2) << "the recorded axis stays";
    EXPECT_EQ(f.cursor(), Qt::SizeHorCursor);
    f.form->helpViewer().helpCommand(HELP_QUIT, 0);
}
