// Playing without a mouse: the keyboard's frame on the board, the axis drawn in it, Return and
// Space as the buttons' releases, and what a screen reader is told.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "app/accessibility.h"
#include "app/boardcursor.h"
#include "app/infobox.h"
#include "app/picturebox.h"
#include "controls/digitspanel.h"
#include "dialogs/dialogs.h"
#include "support/screenscale.h"
#include "windowfixture.h"

#include <algorithm>
#include <cmath>

namespace {

// Balls 1 (0,0), 3 (2,0), 2 (3,0), 4 (2,2), 5 (3,3); all but ball 1 on their targets; ball 1's
// target is (1,1), one right release away.
void nearlySolved(PresetRandom& random)
{
    random.values = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 1, 0, 3, 0, 2, 2, 2, 3, 3};
}

// A key pressed and let go as the window system delivers it: to the window's focused control.
void key(WindowFixture& f, Qt::Key k)
{
    QTest::keyClick(f.form->windowHandle(), k);
}

// Moves the frame onto hollow (column, row), showing it first if needed.
void frameTo(WindowFixture& f, Hollow to)
{
    BoardCursor& cursor = f.form->boardCursor();
    if (!cursor.shown())
        key(f, Qt::Key_Up);
    for (int guard = 0; guard < 10 && !(cursor.hollow() == to); ++guard) {
        const Hollow at = cursor.hollow();
        key(f, at.column < to.column   ? Qt::Key_Right
               : at.column > to.column ? Qt::Key_Left
               : at.row < to.row       ? Qt::Key_Down
                                       : Qt::Key_Up);
    }
    ASSERT_TRUE(cursor.hollow() == to);
}

// The pointer onto the title logo, off the board: the window gives it the default shape. From a
// neighbouring pixel, since a move to where the pointer already is is no movement.
void pointAtLogo(WindowFixture& f)
{
    QTest::mouseMove(f.control("Image8"), QPoint(7, 7));
    QTest::mouseMove(f.control("Image8"), QPoint(5, 5));
}

Hollow hovered(WindowFixture& f)
{
    return {f.form->game().state().HoverColumn, f.form->game().state().HoverRow};
}

CellAxis axisOfCursor(Qt::CursorShape shape)
{
    switch (shape) {
    case Qt::SizeVerCursor: return CellAxis::Vertical;
    case Qt::SizeHorCursor: return CellAxis::Horizontal;
    case Qt::SizeBDiagCursor: return CellAxis::RisingDiagonal;
    default: return CellAxis::FallingDiagonal;
    }
}

// The frame's rectangle in the client area.
QRect frameInClient(Hollow hollow)
{
    return BoardCursor::frameRect(hollow).translated(0, 69);
}

// The axes whose sizing arrow shows in the drawing `framed` over hollow `hollow`: a point 11
// pixels from the centre in both senses along an axis is dark and was not dark without the frame.
std::vector<CellAxis> drawnAxes(const QImage& plain, const QImage& framed, Hollow hollow, qreal ratio)
{
    const QPointF centre = QRectF(frameInClient(hollow)).center();
    const qreal d = 11;
    const qreal s = d / std::sqrt(2.0);
    const std::pair<CellAxis, QPointF> directions[] = {{CellAxis::Vertical, {0, d}},
                                                       {CellAxis::Horizontal, {d, 0}},
                                                       {CellAxis::RisingDiagonal, {s, -s}},
                                                       {CellAxis::FallingDiagonal, {s, s}}};
    auto dark = [](QRgb c) { return qRed(c) + qGreen(c) + qBlue(c) < 90; };
    auto arrowAt = [&](QPointF p) {
        const QPoint at = (p * ratio).toPoint();
        return dark(framed.pixel(at)) && framed.pixel(at) != plain.pixel(at);
    };
    std::vector<CellAxis> axes;
    for (const auto& [axis, step] : directions)
        if (arrowAt(centre + step) && arrowAt(centre - step))
            axes.push_back(axis);
    return axes;
}

