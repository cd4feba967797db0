// Seeded random play on the real window, with the screen and the game's invariants checked after every action.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/boardgeometry.h"
#include "app/picturebox.h"
#include "controls/digitspanel.h"
#include "engine/solver.h"
#include "highscore/highscorefile.h"
#include "windowfixture.h"

namespace {

using Rng = std::mt19937_64;

// KUGELWIRR_SOAK_SEED and KUGELWIRR_SOAK_ACTIONS override these, for longer runs and for playing a
// failed run again up to the action it names.
constexpr std::uint64_t DefaultSeed = 20240613;
constexpr long DefaultActions = 20000;
constexpr int BoardWidth = 380;  // the board overlay Label5
constexpr int BoardHeight = 378;
constexpr long ShotInterval = 97; // actions between two comparisons of the screen with a fresh paint

long long envNumber(const char* name, long long fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 0);
    return end && *end == '\0' ? value : fallback;
}

int uniform(Rng& rng, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(rng);
}

bool chance(Rng& rng, double p)
{
    return std::bernoulli_distribution(p)(rng);
}

// Names as players type them: empty, plain, umlauts, too long, characters the file's code page
// lacks, characters outside the basic plane.
QString randomName(Rng& rng)
{
    static const QString names[] = {
        QString(),
        QStringLiteral("Anna"),
        QStringLiteral("Jürgen Größe"),
        QStringLiteral("€uro ÄÖÜß"),
        QString(300, QLatin1Char('x')),
        QStringLiteral("漢字"),
        QString::fromUtf8("\xF0\x9F\x8E\xB1 Kugel"),
        QStringLiteral("  "),
    };
    return names[uniform(rng, 0, std::size(names) - 1)];
}

// Answers every box at random from the soak's generator; the record of what was shown stays.
class RandomDialogs : public ScriptedDialogs {
public:
    explicit RandomDialogs(Rng& rng) : rng_(rng) {}

    // Every confirmation of the current action, in order, with the answer given.
    std::vector<std::pair<QString, bool>> answers;

    bool confirm(QWidget* parent, const QString& text) override
    {
        if (confirmAnswers.empty())
            confirmAnswers.push_back(chance(rng_, 0.5));
        const bool answer = ScriptedDialogs::confirm(parent, text);
        answers.emplace_back(text, answer);
        return answer;
    }
    QString input(QWidget* parent, const QString& caption, const QString& prompt, int maxLength) override
    {
        if (inputAnswers.empty())
            inputAnswers.push_back(randomName(rng_));
        return ScriptedDialogs::input(parent, caption, prompt, maxLength);
    }

private:
    Rng& rng_;
};

enum class Kind {
    BoardMove,   // the pointer to a random pixel over the board, edges and beyond included
    BoardClick,  // onto a hollow, then one button pressed and released there
    Press,       // a button not held pressed over the board or another control
    Release,     // a held button released over the board or another control
    OtherMove,   // the pointer onto another control of the window
    NewGame,     // "&Neu"
    NewPuzzle,   // "&Neues Rätsel"
    UndoMenu,    // "Zug &zurücknehmen" chosen from the menu
    UndoKey,     // Ctrl+Z
    SoundSwitch, // "Soundeffekte"
    Info,        // "&Programminfo" (its box is the fixture's counter)
    Quit,        // "&Beenden", answered at random; a closed window is shown again
    SolverStep,  // the first move of a shortest solution, to reach solved puzzles and the count-up
};

bool releases(Kind kind)
{
    return kind == Kind::BoardClick || kind == Kind::Release || kind == Kind::SolverStep;
}

struct Snapshot {
    GameState state;
    bool undo = false;
    bool sound = false;
    qint64 status = 0;
    qsizetype played = 0;
    qsizetype shown = 0;
    qsizetype pauses = 0;
    std::size_t drawsLeft = 0;
    int infoBoxes = 0;
};

// Everything of the game but the hovered hollow, which pointer tracking may change at any time.
bool sameGame(GameState a, const GameState& b)
{
    a.HoverColumn = b.HoverColumn;
    a.HoverRow = b.HoverRow;
    return a == b;
}

Qt::CursorShape cursorOf(CellAxis axis)
{
    switch (axis) {
    case CellAxis::Vertical: return Qt::SizeVerCursor;
    case CellAxis::Horizontal: return Qt::SizeHorCursor;
    case CellAxis::RisingDiagonal: return Qt::SizeBDiagCursor;
    case CellAxis::FallingDiagonal: return Qt::SizeFDiagCursor;
    }
    return Qt::ArrowCursor;
}

MouseButton gameButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? MouseButton::Left : button == Qt::RightButton ? MouseButton::Right
                                                                                     : MouseButton::Middle;
}

const char* buttonName(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? "left" : button == Qt::RightButton ? "right" : "middle";
}

