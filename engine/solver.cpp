// The puzzle solver: A* over the positions and budgets of the five balls.
#include "engine/solver.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <stdexcept>

#include "engine/texts.h"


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

// What never changes: where each button sends a ball from each hollow, how many moves a lone
// ball needs from every hollow to every other, how long the shortest round trip from each hollow
// is, and which hollows a lone ball cannot avoid on its way to a target within a number of moves.
struct Tables {
    std::int8_t next[CellCount][2];
    std::int8_t dist[CellCount][CellCount]; // [target][from]
    std::int8_t roundTrip[CellCount];
    std::uint32_t unavoidable[CellCount][CellCount][MaxSolverBudget + 1]; // [target][from][moves]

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
        for (int cell = 0; cell < CellCount; ++cell) {
            int best = Unreachable;
            for (int button = 0; button < 2; ++button)
                if (next[cell][button] >= 0)
                    best = std::min(best, 1 + dist[cell][next[cell][button]]);
            roundTrip[cell] = static_cast<std::int8_t>(std::min(best, Unreachable));
        }
        // A hollow is unavoidable when every way that arrives in time leads through it; a ball
        // on its target stops there. Empty where the target cannot be reached in time.
        for (int moves = 0; moves <= MaxSolverBudget; ++moves)
            for (int target = 0; target < CellCount; ++target)
                for (int from = 0; from < CellCount; ++from) {
                    std::uint32_t& cells = unavoidable[target][from][moves];
                    if (from == target) {
                        cells = 1u << target;
                        continue;
                    }
                    cells = 0;
                    if (dist[target][from] > moves)
                        continue;
                    std::uint32_t common = ~0u;
                    for (int button = 0; button < 2; ++button) {
                        const int to = next[from][button];
                        if (to >= 0 && dist[target][to] <= moves - 1)
                            common &= unavoidable[target][to][moves - 1];
                    }
                    cells = common | 1u << from;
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

// A lower bound on the moves still needed, or -1 when no solution can follow: each ball needs
// at least its lone distance, and a ball resting on its target in a hollow that another ball
// cannot avoid must leave and come back.
int estimate(const Tables& t, const std::int8_t* pos, const std::int8_t* budget, const std::int8_t* target)
{
    int allowed[BallCount];
    int h = 0;
    std::uint32_t resting = 0;
    for (int i = 0; i < BallCount; ++i) {
        const bool there = pos[i] == target[i];
        allowed[i] = allowance(budget[i], there);
        const int d = t.dist[target[i]][pos[i]];
        if (d > allowed[i])
            return -1;
        h += d;
        resting |= static_cast<std::uint32_t>(there) << i;
    }
    if (resting == (1u << BallCount) - 1)
        return 0;
    for (int i = 0; i < BallCount; ++i) {
        if (!(resting & (1u << i)))
            continue;
        for (int j = 0; j < BallCount; ++j) {
            if ((resting & (1u << j)) || !(t.unavoidable[target[j]][pos[j]][allowed[j]] & (1u << pos[i])))
                continue;
            if (t.roundTrip[pos[i]] > allowed[i])
                return -1;
            h += t.roundTrip[pos[i]];
            break;
        }
    }
    return h;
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

} // namespace

int solutionPoints(const Solution& solution)
{
    int points = SolvedBonus;
    for (int left : solution.budgetsLeft)
        points += PointsPerMoveLeft * left;
    return points;
}

Puzzle puzzleFromState(const GameState& state)
{
    Puzzle p{state.BallGrid, state.TargetGrid, {}};
    for (int ball = 1; ball <= BallCount; ++ball)
        p.budgets[ball - 1] = state.MoveBudget[ball];
    return p;
}

void checkPuzzle(const Puzzle& puzzle)
{
    for (const Position* grid : {&puzzle.balls, &puzzle.targets}) {
        const bool balls = grid == &puzzle.balls;
        int seen[BallCount + 1] = {};
        for (int column = 0; column < BoardSize; ++column)
            for (int row = 0; row < BoardSize; ++row) {
                const int n = (*grid)[column][row];
                if (n < 0 || n > BallCount)
                    throw TextError(QT_TRANSLATE_NOOP("Input", "Eine Mulde hält die Zahl %1, erlaubt sind 1 bis 5 und leer."),
                                    {std::to_string(n)});
                if (n > 0 && ++seen[n] == 2)
                    throw TextError(balls ? QT_TRANSLATE_NOOP("Input", "Kugel %1 kommt zweimal vor.")
                                          : QT_TRANSLATE_NOOP("Input", "Ziel %1 kommt zweimal vor."),
                                    {std::to_string(n)});
            }
        for (int n = 1; n <= BallCount; ++n)
            if (seen[n] == 0)
                throw TextError(balls ? QT_TRANSLATE_NOOP("Input", "Kugel %1 fehlt.") : QT_TRANSLATE_NOOP("Input", "Ziel %1 fehlt."),
                                {std::to_string(n)});
    }
    for (int i = 0; i < BallCount; ++i)
        if (puzzle.budgets[i] < 0 || puzzle.budgets[i] > MaxSolverBudget)
            throw TextError(QT_TRANSLATE_NOOP("Input", "Die Zugzahl von Kugel %1 liegt nicht in 0..%2."),
                            {std::to_string(i + 1), std::to_string(MaxSolverBudget)});
}

Solver::Solver()
{
    tables();
    slots_.assign(InitialSlots, Slot{});
}

int Solver::distance(Hollow from, Hollow to)
{
    if (!onBoard(from) || !onBoard(to))
        return -1;
    const int d = tables().dist[cellOf(to)][cellOf(from)];
    return d == Unreachable ? -1 : d;
}

bool Solver::insert(std::uint64_t key)
{
    if (2 * (used_ + 1) > slots_.size())
        growTable(slots_.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = mix(key) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.stamp != stamp_) {
            slot = {key, stamp_};
            ++used_;
            return true;
        }
        if (slot.key == key)
            return false;
    }
}

void Solver::growTable(std::size_t size)
{
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    const std::uint32_t current = stamp_;
    stamp_ = 1;
    used_ = 0;
    for (const Slot& slot : old)
        if (slot.stamp == current)
            insert(slot.key);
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
    for (int i = 0; i < BallCount; ++i) {
        target[i] = static_cast<std::int8_t>(cellOf(*puzzle.targets.find(i + 1)));
        root.pos[i] = static_cast<std::int8_t>(cellOf(*puzzle.balls.find(i + 1)));
        root.budget[i] = static_cast<std::int8_t>(puzzle.budgets[i]);
        solved = solved && root.pos[i] == target[i];
        depthBound += allowance(root.budget[i], root.pos[i] == target[i]);
    }
    if (solved) {
        solution.solvable = true;
        return solution;
    }
    const int rootBound = estimate(t, root.pos, root.budget, target);
    if (rootBound < 0 || rootBound > depthBound)
        return solution;
    root.key = keyOf(root.pos, root.budget);

    // A fresh stamp empties the table without touching it; a small table stays in the cache.
    if (slots_.size() > 4 * InitialSlots) {
        slots_.assign(InitialSlots, Slot{});
        stamp_ = 0;
    }
    if (++stamp_ == 0) {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        stamp_ = 1;
    }
    used_ = 0;
    nodes_.clear();
    nodes_.push_back(root);
    insert(root.key);

    // Open nodes by f = g + h and, within one f, by g: deeper nodes first finds the goal sooner.
    // Every way to a position costs the same number of moves (the budgets count them), and the
    // bound never drops by more than one per move, so a position once seen is never improved.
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

        if (f == g) {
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

        std::uint32_t occupied = 0;
        for (int i = 0; i < BallCount; ++i)
            occupied |= 1u << node.pos[i];
        for (int i = 0; i < BallCount; ++i) {
            const int from = node.pos[i];
            const int newBudget = node.budget[i] - 1;
            for (int button = 0; button < 2; ++button) {
                const int to = t.next[from][button];
                if (to < 0 || (occupied & (1u << to)))
                    continue;
                // Out of budget off its target loses the round; a solving move lands on the target.
                if (newBudget <= 0 && to != target[i])
                    continue;
                Node child = node;
                child.pos[i] = static_cast<std::int8_t>(to);
                child.budget[i] = static_cast<std::int8_t>(newBudget);
                child.key = keyOf(child.pos, child.budget);
                // A position seen before is left alone, also one that was found hopeless.
                if (!insert(child.key))
                    continue;
                const int h = estimate(t, child.pos, child.budget, target);
                const int childG = g + 1;
                if (h < 0 || childG + h > depthBound)
                    continue;
                child.parent = index;
                child.ball = static_cast<std::int8_t>(i);
                child.button = static_cast<std::int8_t>(button);
                const auto childIndex = static_cast<std::int32_t>(nodes_.size());
                nodes_.push_back(child);
                buckets_[(childG + h) * width + childG].push_back(childIndex);
                ++openByF[childG + h];
            }
        }
    }
    solution.positionsExamined = used_;
    return solution;
}

Puzzle PuzzleSource::next()
{
    const Layout layout = layoutPuzzle(random_);
    return {layout.balls, layout.targets, {StartBudget, StartBudget, StartBudget, StartBudget, StartBudget}};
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
            throw TextError(QT_TRANSLATE_NOOP("Input", "Die elfte Zeile muss mit \"budgets\" beginnen."));
        for (int& b : p.budgets)
            if (!(in >> b))
                throw TextError(QT_TRANSLATE_NOOP("Input", "Nach \"budgets\" werden fünf Zahlen erwartet."));
        if (in >> word)
            throw TextError(QT_TRANSLATE_NOOP("Input", "Nach \"budgets\" werden genau fünf Zahlen erwartet."));
        lines.pop_back();
    }
    if (lines.size() != 2 * BoardSize)
        throw TextError(QT_TRANSLATE_NOOP("Input", "Erwartet werden zehn Zeilen zu je fünf Zeichen: fünf mit den Kugeln, "
                                                     "dann fünf mit den Zielen."));
    p.balls = Position::fromRows(std::span<const std::string, BoardSize>(lines.data(), BoardSize), BallCount);
    p.targets =
        Position::fromRows(std::span<const std::string, BoardSize>(lines.data() + BoardSize, BoardSize), BallCount);
    checkPuzzle(p);
    return p;
}

std::string formatPuzzle(const Puzzle& puzzle)
{
    std::string out = puzzle.balls.text() + puzzle.targets.text();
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