// The bounding box of every pixel in which two drawings differ, in logical pixels.
QRect differences(const QImage& a, const QImage& b, qreal ratio)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(int(x / ratio), int(y / ratio), 1, 1);
    return box;
}

} // namespace

// Catches arrow keys that move the frame the wrong way, run off the board, or leave the game's
// hovered hollow behind; and a first key that moves instead of showing the frame where it belongs.
TEST(Keyboard, ArrowsMoveTheFrameAndStopAtTheEdges)
{
    WindowFixture f;
    BoardCursor& cursor = f.form->boardCursor();
    EXPECT_FALSE(cursor.shown());
    key(f, Qt::Key_Left);
    ASSERT_TRUE(cursor.shown());
    EXPECT_TRUE(cursor.hollow() == (Hollow{2, 2})) << "no pointer over the board: the middle";

    struct Step {
        Qt::Key key;
        int times;
        Hollow expected;
    };
    const Step steps[] = {
        {Qt::Key_Left, 1, {1, 2}}, {Qt::Key_Left, 4, {0, 2}},  {Qt::Key_Up, 1, {0, 1}},   {Qt::Key_Up, 5, {0, 0}},
        {Qt::Key_Right, 3, {3, 0}}, {Qt::Key_Right, 6, {4, 0}}, {Qt::Key_Down, 2, {4, 2}}, {Qt::Key_Down, 7, {4, 4}},
        {Qt::Key_Left, 2, {2, 4}},
    };
    for (const Step& step : steps) {
        for (int i = 0; i < step.times; ++i)
            key(f, step.key);
        EXPECT_TRUE(cursor.hollow() == step.expected) << step.expected.column << "," << step.expected.row;
        EXPECT_TRUE(hovered(f) == step.expected) << step.expected.column << "," << step.expected.row;
        EXPECT_EQ(cursor.axisShown(), cellAxis(step.expected.column, step.expected.row));
    }

}

// Catches a first arrow key that does not show the frame on the hollow the pointer rests on.
TEST(Keyboard, FirstArrowFramesTheHoveredHollow)
{
    WindowFixture g;
    g.hover(3, 1);
    key(g, Qt::Key_Down);
    ASSERT_TRUE(g.form->boardCursor().shown());
    EXPECT_TRUE(g.form->boardCursor().hollow() == (Hollow{3, 1}));
    key(g, Qt::Key_Down);
    EXPECT_TRUE(g.form->boardCursor().hollow() == (Hollow{3, 2}));
}

