// A whole game on the real window: a solved puzzle, a lost round, undo, bought puzzles and the
// end of the game with a highscore entry, driven by mouse events and menu commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/picturebox.h"
#include "controls/digitspanel.h"
#include "highscore/highscorefile.h"
#include "windowfixture.h"

namespace {

// Balls 1..5 at (0,0), (3,0), (2,0), (2,2), (3,3), all on their targets but ball 1, whose
// target is (1,1). Draws are row first, then column.
const std::deque<int> nearlySolved = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 1, 0, 3, 0, 2, 2, 2, 3, 3};
// The same balls, with ball 1's target far away at (3,1).
const std::deque<int> farTarget = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 3, 0, 3, 0, 2, 2, 2, 3, 3};

} // namespace

// Catches any break in the chain from mouse events and menu commands through the rules to what
// the window shows, the sounds it asks for, the boxes it opens and the highscore file it writes.
TEST(WholeGame, FromTheFirstPuzzleToTheHighscore)
{
    WindowFixture f;
    TForm1& form = *f.form;
    ASSERT_FALSE(QFile::exists(QStringLiteral("Highscore.hsf")));
    inithighscore();

    // A solved puzzle: 50 at once, then each ball's moves left, ten points each.
    f.random.values = nearlySolved;
    form.Neu1->trigger();
    f.random.values = farTarget;
    f.click(0, 0, Qt::RightButton);
    EXPECT_EQ(form.game().state().Score, SolvedBonus + PointsPerMoveLeft * (StartBudget - 1 + StartBudget * 4));
    EXPECT_EQ(form.ledlabel[1]->Value(), 440);
    EXPECT_EQ(f.pauses, (QList<int>{2500, 750, 750, 750, 750, 750}));
    EXPECT_EQ(f.player.played, (QStringList{"move", "Victory", "points", "points", "points", "points", "points"}));
    for (int n = 3; n <= 7; ++n)
        EXPECT_EQ(form.ledlabel[n]->Value(), 8);
    EXPECT_FALSE(form.mnbc->isEnabled());

    // A lost round: ball 1 runs back and forth around (0,0), (1,1), (0,1) until its 8 moves are gone.
    const struct {
        int column, row;
        Qt::MouseButton button;
    } loop[] = {{0, 0, Qt::RightButton}, {1, 1, Qt::LeftButton}, {0, 1, Qt::LeftButton}};
    for (int move = 0; move < 8; ++move)
        f.click(loop[move % 3].column, loop[move % 3].row, loop[move % 3].button);
    EXPECT_EQ(form.game().state().Lives, 8);
    EXPECT_EQ(form.ledlabel[2]->Value(), 8);
    EXPECT_EQ(f.dialogs.shown.last(),
              QStringLiteral("information: Diese Runde haben Sie leider verloren. Aber Sie haben noch 8 Versuche."));
    EXPECT_EQ(f.player.played.last(), QStringLiteral("loosegame"));

    // Undo of the first move that goes through costs 5 points.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            if (form.game().state().BallGrid[c][r] && !form.mnbc->isEnabled())
                for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
                    if (!form.mnbc->isEnabled())
                        f.click(c, r, button);
    ASSERT_TRUE(form.mnbc->isEnabled());
    form.mnbc->trigger();
    EXPECT_EQ(form.game().state().Score, 435);

    // Bought puzzles until the last life goes; then the highscore entry and no new game.
    for (int i = 0; i < 8; ++i)
        f.dialogs.confirmAnswers.push_back(true);
    f.dialogs.inputAnswers = {QStringLiteral("Jürgen")};
    f.dialogs.confirmAnswers.push_back(true);  // "Jürgen" übernehmen?
    f.dialogs.confirmAnswers.push_back(false); // Neues Spiel?
    for (int i = 0; i < 8; ++i)
        form.NeuesRtsel1->trigger();
    EXPECT_EQ(form.game().state().Lives, 0);
    EXPECT_FALSE(form.game().state().GameActive);
    EXPECT_TRUE(f.dialogs.shown.contains(
        QStringLiteral("information: Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 435 Punkte erspielt.")));
    EXPECT_EQ(f.dialogs.shown.last(), QStringLiteral("confirm: Neues Spiel?"));

    HighscoreTable table{};
    readHighscoreTable(table);
    EXPECT_EQ(table.rows[0].points, 435);
    EXPECT_EQ(entryName(table.rows[0]), QStringLiteral("Jürgen"));
}

// Catches a highscore file error that escapes the command which ended the game (it would
// unwind through Qt's event code) instead of being reported there, or a game that goes on
// asking "Neues Spiel?" after the failed entry.
TEST(WholeGame, FailedHighscoreEntryIsReportedByTheCommand)
{
    enum class Ending { LastPuzzleBought, LastRoundLost };
    for (Ending ending : {Ending::LastPuzzleBought, Ending::LastRoundLost}) {
        SCOPED_TRACE(ending == Ending::LastPuzzleBought ? "bought" : "lost");
        WindowFixture f;
        TForm1& form = *f.form;
        // A folder where the table should be: every read and write of it fails.
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("Highscore.hsf")));

        f.random.values = nearlySolved;
        form.Neu1->trigger();
        f.random.values = farTarget;
        f.click(0, 0, Qt::RightButton);
        ASSERT_GT(form.game().state().Score, 0);

        const int bought = ending == Ending::LastPuzzleBought ? 9 : 8;
        for (int i = 0; i < bought; ++i) {
            f.dialogs.confirmAnswers.push_back(true);
            f.random.values = farTarget;
            if (i + 1 < bought)
                form.NeuesRtsel1->trigger();
        }
        if (ending == Ending::LastPuzzleBought) {
            EXPECT_NO_THROW(form.NeuesRtsel1->trigger());
        } else {
            form.NeuesRtsel1->trigger();
            ASSERT_EQ(form.game().state().Lives, 1);
            const struct {
                int column, row;
                MouseButton button;
            } loop[] = {{0, 0, MouseButton::Right}, {1, 1, MouseButton::Left}, {0, 1, MouseButton::Left}};
            for (int move = 0; move < 8; ++move) {
                f.hover(loop[move % 3].column, loop[move % 3].row);
                EXPECT_NO_THROW(form.Label5MouseUp(loop[move % 3].button));
            }
        }
        EXPECT_EQ(form.game().state().Lives, 0);
        ASSERT_FALSE(f.dialogs.shown.isEmpty());
        EXPECT_TRUE(f.dialogs.shown.last().startsWith(QStringLiteral("error: "))) << f.dialogs.shown.last().toStdString();
        EXPECT_FALSE(f.dialogs.shown.contains(QStringLiteral("confirm: Neues Spiel?")));
    }
}