class Soak {
public:
    Soak(std::uint64_t seed, long actions)
        : seed_(seed), actions_(actions), rng_(seed), draws_(seed ^ 0x9e3779b97f4a7c15ULL), dialogs_(rng_),
          form_(*f_.form)
    {
        inithighscore();
        controls_ = form_.surface->findChildren<QWidget*>();
        controls_.prepend(form_.surface);
        f_.onPause = [this](int) { interfere(); };
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    ~Soak()
    {
        f_.onPause = nullptr;
        QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindow_);
    }

    void run()
    {
        for (action_ = 0; action_ < actions_ && !failed_; ++action_)
            step();
        // Leave no button held for whatever runs after this test.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held_ & button)
                mouseRelease(form_.Label10, button, QPoint(2, 2));
        held_ = {};
        if (!failed_)
            checkHighscoreFile();
    }

    bool failed() const { return failed_; }
    int solvedPuzzles() const { return solved_; }
    int executedMoves() const { return moves_; }
    int endedGames() const { return endedGames_; }
    int lostRounds() const { return lostRounds_; }
    int undos() const { return undos_; }

private:
    // --- choosing and sending actions ---

    Kind chooseKind(bool duringCountUp)
    {
        const GameState& s = form_.game().state();
        if (!duringCountUp) {
            if (guided_ > 0 && s.GameActive && chance(rng_, 0.8))
                return Kind::SolverStep;
            if (guided_ == 0 && s.GameActive && chance(rng_, 1.0 / 120))
                guided_ = 60;
        }
        // Commands are rare in play but are what the count-up must withstand, so they come often there.
        const double command = duringCountUp ? 8 : 1;
        const struct {
            Kind kind;
            double weight;
        } table[] = {
            {Kind::BoardMove, 28},
            {Kind::BoardClick, 24},
            {Kind::Press, 8},
            {Kind::Release, 8},
            {Kind::OtherMove, 10},
            {Kind::NewGame, command * (s.GameActive ? 0.15 : 6)},
            {Kind::NewPuzzle, command * 1.2},
            {Kind::UndoMenu, command * 2},
            {Kind::UndoKey, command * 2},
            {Kind::SoundSwitch, command * 0.6},
            {Kind::Info, command * 0.3},
            {Kind::Quit, command * 0.4},
        };
        double total = 0;
        for (const auto& row : table)
            total += row.weight;
        double pick = std::uniform_real_distribution<double>(0, total)(rng_);
        for (const auto& row : table) {
            if (pick < row.weight)
                return row.kind;
            pick -= row.weight;
        }
        return Kind::BoardMove;
    }

    // A board coordinate: mostly inside, often on a band edge, sometimes just outside.
    int boardCoordinate(int size)
    {
        const int kind = uniform(rng_, 0, 19);
        if (kind < 12)
            return uniform(rng_, 0, size - 1);
        if (kind < 17)
            return uniform(rng_, 0, BoardSize) * BandWidth + uniform(rng_, -2, 1);
        return chance(rng_, 0.5) ? uniform(rng_, -6, -1) : uniform(rng_, size, size + 6);
    }

    QPoint boardPoint() { return {boardCoordinate(BoardWidth), boardCoordinate(BoardHeight)}; }
    std::pair<QWidget*, QPoint> boardTarget() { return {form_.Label5, boardPoint()}; }

    // A random control of the window and a point in it, edges included.
    std::pair<QWidget*, QPoint> otherPoint()
    {
        QWidget* w = controls_[uniform(rng_, 0, controls_.size() - 1)];
        const QPoint at(uniform(rng_, 0, std::max(0, w->width() - 1)), uniform(rng_, 0, std::max(0, w->height() - 1)));
        return {w, at};
    }

    std::optional<Qt::MouseButton> freeButton()
    {
        std::vector<Qt::MouseButton> free;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (!(held_ & b) && b != clicking_)
                free.push_back(b);
        if (free.empty())
            return std::nullopt;
        // The middle button is rarer, as with players.
        if (free.size() > 1 && free.back() == Qt::MiddleButton && !chance(rng_, 0.15))
            free.pop_back();
        return free[uniform(rng_, 0, free.size() - 1)];
    }

    // QTest sends an event meant for a control's pixel (0, 0) to its centre instead; the same
    // pixel is sent through the parent there, which the window routes by screen position anyway.
    std::pair<QWidget*, QPoint> reachable(QWidget* w, QPoint at) const
    {
        while (at.isNull() && w != form_.surface) {
            at = w->mapToParent(at);
            w = w->parentWidget();
        }
        return {w, at.isNull() ? QPoint(1, 0) : at};
    }
    void mouseMove(QWidget* w, QPoint at)
    {
        const auto [target, point] = reachable(w, at);
        QTest::mouseMove(target, point);
    }
    void mousePress(QWidget* w, Qt::MouseButton button, QPoint at)
    {
        const auto [target, point] = reachable(w, at);
        QTest::mousePress(target, button, {}, point);
    }
    void mouseRelease(QWidget* w, Qt::MouseButton button, QPoint at)
    {
        const auto [target, point] = reachable(w, at);
        QTest::mouseRelease(target, button, {}, point);
    }