// Catches Return and Space that do anything else than the left and right button's release over
// the same hollow: other moves, refusals, sounds, counters, the count-up, lost rounds, the end.
TEST(Keyboard, ReturnAndSpaceAreTheButtonsReleases)
{
    struct Case {
        const char* what;
        Hollow hollow;
        Qt::MouseButton button;
        std::function<void(WindowFixture&)> setup;
    };
    const auto moveBall4To13 = [](WindowFixture& f) {
        GameState& s = f.form->game().state();
        s.BallGrid[2][2] = 0;
        s.BallGrid[1][3] = 4;
        f.form->setball(4, 1, 3);
    };
    const auto lastMoveOfBall5 = [](WindowFixture& f) { f.form->game().state().MoveBudget[5] = 1; };
    const Case cases[] = {
        {"rising diagonal, off the board", {2, 0}, Qt::RightButton, {}},
        {"rising diagonal, down-left", {2, 0}, Qt::LeftButton, {}},
        {"horizontal, onto another ball", {3, 0}, Qt::LeftButton, {}},
        {"horizontal, right", {2, 2}, Qt::RightButton, {}},
        {"horizontal, left", {2, 2}, Qt::LeftButton, {}},
        {"vertical, up", {1, 3}, Qt::LeftButton, moveBall4To13},
        {"vertical, down", {1, 3}, Qt::RightButton, moveBall4To13},
        {"falling diagonal, off the board", {0, 0}, Qt::LeftButton, {}},
        {"falling diagonal, solves the puzzle", {0, 0}, Qt::RightButton, {}},
        {"empty hollow", {1, 1}, Qt::LeftButton, {}},
        {"last move lost, a round lost", {3, 3}, Qt::LeftButton, lastMoveOfBall5},
        {"last move lost with the last life",
         {3, 3},
         Qt::LeftButton,
         [&](WindowFixture& f) {
             lastMoveOfBall5(f);
             f.form->game().state().Lives = 1;
         }},
        {"before any game", {2, 2}, Qt::RightButton, [](WindowFixture& f) { f.form->game().state().GameActive = false; }},
    };
    // What a player can see, hear and keep after the release.
    struct Outcome {
        GameState state;
        QStringList played;
        QStringList shown;
        QList<int> pauses;
        QImage status;
        bool undo = false;
        std::vector<int> displays;
    };
    // One window at a time: two windows on the same spot would hide one board under the other.
    const auto play = [](const Case& c, bool keys) {
        WindowFixture f;
        nearlySolved(f.random);
        f.form->Neu1->trigger();
        if (c.setup)
            c.setup(f);
        f.player.played.clear();
        if (keys) {
            frameTo(f, c.hollow);
            key(f, c.button == Qt::LeftButton ? Qt::Key_Return : Qt::Key_Space);
        } else {
            f.click(c.hollow.column, c.hollow.row, c.button);
        }
        Outcome o{f.form->game().state(), f.player.played, f.dialogs.shown, f.pauses, f.form->Image2->picture(),
                  f.form->mnbc->isEnabled(), {}};
        for (int n = 1; n <= 7; ++n)
            o.displays.push_back(f.form->ledlabel[n]->Value());
        return o;
    };
    for (const Case& c : cases) {
        const Outcome byMouse = play(c, false);
        const Outcome byKeys = play(c, true);
        EXPECT_TRUE(byKeys.state == byMouse.state) << c.what;
        EXPECT_EQ(byKeys.played, byMouse.played) << c.what;
        EXPECT_EQ(byKeys.shown, byMouse.shown) << c.what;
        EXPECT_EQ(byKeys.pauses, byMouse.pauses) << c.what;
        EXPECT_EQ(byKeys.status, byMouse.status) << c.what;
        EXPECT_EQ(byKeys.undo, byMouse.undo) << c.what;
        EXPECT_EQ(byKeys.displays, byMouse.displays) << c.what;
    }
    // The cases do reach every outcome: a refusal, a move, the count-up, a lost round, the end.
    EXPECT_EQ(play(cases[0], true).played, QStringList{"invalid"});
    EXPECT_EQ(play(cases[8], true).pauses.size(), 6);
    EXPECT_EQ(play(cases[10], true).state.Lives, 8);
    EXPECT_FALSE(play(cases[11], true).state.GameActive);
}

// Catches keys that act while the count-up runs or while a box is open.
TEST(Keyboard, KeysDoNothingWhileBusyOrWhileABoxIsOpen)
{
    {
        WindowFixture f;
        nearlySolved(f.random);
        f.form->Neu1->trigger();
        frameTo(f, {0, 0});
        int waits = 0;
        f.onPause = [&](int) {
            if (waits++ != 1)
                return;
            const GameState before = f.form->game().state();
            for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space})
                key(f, k);
            EXPECT_TRUE(f.form->game().state() == before);
            EXPECT_TRUE(f.form->boardCursor().hollow() == (Hollow{0, 0}));
        };
        // Space solves the puzzle with ball 1; more keys arrive during the count-up.
        key(f, Qt::Key_Space);
        EXPECT_EQ(waits, 6);
    }
    {
        QtDialogs boxes;
        WindowFixture f(&boxes);
        nearlySolved(f.random);
        f.form->Neu1->trigger();
        frameTo(f, {2, 2});
        const GameState before = f.form->game().state();
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            // Straight to the main window, past the box's hold on the input.
            for (Qt::Key k : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space})
                QTest::keyClick(f.form.get(), k);
            EXPECT_TRUE(f.form->boardCursor().hollow() == (Hollow{2, 2}));
            box->button(QMessageBox::No)->click();
        });
        f.form->NeuesRtsel1->trigger();
        EXPECT_TRUE(seen);
        EXPECT_TRUE(f.form->game().state().BallGrid == before.BallGrid);
        EXPECT_EQ(f.form->game().state().Lives, before.Lives);
    }
}

