// The puzzle solver: A* over the positions and budgets of the five balls.
#include "engine/solver.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/game.h"

namespace {

constexpr int CellCount = BoardSize * BoardSize;
constexpr int Unreachable = 99;

int cellOf(Hollow h)
{
    return h.row * BoardSize + h.column;
}

Hollow hollowOf(int cell)
{
    return {cell % BoardSize, cell / BoardSize};
}

// What never changes: where each button sends a ball from each hollow, and how many moves a
// lone ball needs from every hollow to every other.
struct Tables {
    std::int8_t next[CellCount][2];
    std::int8_t dist[CellCount][CellCount]; // [target][from]

    Tables()
    {
        std::vector<int> predecessors[CellCount];
        for (int cell = 0; cell < CellCount; ++cell) {
            const Hollow from = hollowOf(cell);
            const CellAxis axis = cellAxis(from.column, from.row);
            for (int button = 0; button < 2; ++button) {
                const auto to = moveTarget(from, axis, button == 0 ? MouseButton::Left : MouseButton::Right);
                next[cell][button] = static_cast<std::int8_t>(to ? cellOf(*to) : -1);
                if (to)
                    predecessors[cellOf(*to)].push_back(cell);
            }
        }
        // Breadth-first backwards from each target over the directed move graph.
        for (int target = 0; target < CellCount; ++target) {
            std::fill(std::begin(dist[target]), std::end(dist[target]), static_cast<std::int8_t>(Unreachable));
            std::vector<int> frontier{target};
            dist[target][target] = 0;
            for (std::size_t i = 0; i < frontier.size(); ++i) {
                const int cell = frontier[i];
                for (int before : predecessors[cell])
                    if (dist[target][before] == Unreachable) {
                        dist[target][before] = static_cast<std::int8_t>(dist[target][cell] + 1);
                        frontier.push_back(before);
                    }
            }
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

bool onBoard(Hollow h)
{
    return h.column >= 0 && h.column < BoardSize && h.row >= 0 && h.row < BoardSize;
}

// Moves the ball may still make: its budget, or, with no budget left, one last move that must
// land on its target (a ball already there would lose by moving off).
int allowance(int budget, bool onTarget)
{
    if (budget > 0)
        return budget;
    return onTarget ? 0 : 1;
}

std::uint64_t keyOf(const std::int8_t* pos, const std::int8_t* budget)
{
    std::uint64_t key = 0;
    for (int i = 0; i < BallCount; ++i)
        key |= static_cast<std::uint64_t>(pos[i] | ((budget[i] + 1) << 5)) << (10 * i);
    return key;
}

std::uint64_t mix(std::uint64_t key)
{
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
}

// The game with a view that shows nothing, so that its own routine lays out the puzzles.
class QuietView : public GameView {
public:
    void setball(int, int, int) override {}
    void setpuzzle(int, int, int) override {}
    void showStatus(StatusPicture) override {}
    void showBudget(int, int) override {}
    void showLives(int) override {}
    void showScore(int) override {}
    void showMinus(bool) override {}
    void repaintScoreAndBudget(int) override {}
    void repaintWindow() override {}
    bool undoEnabled() const override { return false; }
    void setUndoEnabled(bool) override {}
    PointerShape pointer() const override { return PointerShape::Default; }
    void setPointer(PointerShape) override {}
    void playwave(const std::string&) override {}
    bool confirm(const std::string&) override { return false; }
    void inform(const std::string&) override {}
    void pause(int) override {}
    void enterhighscore(int) override {}
};

} // namespace

int solutionPoints(const Solution& solution)
{
    int points = 50;
    for (int left : solution.budgetsLeft)
        points += 10 * left;
    return points;
}

Puzzle puzzleFromState(const GameState& state)
{
    Puzzle p;
    for (int column = 0; column < BoardSize; ++column)
        for (int row = 0; row < BoardSize; ++row) {
            const int ball = state.BallGrid[column][row];
            if (ball >= 1 && ball <= BallCount)
                p.balls[ball - 1] = {column, row};
            const int target = state.TargetGrid[column][row];
            if (target >= 1 && target <= BallCount)
                p.targets[target - 1] = {column, row};
        }
    for (int ball = 1; ball <= BallCount; ++ball)
        p.budgets[ball - 1] = state.MoveBudget[ball];
    return p;
}

void checkPuzzle(const Puzzle& puzzle)
{
    for (int i = 0; i < BallCount; ++i) {
        if (!onBoard(puzzle.balls[i]) || !onBoard(puzzle.targets[i]))
            throw std::invalid_argument("Kugel " + std::to_string(i + 1) + " oder ihr Ziel liegt nicht auf dem Brett.");
        if (puzzle.budgets[i] < 0 || puzzle.budgets[i] > MaxSolverBudget)
            throw std::invalid_argument("Die Zugzahl von Kugel " + std::to_string(i + 1) + " liegt nicht in 0.." +
                                        std::to_string(MaxSolverBudget) + ".");
        for (int j = 0; j < i; ++j) {
            if (puzzle.balls[i] == puzzle.balls[j])
                throw std::invalid_argument("Zwei Kugeln liegen in derselben Mulde.");
            if (puzzle.targets[i] == puzzle.targets[j])
                throw std::invalid_argument("Zwei Ziele liegen in derselben Mulde.");
        }
    }
}

Solver::Solver()
{
    tables();
    slotKeys_.assign(1 << 12, 0);
    slotNodes_.assign(1 << 12, 0);
    slotStamps_.assign(1 << 12, 0);
}

int Solver::distance(Hollow from, Hollow to)
{
    if (!onBoard(from) || !onBoard(to))
        return -1;
    const int d = tables().dist[cellOf(to)][cellOf(from)];
    return d == Unreachable ? -1 : d;
}

bool Solver::insert(std::uint64_t key, std::int32_t node)
{
    if (2 * (used_ + 1) > slotKeys_.size())
        growTable();
    const std::size_t mask = slotKeys_.size() - 1;
    for (std::size_t slot = mix(key) & mask;; slot = (slot + 1) & mask) {
        if (slotStamps_[slot] != stamp_) {
            slotStamps_[slot] = stamp_;
            slotKeys_[slot] = key;
            slotNodes_[slot] = node;
            ++used_;
            return true;
        }
        if (slotKeys_[slot] == key)
            return false;
    }
}

void Solver::growTable()
{
    const std::vector<std::uint64_t> keys = std::move(slotKeys_);
    const std::vector<std::int32_t> nodes = std::move(slotNodes_);
    const std::vector<std::uint32_t> stamps = std::move(slotStamps_);
    slotKeys_.assign(keys.size() * 2, 0);
    slotNodes_.assign(keys.size() * 2, 0);
    slotStamps_.assign(keys.size() * 2, 0);
    const std::uint32_t current = stamp_;
    stamp_ = 1;
    used_ = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (stamps[i] == current)
            insert(keys[i], nodes[i]);
}

Solution Solver::solve(const Puzzle& puzzle)
{
    checkPuzzle(puzzle);
    const Tables& t = tables();

    Solution solution;
    solution.budgetsLeft = puzzle.budgets;

    std::int8_t target[BallCount];
    Node root{};
    root.parent = -1;
    bool solved = true;
    int depthBound = 0; // no solution is longer than the sum of the allowances
    int rootBound = 0;  // sum of the lone-ball distances
    for (int i = 0; i < BallCount; ++i) {
        target[i] = static_cast<std::int8_t>(cellOf(puzzle.targets[i]));
        root.pos[i] = static_cast<std::int8_t>(cellOf(puzzle.balls[i]));
        root.budget[i] = static_cast<std::int8_t>(puzzle.budgets[i]);
        const bool there = root.pos[i] == target[i];
        solved = solved && there;
        const int allowed = allowance(root.budget[i], there);
        const int d = t.dist[target[i]][root.pos[i]];
        if (d > allowed)
            rootBound = Unreachable;
        depthBound += allowed;
        rootBound += d;
    }
    if (solved) {
        solution.solvable = true;
        return solution;
    }
    if (rootBound > depthBound)
        return solution;
    root.key = keyOf(root.pos, root.budget);

    // A fresh stamp empties the table without touching it.
    if (++stamp_ == 0) {
        std::fill(slotStamps_.begin(), slotStamps_.end(), 0);
        stamp_ = 1;
    }
    used_ = 0;
    nodes_.clear();
    nodes_.push_back(root);
    insert(root.key, 0);

    // Open nodes by f = g + h and, within one f, by g: deeper nodes first finds the goal sooner.
    const int width = depthBound + 1;
    if (buckets_.size() < static_cast<std::size_t>(width * width))
        buckets_.resize(width * width);
    for (auto& bucket : buckets_)
        bucket.clear();
    std::vector<int> openByF(width, 0);
    buckets_[rootBound * width].push_back(0);
    openByF[rootBound] = 1;

    int f = rootBound;
    while (true) {
        while (f < width && openByF[f] == 0)
            ++f;
        if (f >= width)
            break;
        int g = depthBound;
        while (buckets_[f * width + g].empty())
            --g;
        const std::int32_t index = buckets_[f * width + g].back();
        buckets_[f * width + g].pop_back();
        --openByF[f];
        const Node node = nodes_[index];

        std::uint32_t occupied = 0;
        int h = 0;
        for (int i = 0; i < BallCount; ++i) {
            occupied |= 1u << node.pos[i];
            h += t.dist[target[i]][node.pos[i]];
        }
        if (h == 0) {
            solution.solvable = true;
            for (int i = 0; i < BallCount; ++i)
                solution.budgetsLeft[i] = node.budget[i];
            for (std::int32_t at = index; nodes_[at].parent >= 0; at = nodes_[at].parent) {
                const Node& after = nodes_[at];
                const Node& before = nodes_[after.parent];
                const int ball = after.ball;
                solution.moves.push_back({ball + 1, hollowOf(before.pos[ball]),
                                          after.button == 0 ? MouseButton::Left : MouseButton::Right,
                                          hollowOf(after.pos[ball])});
            }
            std::reverse(solution.moves.begin(), solution.moves.end());
            break;
        }

        for (int i = 0; i < BallCount; ++i) {
            const int from = node.pos[i];
            const int newBudget = node.budget[i] - 1;
            const int hOthers = h - t.dist[target[i]][from];
            for (int button = 0; button < 2; ++button) {
                const int to = t.next[from][button];
                if (to < 0 || (occupied & (1u << to)))
                    continue;
                const int d = t.dist[target[i]][to];
                // A move that solves never loses; any other move that leaves the ball without budget
                // off its target does. Beyond the rules, a ball that cannot reach its target in the
                // moves it has left can never take part in a solution.
                const bool solves = d == 0 && hOthers == 0;
                if (!solves && d > (newBudget > 0 ? newBudget : 0))
                    continue;
                Node child = node;
                child.parent = index;
                child.ball = static_cast<std::int8_t>(i);
                child.button = static_cast<std::int8_t>(button);
                child.pos[i] = static_cast<std::int8_t>(to);
                child.budget[i] = static_cast<std::int8_t>(newBudget);
                child.key = keyOf(child.pos, child.budget);
                const auto childIndex = static_cast<std::int32_t>(nodes_.size());
                if (!insert(child.key, childIndex))
                    continue;
                nodes_.push_back(child);
                const int childG = g + 1;
                const int childF = childG + hOthers + d;
                buckets_[childF * width + childG].push_back(childIndex);
                ++openByF[childF];
            }
        }
    }
    solution.positionsExamined = nodes_.size();
    return solution;
}

struct PuzzleSource::Impl {
    explicit Impl(RandomSource& random) : game(view, random) {}
    QuietView view;
    Game game;
};

PuzzleSource::PuzzleSource(RandomSource& random) : impl_(std::make_unique<Impl>(random)) {}

PuzzleSource::~PuzzleSource() = default;

Puzzle PuzzleSource::next()
{
    impl_->game.newpuzzle();
    Puzzle p = puzzleFromState(impl_->game.state());
    p.budgets.fill(StartBudget);
    return p;
}

Puzzle parsePuzzle(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&] {
        std::string kept;
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '\r')
                kept += c;
        if (!kept.empty())
            lines.push_back(line.find("budgets") != std::string::npos ? line : kept);
        line.clear();
    };
    for (char c : text) {
        if (c == '\n' || c == '/')
            finish();
        else
            line += c;
    }
    finish();