    // Onto a board pixel from a neighbouring one, so the pointer really moves there.
    void hoverBoard(QPoint at)
    {
        mouseMove(form_.Label5, at + QPoint(1, 0));
        mouseMove(form_.Label5, at);
    }

    std::string describe(const char* what, const QWidget* w, QPoint at)
    {
        std::ostringstream out;
        out << what << ' ' << w->objectName().toStdString() << " (" << at.x() << ',' << at.y() << ')';
        return out.str();
    }

    // What a board click will do, known before it is sent.
    struct ClickPlan {
        Hollow hollow;
        Qt::MouseButton button = Qt::LeftButton;
        bool tracked = false; // the pointer tracking follows the move (the left button is not held elsewhere)
    };

    // Sends one action; `kind` becomes what was really sent. Returns what a board click aimed at.
    std::optional<ClickPlan> perform(Kind& kind, std::string& text)
    {
        switch (kind) {
        case Kind::BoardMove: {
            const QPoint at = boardPoint();
            mouseMove(form_.Label5, at);
            text = describe("move", form_.Label5, at);
            return std::nullopt;
        }
        case Kind::OtherMove: {
            const auto [w, at] = otherPoint();
            mouseMove(w, at);
            text = describe("move", w, at);
            return std::nullopt;
        }
        case Kind::BoardClick:
        case Kind::SolverStep: {
            ClickPlan plan;
            if (kind == Kind::SolverStep) {
                const std::optional<SolverMove> move = plannedMove();
                if (!move) {
                    guided_ = 0;
                    return perform(kind = Kind::BoardMove, text);
                }
                // A held button would change what the click does; let it go first, as an action of its own.
                if (held_)
                    return perform(kind = Kind::Release, text);
                plan.hollow = move->from;
                plan.button = move->button == MouseButton::Left ? Qt::LeftButton : Qt::RightButton;
            } else {
                const std::optional<Qt::MouseButton> button = freeButton();
                if (!button)
                    return perform(kind = Kind::Release, text);
                plan.hollow = {uniform(rng_, 0, BoardSize - 1), uniform(rng_, 0, BoardSize - 1)};
                // Half the clicks go to the ball with the fewest moves left, so budgets run out and rounds are lost.
                if (const std::optional<Hollow> tired = mostTiredBall(); tired && chance(rng_, 0.5))
                    plan.hollow = *tired;
                plan.button = *button;
            }
            plan.tracked = !(held_ & Qt::LeftButton);
            const bool lastColumn = plan.hollow.column == BoardSize - 1;
            const bool lastRow = plan.hollow.row == BoardSize - 1;
            const int maxX = lastColumn ? BoardWidth - 1 : (plan.hollow.column + 1) * BandWidth - 1;
            const int maxY = lastRow ? BoardHeight - 1 : (plan.hollow.row + 1) * BandWidth - 1;
            const QPoint at(uniform(rng_, plan.hollow.column * BandWidth, maxX - 1),
                            uniform(rng_, plan.hollow.row * BandWidth, maxY));
            hoverBoard(at);
            // Down until its release is handled, so nothing during the count-up presses or releases it.
            clicking_ = plan.button;
            mousePress(form_.Label5, plan.button, at);
            mouseRelease(form_.Label5, plan.button, at);
            clicking_ = Qt::NoButton;
            text = describe(kind == Kind::SolverStep ? "solver click" : "click", form_.Label5, at) + ' ' +
                   buttonName(plan.button);
            return plan;
        }
        case Kind::Press: {
            const std::optional<Qt::MouseButton> button = freeButton();
            if (!button)
                return perform(kind = Kind::Release, text);
            const auto [w, at] = chance(rng_, 0.6) ? boardTarget() : otherPoint();
            mousePress(w, *button, at);
            held_ |= *button;
            text = describe("press", w, at) + ' ' + buttonName(*button);
            return std::nullopt;
        }
        case Kind::Release: {
            std::vector<Qt::MouseButton> down;
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
                if (held_ & b)
                    down.push_back(b);
            if (down.empty())
                return perform(kind = Kind::Press, text);
            const Qt::MouseButton button = down[uniform(rng_, 0, down.size() - 1)];
            const auto [w, at] = chance(rng_, 0.5) ? boardTarget() : otherPoint();
            mouseRelease(w, button, at);
            held_ &= ~button;
            text = describe("release", w, at) + ' ' + buttonName(button);
            return std::nullopt;
        }
        case Kind::NewGame: text = "Neu1"; form_.Neu1->trigger(); return std::nullopt;
        case Kind::NewPuzzle: text = "NeuesRtsel1"; form_.NeuesRtsel1->trigger(); return std::nullopt;
        case Kind::UndoMenu: text = "mnbc"; form_.mnbc->trigger(); return std::nullopt;
        case Kind::UndoKey:
            text = "Ctrl+Z";
            QTest::keyClick(&form_, Qt::Key_Z, Qt::ControlModifier);
            return std::nullopt;
        case Kind::SoundSwitch: text = "Soundeffekte1"; form_.Soundeffekte1->trigger(); return std::nullopt;
        case Kind::Info: text = "ber1"; form_.ber1->trigger(); return std::nullopt;
        case Kind::Quit: text = "Beenden1"; form_.Beenden1->trigger(); return std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<Hollow> mostTiredBall() const
    {
        const GameState& s = form_.game().state();
        int best = 0;
        for (int n = 1; n <= BallCount; ++n)
            if (s.BallGrid.find(n) && (best == 0 || s.MoveBudget[n] < s.MoveBudget[best]))
                best = n;
        return best ? s.BallGrid.find(best) : std::nullopt;
    }

    // The first move of a shortest solution of the position on the board, if there is one.
    std::optional<SolverMove> plannedMove()
    {
        const GameState& s = form_.game().state();
        for (int n = 1; n <= BallCount; ++n)
            if (s.MoveBudget[n] < 0 || s.MoveBudget[n] > MaxSolverBudget)
                return std::nullopt;
        try {
            const Solution solution = solver_.solve(puzzleFromState(s));
            if (!solution.solvable || solution.moves.empty())
                return std::nullopt;
            return solution.moves.front();
        } catch (const std::invalid_argument&) {
            return std::nullopt;
        }
    }

    Snapshot snapshot() const
    {
        Snapshot snap;
        snap.state = form_.game().state();
        snap.undo = form_.mnbc->isEnabled();
        snap.sound = form_.Soundeffekte1->isChecked();
        snap.status = form_.Image2->picture().cacheKey();
        snap.played = f_.player.played.size();
        snap.shown = dialogs_.shown.size();
        snap.pauses = f_.pauses.size();
        snap.drawsLeft = f_.random.values.size();
        snap.infoBoxes = f_.infoBoxes;
        return snap;
    }

    void step()
    {
        // The puzzles come from the soak's seed too; a layout that takes draws shows that one was laid.
        while (f_.random.values.size() < 400)
            f_.random.values.push_back(uniform(draws_, 0, 3));
        dialogs_.answers.clear();
        quitDuringCountUp_ = false;
        soundSwitchedDuringCountUp_ = false;
        infoBoxesDuringCountUp_ = 0;
        const Snapshot before = snapshot();
        Kind kind = chooseKind(false);
        std::string text;
        const std::optional<ClickPlan> plan = perform(kind, text);
        remember(text);
        for (const std::string& line : duringCountUp_)
            remember(line);
        const bool interfered = !duringCountUp_.empty();
        duringCountUp_.clear();
        QCoreApplication::processEvents();

        // A confirmed close hides the window; the soak goes on with it shown again.
        bool closed = false;
        if (!form_.isVisible()) {
            closed = true;
            form_.show();
            form_.activateWindow();
            if (!QTest::qWaitForWindowActive(&form_))
                return fail("the window could not be shown again after it closed");
        }
        checkAction(kind, before, plan && !interfered ? plan : std::nullopt, closed);
        if (!failed_)
            checkScreen();
        if (!failed_ && action_ % ShotInterval == 0)
            checkPainted();
        if (guided_ > 0)
            --guided_;
    }

    // During the count-up's waits: a few actions that must all be ignored by the game.
    void interfere()
    {
        if (interfering_ || failed_)
            return;
        interfering_ = true;
        const int count = uniform(rng_, 0, 2);
        for (int i = 0; i < count && !failed_; ++i) {
            const GameState before = form_.game().state();
            const bool undo = form_.mnbc->isEnabled();
            const qsizetype shown = dialogs_.shown.size();
            Kind kind = chooseKind(true);
            std::string text;
            perform(kind, text);
            duringCountUp_.push_back("  during the count-up: " + text);
            if (kind == Kind::Quit)
                quitDuringCountUp_ = true;
            if (kind == Kind::SoundSwitch)
                soundSwitchedDuringCountUp_ = true;
            if (kind == Kind::Info)
                ++infoBoxesDuringCountUp_;
            if (!sameGame(before, form_.game().state()))
                fail("the game state changed during the count-up");
            else if (form_.mnbc->isEnabled() != undo)
                fail("the undo item changed during the count-up");
            else if (dialogs_.shown.size() != shown)
                fail("a box was shown during the count-up: " + dialogs_.shown.last().toStdString());
        }
        interfering_ = false;
    }

    // --- checks ---

    void remember(const std::string& text)
    {
        recent_.push_back(text);
        while (recent_.size() > 16)
            recent_.pop_front();
    }

    void fail(const std::string& what)
    {
        if (failed_)
            return;
        failed_ = true;
        std::ostringstream out;
        out << "seed " << seed_ << ", action " << action_ << ": " << what << "\nlast actions:";
        for (const std::string& text : recent_)
            out << "\n  " << text;
        for (const std::string& text : duringCountUp_)
            out << "\n  " << text;
        out << "\nreplay: KUGELWIRR_SOAK_SEED=" << seed_ << " KUGELWIRR_SOAK_ACTIONS=" << action_ + 1
            << " test_app --gtest_filter='Soak*'";
        ADD_FAILURE() << out.str();
    }

    bool expect(bool condition, const std::string& what)
    {
        if (!condition)
            fail(what);
        return condition;
    }

    // What the action did to the game, judged against the state before it.
    void checkAction(Kind kind, const Snapshot& was, const std::optional<ClickPlan>& plan, bool closed)
    {
        const GameState& s = form_.game().state();
        const GameState& b = was.state;
        const bool laid = f_.random.values.size() < was.drawsLeft;
        const QList<int> pauses = f_.pauses.mid(was.pauses);
        const QStringList shown = dialogs_.shown.mid(was.shown);
        const QStringList played = f_.player.played.mid(was.played);
        const bool countUp = !pauses.isEmpty();
        const bool undoKind = kind == Kind::UndoMenu || kind == Kind::UndoKey;
        const bool undone = undoKind && was.undo;
        const bool newPuzzleConfirmed =
            kind == Kind::NewPuzzle && !dialogs_.answers.empty() && dialogs_.answers.front().second;
        const bool newGame = s.Lives == StartLives && s.Score == 0 && s.GameActive &&
                             (kind == Kind::NewGame || kind == Kind::NewPuzzle) && laid;
        const bool moved = !laid && !undone && !(b.BallGrid == s.BallGrid);
        int budgetSum = 0;
        for (int n = 1; n <= BallCount; ++n)
            budgetSum += b.MoveBudget[n];

        for (const QString& box : shown)
            if (box.startsWith(QStringLiteral("error: ")))
                return fail("an error was reported: " + box.toStdString());
        // Lost rounds and games say how many attempts are left and what the game scored.
        for (const QString& box : shown)
            if (box.startsWith(QStringLiteral("information: ")) &&
                box != QStringLiteral("information: ") + QString::fromStdString(lostRoundText(s.Lives)) &&
                box != QStringLiteral("information: ") + QString::fromStdString(lostGameText(b.Score)))
                return fail("unexpected information box: " + box.toStdString());
        if (!was.sound && !form_.Soundeffekte1->isChecked() && kind != Kind::SoundSwitch &&
            !soundSwitchedDuringCountUp_ && !played.isEmpty())
            return fail("a sound played while sound effects were off: " + played.first().toStdString());
        if (!expect(f_.infoBoxes - was.infoBoxes == (kind == Kind::Info ? 1 : 0) + infoBoxesDuringCountUp_,
                    "program-info box count"))
            return;

        if (kind == Kind::Quit || quitDuringCountUp_) {
            // A close asked for during the count-up is asked about once the count-up has ended.
            const bool asked = shown.contains(QStringLiteral("confirm: Programm beenden?"));
            if (!expect(asked, "a close request was not asked about"))
                return;
            bool yes = false;
            for (const auto& [question, answer] : dialogs_.answers)
                if (question == QStringLiteral("Programm beenden?"))
                    yes = answer;
            if (!expect(closed == yes, "the window closed without a yes, or stayed open after one"))
                return;
        } else if (!expect(!closed, "the window closed without being asked to")) {
            return;
        }

        // The count-up: 50 at once, then ten points a move left, with its five waits, and a new puzzle.
        if (countUp) {
            if (!expect(pauses == QList<int>({2500, 750, 750, 750, 750, 750}), "the count-up waited wrongly"))
                return;
            if (!expect(releases(kind) && laid, "a count-up without a move or without a new puzzle"))
                return;
            if (!expect(s.Score == b.Score + SolvedBonus + PointsPerMoveLeft * (budgetSum - 1), "the count-up added the wrong points"))
                return;
            if (!expect(form_.Image2->picture().cacheKey() == form_.iggut->picture().cacheKey(),
                        "the status does not show \"GUT!\" after a solved puzzle"))
                return;
            if (was.sound && !soundSwitchedDuringCountUp_ &&
                !expect(played.count(QStringLiteral("Victory")) == 1 && played.count(QStringLiteral("points")) == 5,
                        "the count-up's sounds"))
                return;
            ++solved_;
        }

        // Undo: the ball goes back, gets its move back, 5 points go, the item is disabled; no sound.
        if (undone) {
            const MoveRecord& m = b.LastMove;
            GameState expected = b;
            expected.BallGrid[m.ToColumn][m.ToRow] = 0;
            expected.BallGrid[m.FromColumn][m.FromRow] = m.Ball;
            expected.MoveBudget[m.Ball] += 1;
            expected.Score -= UndoCost;
            // The flag of the ball is set when it comes back to its target and left as it was otherwise.
            if (b.TargetGrid[m.FromColumn][m.FromRow] == m.Ball)
                expected.OnTarget[m.Ball] = true;
            if (!expect(sameGame(expected, s), "undo did not take back exactly the last move for 5 points"))
                return;
            if (!expect(played.isEmpty() && shown.isEmpty() && form_.Image2->picture().cacheKey() == was.status,
                        "undo played a sound, asked something or changed the status picture"))
                return;
            flagsDefined_ = false;
            ++undos_;
        } else if (undoKind && !expect(sameGame(b, s), "undo with the item disabled changed the game")) {
            return;
        }

        // An executed move that neither solved the puzzle nor lost the round: one ball, one step
        // along the axis of its hollow, one move from its budget, the tick, and undo enabled.
        if (moved) {
            if (!expect(releases(kind), "the balls moved without a button release") ||
                !expect(b.GameActive, "the balls moved while no game was running"))
                return;
            const MoveRecord& m = s.LastMove;
            if (!expect(m.Ball >= 1 && m.Ball <= BallCount && b.BallGrid[m.FromColumn][m.FromRow] == m.Ball &&
                            b.BallGrid[m.ToColumn][m.ToRow] == 0 && s.BallGrid[m.FromColumn][m.FromRow] == 0 &&
                            s.BallGrid[m.ToColumn][m.ToRow] == m.Ball,
                        "the last move does not describe how the balls moved"))
                return;
            GameState expected = b;
            expected.BallGrid[m.FromColumn][m.FromRow] = 0;
            expected.BallGrid[m.ToColumn][m.ToRow] = m.Ball;
            if (!expect(expected.BallGrid == s.BallGrid, "more than one ball moved:\n" + s.BallGrid.text()))
                return;
            const Hollow from{m.FromColumn, m.FromRow};
            const Hollow to{m.ToColumn, m.ToRow};
            const CellAxis axis = cellAxis(from.column, from.row);
            if (!expect(moveTarget(from, axis, MouseButton::Left) == to ||
                            moveTarget(from, axis, MouseButton::Right) == to,
                        "a ball moved against the axis of its hollow"))
                return;
            for (int n = 1; n <= BallCount; ++n)
                if (!expect(s.MoveBudget[n] == b.MoveBudget[n] - (n == m.Ball ? 1 : 0), "the budgets after a move"))
                    return;
            if (!expect(form_.Image2->picture().cacheKey() == form_.igg->picture().cacheKey(),
                        "no tick after an executed move"))
                return;
            if (was.sound && !expect(played.contains(QStringLiteral("move")), "no sound for an executed move"))
                return;
            flagsDefined_ = true;
            ++moves_;
        } else if (!laid && !undone && !expect(b.BallGrid == s.BallGrid, "the balls moved:\n" + s.BallGrid.text())) {
            return;
        }

        // A board click whose outcome is known in advance: the hovered hollow, the axis as the
        // pointer shape, and then a move, a refusal with the cross, or nothing.
        if (plan && plan->tracked && !closed) {
            const CellAxis axis = cellAxis(plan->hollow.column, plan->hollow.row);
            if (!expect(s.HoverColumn == plan->hollow.column && s.HoverRow == plan->hollow.row,
                        "the pointer tracking found hollow (" + std::to_string(s.HoverColumn) + ',' +
                            std::to_string(s.HoverRow) + ")"))
                return;
            const int ball = b.BallGrid[plan->hollow.column][plan->hollow.row];
            const std::optional<Hollow> to = moveTarget(plan->hollow, axis, gameButton(plan->button));
            const bool executes = b.GameActive && ball != 0 && to && b.BallGrid[to->column][to->row] == 0;
            const bool refused = b.GameActive && ball != 0 && plan->button != Qt::MiddleButton && !executes;
            if (!expect(executes == (moved || laid), "a click over the board did not do what the rules say"))
                return;
            if (executes && !expect(s.LastMove.Ball == ball && s.LastMove.ToColumn == to->column &&
                                        s.LastMove.ToRow == to->row,
                                    "the click moved another ball or to another hollow"))
                return;
            if (refused && !expect(form_.Image2->picture().cacheKey() == form_.igf->picture().cacheKey() &&
                                       (!was.sound || played == QStringList{QStringLiteral("invalid")}),
                                   "a refused move without the cross and its sound"))
                return;
            if (!executes && !refused && !expect(form_.Image2->picture().cacheKey() == was.status && played.isEmpty(),
                                                 "a click that does nothing changed the status or played a sound"))
                return;
            if (!executes && !laid && !expect(f_.cursor() == cursorOf(axis), "the pointer lost the hollow's axis"))
                return;
            if (kind == Kind::SolverStep && !expect(executes, "the window refused a move of the solver"))
                return;
        }

        // A new puzzle: fresh budgets, undo disabled, balls and targets drawn in columns and rows 0..3.
        if (laid) {
            if (!expect(kind == Kind::NewGame || kind == Kind::NewPuzzle || releases(kind),
                        "a puzzle laid out by surprise"))
                return;
            for (int n = 1; n <= BallCount; ++n)
                if (!expect(s.MoveBudget[n] == StartBudget, "a new puzzle without fresh budgets"))
                    return;
            for (int c = 0; c < BoardSize; ++c)
                for (int r = 0; r < BoardSize; ++r)
                    if ((c == 4 || r == 4) && !expect(s.BallGrid[c][r] == 0 && s.TargetGrid[c][r] == 0,
                                                      "a new puzzle with a ball or target in column or row 4"))
                        return;
            flagsDefined_ = true;
            guided_ = 0;
            // A release lays a puzzle out only when it solved one or lost the round.
            if (releases(kind) && !countUp) {
                if (!expect(s.Lives == b.Lives - 1 && shown.contains(QStringLiteral("information: ") +
                                                                     QString::fromStdString(lostRoundText(s.Lives))),
                            "a lost round without a life or without its message"))
                    return;
                ++lostRounds_;
            }
        }

        // Lives only fall, by one at a time, or start again at 9 with a new game.
        if (!newGame && !expect(s.Lives == b.Lives || s.Lives == b.Lives - 1, "the lives changed by more than one"))
            return;
        if (!newGame && !undone && !countUp && !expect(s.Score == b.Score, "the score changed without a reason"))
            return;
        if (newGame) {
            for (int n = 1; n <= BallCount; ++n)
                if (!expect(s.MoveBudget[n] == StartBudget, "a new game without fresh budgets"))
                    return;
        }
        // The game ends only when the lives run out; it starts only with a new game.
        if (b.GameActive && !s.GameActive) {
            if (!expect(s.Lives <= 0 && (releases(kind) || kind == Kind::NewPuzzle), "the game ended with lives left"))
                return;
            if (!expect(shown.contains(QStringLiteral("information: ") + QString::fromStdString(lostGameText(b.Score))),
                        "the game ended without saying so"))
                return;
            ++endedGames_;
        }
        if (!b.GameActive && s.GameActive && !expect(newGame, "the game started without a new game"))
            return;

        // The undo item: disabled by every new puzzle, by a confirmed new-puzzle command and by undo,
        // enabled by an executed move, left alone by everything else (the end of the game included).
        bool undo = was.undo;
        if (moved)
            undo = true;
        if (laid || undone || newPuzzleConfirmed)
            undo = false;
        if (!expect(form_.mnbc->isEnabled() == undo, undo ? "the undo item is disabled" : "the undo item is enabled"))
            return;
        // While undo is possible, the last move lies on the board as it was made.
        if (undo) {
            const MoveRecord& m = s.LastMove;
            if (!expect(s.BallGrid[m.ToColumn][m.ToRow] == m.Ball && s.BallGrid[m.FromColumn][m.FromRow] == 0,
                        "undo is enabled for a move that is no longer on the board"))
                return;
        }
    }

    // The pictures on screen against the game state, and the state's own invariants.
    void checkScreen()
    {
        const GameState& s = form_.game().state();
        const bool anything = !(s.BallGrid == Position{} && s.TargetGrid == Position{});
        if (!anything) {
            if (!expect(!puzzleSeen_, "the balls vanished after a puzzle was laid out"))
                return;
            for (int n = 1; n <= BallCount; ++n)
                if (!expect(form_.p[n]->isHidden(), "a pin shows before any puzzle"))
                    return;
        } else {
            puzzleSeen_ = true;
            // Five balls in five distinct hollows, five targets likewise.
            for (const auto* grid : {&s.BallGrid, &s.TargetGrid}) {
                int count[BallCount + 1] = {};
                for (int c = 0; c < BoardSize; ++c)
                    for (int r = 0; r < BoardSize; ++r) {
                        const int n = (*grid)[c][r];
                        if (!expect(n >= 0 && n <= BallCount, "a hollow holds no ball number"))
                            return;
                        ++count[n];
                    }
                for (int n = 1; n <= BallCount; ++n)
                    if (!expect(count[n] == 1, grid == &s.BallGrid ? "a ball is not in exactly one hollow"
                                                                  : "a target is not in exactly one hollow"))
                        return;
            }
            for (int n = 1; n <= BallCount; ++n) {
                const Hollow ball = *s.BallGrid.find(n);
                const Hollow target = *s.TargetGrid.find(n);
                const PictureBox* picture = form_.b[n];
                if (!expect(picture->pos() == ballPosition(ball.column, ball.row) && !picture->isHidden() &&
                                picture->picture().cacheKey() == form_.bb[n]->picture().cacheKey(),
                            "ball " + std::to_string(n) + "'s picture is not in its hollow"))
                    return;
                if (!expect(!form_.p[n]->isHidden() && form_.p[n]->pos() == pinPosition(target.column, target.row),
                            "pin " + std::to_string(n) + " is not at its target"))
                    return;
                // The flags are exact right after a move's recomputation and after a layout; undo
                // may leave one stale, and nothing reads it before the next move recomputes them all.
                if (flagsDefined_ &&
                    !expect(s.OnTarget[n] == (ball == target), "ball " + std::to_string(n) + "'s target flag"))
                    return;
            }
        }
        // Displays show magnitudes; the sign of the score is the minus label.
        if (!expect(form_.ledlabel[1]->Value() == std::abs(s.Score), "the score display") ||
            !expect(form_.ledlabel[2]->Value() == std::abs(s.Lives), "the lives display") ||
            !expect(!form_.Label8->isHidden() == (s.Score < 0), "the minus sign"))
            return;
        for (int n = 1; n <= BallCount; ++n)
            if (!expect(form_.ledlabel[n + 2]->Value() == std::abs(s.MoveBudget[n]),
                        "the budget display of ball " + std::to_string(n)))
                return;
        const qint64 status = form_.Image2->picture().cacheKey();
        expect(form_.Image2->picture().isNull() || status == form_.igf->picture().cacheKey() ||
                   status == form_.igg->picture().cacheKey() || status == form_.iggut->picture().cacheKey(),
               "the status picture is none of the three");
    }

    // What the window last put on screen against a fresh paint of its client area now: a control
    // that changed without asking to be repainted leaves old pixels behind.
    void checkPainted()
    {
        QCoreApplication::processEvents();
        const QPoint origin = form_.surface->mapTo(&form_, QPoint(0, 0));
        const QImage onScreen = form_.screen()
                                    ->grabWindow(form_.winId(), origin.x(), origin.y(), form_.surface->width(),
                                                 form_.surface->height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = form_.surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (!expect(onScreen.size() == fresh.size(), "the window could not be read back"))
            return;
        for (int y = 0; y < fresh.height(); ++y) {
            const auto* shown = reinterpret_cast<const QRgb*>(onScreen.constScanLine(y));
            const auto* painted = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
            if (std::equal(painted, painted + fresh.width(), shown))
                continue;
            for (int x = 0; x < fresh.width(); ++x)
                if (shown[x] != painted[x]) {
                    const QWidget* w = form_.surface->childAt(x, y);
                    return fail("the screen shows old pixels at (" + std::to_string(x) + ',' + std::to_string(y) +
                                ") in " + (w ? w->objectName() : form_.surface->objectName()).toStdString());
                }
        }
    }

    // Whatever the games entered, the file holds five rows, best first.
    void checkHighscoreFile()
    {
        HighscoreTable table;
        try {
            readHighscoreTable(table);
        } catch (const std::exception& error) {
            return fail(std::string("the highscore file cannot be read: ") + error.what());
        }
        expect(QFile(QString::fromLatin1(highscoreFileName)).size() == HighscoreTable::rowCount * 260,
               "the highscore file's size");
        for (int row = 1; row < HighscoreTable::rowCount; ++row)
            expect(table.rows[row - 1].points >= table.rows[row].points, "the highscore rows are not best first");
    }

    const bool quitOnLastWindow_ = QGuiApplication::quitOnLastWindowClosed();
    std::uint64_t seed_;
    long actions_;
    long action_ = 0;
    Rng rng_;
    Rng draws_;
    RandomDialogs dialogs_;
    WindowFixture f_{&dialogs_};
    TForm1& form_;
    Solver solver_;
    QList<QWidget*> controls_;
    Qt::MouseButtons held_;
    Qt::MouseButton clicking_ = Qt::NoButton;
    std::deque<std::string> recent_;
    std::vector<std::string> duringCountUp_;
    bool failed_ = false;
    bool interfering_ = false;
    bool quitDuringCountUp_ = false;
    bool soundSwitchedDuringCountUp_ = false;
    int infoBoxesDuringCountUp_ = 0;
    bool puzzleSeen_ = false;
    bool flagsDefined_ = true;
    int guided_ = 0;
    int solved_ = 0;
    int moves_ = 0;
    int endedGames_ = 0;
    int lostRounds_ = 0;
    int undos_ = 0;
};

} // namespace

// Catches any sequence of pointer, button and menu events, with the boxes answered at random and
// clicks and commands sent during the count-up, that crashes the window, breaks the game's
// invariants or leaves the pictures, displays, minus sign or undo item disagreeing with the game.
TEST(Soak, RandomPlayKeepsScreenAndStateInAgreement)
{
    const auto seed = static_cast<std::uint64_t>(envNumber("KUGELWIRR_SOAK_SEED", DefaultSeed));
    const long actions = static_cast<long>(envNumber("KUGELWIRR_SOAK_ACTIONS", DefaultActions));
    Soak soak(seed, actions);
    soak.run();
    // A soak that never solved, moved, undid, lost a round or ended a game would have missed the paths it is for.
    if (!soak.failed() && actions >= DefaultActions) {
        EXPECT_GT(soak.solvedPuzzles(), 0) << "seed " << seed;
        EXPECT_GT(soak.executedMoves(), 0) << "seed " << seed;
        EXPECT_GT(soak.undos(), 0) << "seed " << seed;
        EXPECT_GT(soak.endedGames(), 0) << "seed " << seed;
        EXPECT_GT(soak.lostRounds(), 0) << "seed " << seed;
    }
    RecordProperty("solved", soak.solvedPuzzles());
    RecordProperty("moves", soak.executedMoves());
    RecordProperty("undos", soak.undos());
    RecordProperty("games_ended", soak.endedGames());
    RecordProperty("lost_rounds", soak.lostRounds());
}