// Catches a frame that stays when the mouse comes back over the board, and mouse play that the
// keyboard changed.
TEST(Keyboard, MouseOverTheBoardHidesTheFrame)
{
    WindowFixture f;
    nearlySolved(f.random);
    f.form->Neu1->trigger();
    frameTo(f, {2, 0});
    EXPECT_EQ(f.cursor(), Qt::ArrowCursor) << "the hint is in the frame, not on the pointer";
    f.hover(2, 2);
    EXPECT_FALSE(f.form->boardCursor().shown());
    EXPECT_FALSE(f.form->boardCursor().axisShown());
    EXPECT_EQ(f.cursor(), Qt::SizeHorCursor);
    // Return without the frame does nothing; the mouse moves as before.
    key(f, Qt::Key_Return);
    EXPECT_EQ(f.form->game().state().BallGrid[2][2], 4);
    f.click(2, 2, Qt::RightButton);
    EXPECT_EQ(f.form->game().state().BallGrid[3][2], 4);
}

// Catches keyboard play that takes over the window's shortcuts: Strg+Z and F2 still work with
// the frame shown, and a key with Ctrl or Alt moves nothing.
TEST(Keyboard, ShortcutsKeepTheirMeaning)
{
    WindowFixture f;
    nearlySolved(f.random);
    f.form->Neu1->trigger();
    frameTo(f, {2, 2});
    key(f, Qt::Key_Space);
    ASSERT_EQ(f.form->game().state().BallGrid[3][2], 4);
    QTest::keyClick(f.form->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.form->game().state().BallGrid[2][2], 4);
    EXPECT_EQ(f.form->game().state().Score, -5);
    const int boxes = f.infoBoxes;
    QTest::keyClick(f.form->windowHandle(), Qt::Key_F2);
    EXPECT_EQ(f.infoBoxes, boxes + 1);
    for (Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::ShiftModifier}) {
        QTest::keyClick(f.form->windowHandle(), Qt::Key_Left, modifier);
        QTest::keyClick(f.form->windowHandle(), Qt::Key_Space, modifier);
    }
    EXPECT_TRUE(f.form->boardCursor().hollow() == (Hollow{2, 2}));
    EXPECT_EQ(f.form->game().state().BallGrid[2][2], 4);
}

// Catches a keyboard hint that survives what wipes the pointer's: the pointer over the logo, the
// question before closing, a new puzzle, a lost round. Until the next key, Return does nothing.
TEST(Keyboard, WhatWipesThePointersHintWipesTheFramesToo)
{
    const std::pair<const char*, std::function<void(WindowFixture&)>> wipes[] = {
        {"logo", [](WindowFixture& f) { pointAtLogo(f); }},
        {"close declined",
         [](WindowFixture& f) {
             f.dialogs.confirmAnswers = {false};
             f.form->close();
         }},
        {"new puzzle declined",
         [](WindowFixture& f) {
             f.dialogs.confirmAnswers = {false};
             f.form->NeuesRtsel1->trigger();
         }},
        {"new puzzle laid out",
         [](WindowFixture& f) {
             nearlySolved(f.random);
             f.dialogs.confirmAnswers = {true};
             f.form->NeuesRtsel1->trigger();
         }},
    };
    for (const auto& [name, wipe] : wipes) {
        WindowFixture f;
        nearlySolved(f.random);
        f.form->Neu1->trigger();
        frameTo(f, {0, 0});
        ASSERT_EQ(f.form->boardCursor().axisShown(), CellAxis::FallingDiagonal) << name;
        wipe(f);
        EXPECT_TRUE(f.form->boardCursor().shown()) << name;
        EXPECT_FALSE(f.form->boardCursor().axisShown()) << name;
        f.player.played.clear();
        key(f, Qt::Key_Space);
        EXPECT_EQ(f.form->game().state().BallGrid[0][0], 1) << name;
        EXPECT_TRUE(f.player.played.isEmpty()) << name;
        // The next key brings the hint back, also at the edge where the frame cannot move.
        key(f, Qt::Key_Up);
        EXPECT_EQ(f.form->boardCursor().axisShown(), CellAxis::FallingDiagonal) << name;
        key(f, Qt::Key_Space); // solves the puzzle
        EXPECT_EQ(f.player.played.value(0), QStringLiteral("move")) << name;
        EXPECT_EQ(f.form->game().state().Score, 50 + 10 * (8 + 8 + 8 + 8 + 7)) << name;
    }

    // A lost round wipes it as well.
    WindowFixture f;
    nearlySolved(f.random);
    f.form->Neu1->trigger();
    f.form->game().state().MoveBudget[5] = 1;
    frameTo(f, {3, 3});
    key(f, Qt::Key_Return);
    EXPECT_EQ(f.form->game().state().Lives, 8);
    EXPECT_FALSE(f.form->boardCursor().axisShown());
}