    Puzzle p;
    if (lines.size() == 2 * BoardSize + 1) {
        std::istringstream in(lines.back());
        std::string word;
        in >> word;
        if (word != "budgets")
            throw std::invalid_argument("Die elfte Zeile muss mit \"budgets\" beginnen.");
        for (int& b : p.budgets)
            if (!(in >> b))
                throw std::invalid_argument("Nach \"budgets\" werden fünf Zahlen erwartet.");
        if (in >> word)
            throw std::invalid_argument("Nach \"budgets\" werden genau fünf Zahlen erwartet.");
        lines.pop_back();
    }
    if (lines.size() != 2 * BoardSize)
        throw std::invalid_argument("Erwartet werden zehn Zeilen zu je fünf Zeichen: fünf mit den Kugeln, "
                                    "dann fünf mit den Zielen.");
    for (int grid = 0; grid < 2; ++grid) {
        bool seen[BallCount] = {};
        for (int row = 0; row < BoardSize; ++row) {
            const std::string& l = lines[grid * BoardSize + row];
            if (l.size() != BoardSize)
                throw std::invalid_argument("Zeile \"" + l + "\" hat nicht genau fünf Zeichen.");
            for (int column = 0; column < BoardSize; ++column) {
                const char c = l[column];
                if (c == '.')
                    continue;
                if (c < '1' || c > '5')
                    throw std::invalid_argument(std::string("Unerwartetes Zeichen '") + c + "' in Zeile \"" + l +
                                                "\" (erlaubt sind 1 bis 5 und '.').");
                const int i = c - '1';
                if (seen[i])
                    throw std::invalid_argument(std::string(grid == 0 ? "Kugel " : "Ziel ") + c +
                                                " kommt zweimal vor.");
                seen[i] = true;
                (grid == 0 ? p.balls : p.targets)[i] = {column, row};
            }
        }
        for (int i = 0; i < BallCount; ++i)
            if (!seen[i])
                throw std::invalid_argument(std::string(grid == 0 ? "Kugel " : "Ziel ") + char('1' + i) + " fehlt.");
    }
    checkPuzzle(p);
    return p;
}

std::string formatPuzzle(const Puzzle& puzzle)
{
    std::string out;
    for (int grid = 0; grid < 2; ++grid) {
        const auto& where = grid == 0 ? puzzle.balls : puzzle.targets;
        for (int row = 0; row < BoardSize; ++row) {
            std::string l(BoardSize, '.');
            for (int i = 0; i < BallCount; ++i)
                if (where[i].row == row && where[i].column >= 0 && where[i].column < BoardSize)
                    l[where[i].column] = static_cast<char>('1' + i);
            out += l + '\n';
        }
    }
    bool standard = true;
    for (int b : puzzle.budgets)
        standard = standard && b == StartBudget;
    if (!standard) {
        out += "budgets";
        for (int b : puzzle.budgets)
            out += ' ' + std::to_string(b);
        out += '\n';
    }
    return out;
}