// Catches an axis drawn anywhere but over the framed hollow, a frame that spills over its
// neighbours, and a drawn arrow that points another way than the pointer does over the same
// hollow; at 100 % and at 200 %.
TEST(Keyboard, TheAxisIsDrawnOverTheFramedHollowOnly)
{
    for (qreal ratio : {1.0, 2.0}) {
        WindowFixture f;
        const QImage plain = screenscale::render(*f.form->surface, ratio);
        for (int row = 0; row < BoardSize; ++row)
            for (int column = 0; column < BoardSize; ++column) {
                const Hollow hollow{column, row};
                f.hover(column, row);
                const CellAxis pointed = axisOfCursor(f.cursor());
                // Off the board, so that the first key shows the frame in the middle.
                pointAtLogo(f);
                frameTo(f, hollow);
                const QImage framed = screenscale::render(*f.form->surface, ratio);
                const QRect changed = differences(plain, framed, ratio);
                EXPECT_FALSE(changed.isEmpty());
                EXPECT_TRUE(frameInClient(hollow).contains(changed))
                    << column << "," << row << " at " << ratio << ": " << changed.x() << "," << changed.y() << " "
                    << changed.width() << "x" << changed.height();
                EXPECT_EQ(drawnAxes(plain, framed, hollow, ratio), std::vector<CellAxis>{pointed})
                    << column << "," << row << " at " << ratio;
                f.hover(column, row); // the mouse takes over again: the frame goes
            }
        // With the hint wiped only the frame is left: no arrow.
        frameTo(f, {2, 2});
        pointAtLogo(f);
        const QImage wiped = screenscale::render(*f.form->surface, ratio);
        EXPECT_TRUE(drawnAxes(plain, wiped, {2, 2}, ratio).empty()) << ratio;
        EXPECT_TRUE(frameInClient({2, 2}).contains(differences(plain, wiped, ratio))) << ratio;
    }
}

namespace {

std::vector<std::pair<QAccessible::Event, QString>> heard;

void record(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    QString what = iface ? iface->text(QAccessible::Name) : QString();
    if (event->type() == QAccessible::ValueChanged)
        what += QStringLiteral(" = ") + static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    if (event->type() == QAccessible::DescriptionChanged && iface)
        what += QStringLiteral(": ") + iface->text(QAccessible::Description);
    heard.emplace_back(event->type(), what);
}

bool wasHeard(QAccessible::Event type, const QString& what)
{
    return std::find(heard.begin(), heard.end(), std::pair{type, what}) != heard.end();
}

QString textOf(QWidget* control, QAccessible::Text t)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    return iface ? iface->text(t) : QStringLiteral("<none>");
}

} // namespace

// Catches controls a screen reader cannot name or read, a hollow that tells its axis although it
// is not the focused one, and changes that are not announced: a moved frame, a refused move, a
// lost life.
TEST(Accessibility, NamesValuesAndAnnouncements)
{
    WindowFixture f;
    nearlySolved(f.random);
    f.form->Neu1->trigger();
    // Listening where the window sends its announcements to Qt's accessibility.
    const accessibility::EventSink previous = accessibility::setEventSink(record);
    heard.clear();

    EXPECT_EQ(textOf(f.form->ledlabel[1], QAccessible::Name), QStringLiteral("Punkte"));
    EXPECT_EQ(textOf(f.form->ledlabel[1], QAccessible::Value), QStringLiteral("0"));
    EXPECT_EQ(textOf(f.form->ledlabel[2], QAccessible::Name), QStringLiteral("Leben"));
    EXPECT_EQ(textOf(f.form->ledlabel[2], QAccessible::Value), QStringLiteral("9"));
    const char* const budgets[] = {"Züge der blauen Kugel", "Züge der gelbgrünen Kugel", "Züge der grünen Kugel",
                                   "Züge der roten Kugel", "Züge der holzfarbenen Kugel"};
    for (int ball = 1; ball <= 5; ++ball) {
        EXPECT_EQ(textOf(f.form->ledlabel[ball + 2], QAccessible::Name), QString::fromUtf8(budgets[ball - 1]));
        EXPECT_EQ(textOf(f.form->ledlabel[ball + 2], QAccessible::Value), QStringLiteral("8"));
    }
    EXPECT_EQ(textOf(f.form->Image2, QAccessible::Name), QStringLiteral("Status"));
    EXPECT_EQ(textOf(f.form->Image3, QAccessible::Name), QStringLiteral("Aufgabe"));
    EXPECT_TRUE(textOf(f.form->Image3, QAccessible::Value).startsWith(QStringLiteral("blaue Kugel: Spalte 2, Zeile 2; ")));
    EXPECT_EQ(textOf(f.form->p[1], QAccessible::Name), QStringLiteral("Ziel der blauen Kugel: Spalte 2, Zeile 2"));

    // The board: one control, a child per hollow; the axis only for the framed hollow.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(f.board());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Spielbrett"));
    ASSERT_EQ(board->childCount(), 25);
    frameTo(f, {2, 1});
    heard.clear();
    frameTo(f, {2, 0});
    QAccessibleInterface* framed = accessibility::hollowInterface(f.board(), {2, 0});
    // A reader that keeps what it heard is told that the hollow left behind tells no axis now.
    const auto axisGone = [&](Hollow hollow) {
        return wasHeard(QAccessible::DescriptionChanged,
                        accessibility::hollowInterface(f.board(), hollow)->text(QAccessible::Name) + QStringLiteral(": "));
    };
    EXPECT_TRUE(axisGone({2, 1}));
    EXPECT_EQ(framed->text(QAccessible::Name), QStringLiteral("Spalte 3, Zeile 1, grüne Kugel, Ziel der grünen Kugel"));
    EXPECT_EQ(framed->text(QAccessible::Description), QStringLiteral("steigende Diagonale"));
    EXPECT_EQ(board->focusChild(), framed);
    EXPECT_TRUE(wasHeard(QAccessible::Focus, framed->text(QAccessible::Name)));
    for (int i = 0; i < 25; ++i) {
        if (board->child(i) != framed) {
            EXPECT_TRUE(board->child(i)->text(QAccessible::Description).isEmpty()) << i;
        }
    }
    EXPECT_EQ(accessibility::hollowInterface(f.board(), {1, 1})->text(QAccessible::Name),
              QStringLiteral("Spalte 2, Zeile 2, leer, Ziel der blauen Kugel"));
    const std::pair<Hollow, const char*> axes[] = {{{1, 0}, "senkrecht"}, {{3, 0}, "waagerecht"},
                                                   {{0, 0}, "fallende Diagonale"}};
    for (const auto& [hollow, words] : axes) {
        frameTo(f, hollow);
        EXPECT_EQ(accessibility::hollowInterface(f.board(), hollow)->text(QAccessible::Description), QString::fromUtf8(words));
    }
    // Wiped with the pointer's hint: the focused hollow no longer tells its axis.
    heard.clear();
    pointAtLogo(f);
    EXPECT_TRUE(axisGone({0, 0}));
    EXPECT_TRUE(accessibility::hollowInterface(f.board(), {0, 0})->text(QAccessible::Description).isEmpty());
    // The mouse over the board: no hollow is focused and none tells its axis.
    frameTo(f, {1, 0});
    heard.clear();
    f.hover(0, 0);
    EXPECT_TRUE(axisGone({1, 0}));
    EXPECT_EQ(board->focusChild(), nullptr);
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(board->child(i)->text(QAccessible::Description).isEmpty()) << i;

    // A refused move and a lost life are announced.
    heard.clear();
    frameTo(f, {2, 0});
    key(f, Qt::Key_Space);
    EXPECT_EQ(textOf(f.form->Image2, QAccessible::Value), QStringLiteral("Zug nicht möglich"));
    EXPECT_TRUE(wasHeard(QAccessible::DescriptionChanged, QStringLiteral("Status: Zug nicht möglich")));
    // The score reads with its sign.
    frameTo(f, {2, 2});
    key(f, Qt::Key_Return);
    EXPECT_TRUE(wasHeard(QAccessible::DescriptionChanged, QStringLiteral("Status: Zug ausgeführt")));
    EXPECT_TRUE(wasHeard(QAccessible::ValueChanged, QStringLiteral("Züge der roten Kugel = 7")));
    QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(textOf(f.form->ledlabel[1], QAccessible::Value), QStringLiteral("-5"));
    EXPECT_TRUE(wasHeard(QAccessible::ValueChanged, QStringLiteral("Punkte = -5")));
    f.form->game().state().MoveBudget[5] = 1;
    frameTo(f, {3, 3});
    key(f, Qt::Key_Return);
    EXPECT_TRUE(wasHeard(QAccessible::ValueChanged, QStringLiteral("Leben = 8")));
    EXPECT_EQ(textOf(f.form->ledlabel[2], QAccessible::Value), QStringLiteral("8"));

    accessibility::setEventSink(previous);
}

// Catches dialogs that read worse than they look: the highscore rows, the pictures' texts.
TEST(Accessibility, DialogsReadAsTheyLook)
{
    WindowFixture f;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(textOf(box->findChild<QWidget*>(QStringLiteral("Label1")), QAccessible::Name), QStringLiteral("Platz 1"));
        EXPECT_EQ(textOf(box->findChild<QWidget*>(QStringLiteral("n1")), QAccessible::Name), QStringLiteral("leer"));
        EXPECT_EQ(textOf(box->findChild<QWidget*>(QStringLiteral("p1")), QAccessible::Name), QStringLiteral("0 Punkte"));
        EXPECT_EQ(textOf(box->findChild<QWidget*>(QStringLiteral("Image1")), QAccessible::Name), QStringLiteral("Die Cracks:"));
        EXPECT_EQ(textOf(box->findChild<QWidget*>(QStringLiteral("SpeedButton1")), QAccessible::Name), QStringLiteral("Schließen"));
        // Read in the order of the rows: rank, name, points, then the next row.
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(box);
        QStringList names;
        for (int i = 0; i < dialog->childCount(); ++i)
            names << dialog->child(i)->text(QAccessible::Name);
        const int first = names.indexOf(QStringLiteral("Platz 1"));
        ASSERT_GE(first, 0);
        EXPECT_EQ(names.mid(first, 4), (QStringList{"Platz 1", "leer", "0 Punkte", "Platz 2"}));
        static_cast<QDialog*>(box)->reject();
    });
    f.form->Highscoreanzeigen1->trigger();
    EXPECT_TRUE(seen);

    // The program-info box: the name its picture shows, the version, the button.
    TForm2 info(f.form.get());
    EXPECT_EQ(textOf(info.Image1, QAccessible::Name), QStringLiteral("Kugelwirr"));
    EXPECT_EQ(textOf(info.Label1, QAccessible::Name), QStringLiteral("V1.3"));
    EXPECT_EQ(textOf(info.SpeedButton1, QAccessible::Name), QStringLiteral("OK"));
    EXPECT_EQ(textOf(&info, QAccessible::Name), QStringLiteral("Programminfo"));
}
