// kugelwirr-analyse: measures how many laid-out puzzles can be solved, and solves a given position.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/solver.h"

namespace {

const char* const usage =
    "Aufruf:\n"
    "  kugelwirr-analyse --puzzles N [--seed S]\n"
    "      legt N Rätsel so aus wie das Spiel (Zufallsgenerator mit Startwert S, sonst 1) und\n"
    "      zählt, wie viele lösbar sind, wie lang die kürzesten Lösungen sind und wie lange\n"
    "      das Lösen je Rätsel dauert.\n"
    "  kugelwirr-analyse --board TEXT\n"
    "      löst die Stellung TEXT (\"-\" liest sie von der Standardeingabe) und gibt die Züge aus.\n"
    "\n"
    "Stellung: zehn Zeilen zu je fünf Zeichen, getrennt durch Zeilenwechsel oder '/'. Die ersten\n"
    "fünf Zeilen zeigen die Kugeln (1 bis 5, '.' für eine leere Mulde), die nächsten fünf die\n"
    "Ziele der Kugeln 1 bis 5. Eine elfte Zeile \"budgets 8 8 8 8 8\" setzt die übrigen Züge der\n"
    "Kugeln 1 bis 5 (sonst je 8). Beispiel:\n"
    "  kugelwirr-analyse --board '1..../.2.../..3../...4./....5/1..../.2.../..3../...4./...5.'\n"
    "\n"
    "Mulden werden als (Spalte,Zeile) angegeben, beide 0..4, von links oben gezählt; \"links\" und\n"
    "\"rechts\" sind die Maustasten.\n";

// Decimal comma, as a German reader expects it.
std::string number(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string s = buffer;
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

std::string hollowText(Hollow h)
{
    return "(" + std::to_string(h.column) + "," + std::to_string(h.row) + ")";
}

// True when some ball, alone on the board, could not reach its target within its budget.
bool tooFarAlone(const Puzzle& p)
{
    for (int ball = 1; ball <= BallCount; ++ball) {
        const int d = Solver::distance(*p.balls.find(ball), *p.targets.find(ball));
        if (d < 0 || d > p.budgets[ball - 1])
            return true;
    }
    return false;
}

long long parseCount(const std::string& option, const std::string& value, long long least)
{
    std::size_t used = 0;
    long long n = 0;
    try {
        n = std::stoll(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != value.size() || value.empty() || n < least)
        throw std::invalid_argument(option + " erwartet eine ganze Zahl ab " + std::to_string(least) + ", nicht \"" +
                                    value + "\".");
    return n;
}

int measure(long long count, unsigned long long seed)
{
    ClockRandom random(seed);
    PuzzleSource source(random);
    Solver solver;
    long long solvable = 0;
    long long tooFar = 0;
    std::uint64_t examined = 0;
    std::map<int, long long> lengths;
    std::chrono::steady_clock::duration solving{};
    const auto start = std::chrono::steady_clock::now();
    for (long long n = 0; n < count; ++n) {
        const Puzzle p = source.next();
        const auto before = std::chrono::steady_clock::now();
        const Solution s = solver.solve(p);
        solving += std::chrono::steady_clock::now() - before;
        examined += s.positionsExamined;
        if (s.solvable) {
            ++solvable;
            ++lengths[static_cast<int>(s.moves.size())];
        } else if (tooFarAlone(p)) {
            ++tooFar;
        }
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double solveSeconds = std::chrono::duration<double>(solving).count();
    const long long unsolvable = count - solvable;
    auto share = [count](long long part) { return number(100.0 * part / count, 2) + " %"; };

    std::cout << "Rätsel: " << count << " (Startwert " << seed << ")\n";
    std::cout << "Lösbar: " << solvable << " (" << share(solvable) << ")\n";
    std::cout << "Unlösbar: " << unsolvable << " (" << share(unsolvable) << ")";
    if (unsolvable > 0)
        std::cout << ", etwa jedes " << number(static_cast<double>(count) / unsolvable, 1) << ". Rätsel";
    std::cout << "\n";
    std::cout << "  davon Ziel zu weit, auch allein auf dem Brett: " << tooFar << " (" << share(tooFar) << ")\n";
    std::cout << "  davon nur durch andere Kugeln versperrt: " << unsolvable - tooFar << " ("
              << share(unsolvable - tooFar) << ")\n";
    std::cout << "Kürzeste Lösungen (Züge: Rätsel, Anteil an den lösbaren):\n";
    for (const auto& [moves, n] : lengths)
        std::cout << "  " << (moves < 10 ? " " : "") << moves << ": " << n << " ("
                  << number(100.0 * n / solvable, 2) << " %)\n";
    std::cout << "Untersuchte Stellungen je Rätsel: " << number(static_cast<double>(examined) / count, 1) << "\n";
    std::cout << "Zeit zum Lösen: " << number(solveSeconds, 3) << " s, " << number(1e6 * solveSeconds / count, 2)
              << " µs je Rätsel\n";
    std::cout << "Laufzeit insgesamt: " << number(total, 3) << " s\n";
    return 0;
}

int solveBoard(const std::string& text)
{
    const Puzzle p = parsePuzzle(text);
    Solver solver;
    const Solution s = solver.solve(p);
    std::cout << formatPuzzle(p);
    if (!s.solvable) {
        std::cout << "Keine Lösung: diese Stellung lässt sich mit den übrigen Zügen nicht lösen";
        std::cout << (tooFarAlone(p) ? " (ein Ziel ist auch allein auf dem Brett zu weit).\n"
                                     : " (die Kugeln versperren einander).\n");
        return 0;
    }
    if (s.moves.empty())
        std::cout << "Schon gelöst: alle Kugeln liegen auf ihren Zielen.\n";
    else
        std::cout << "Kürzeste Lösung: " << s.moves.size() << (s.moves.size() == 1 ? " Zug\n" : " Züge\n");
    for (const SolverMove& m : s.moves)
        std::cout << "Kugel " << m.ball << ": " << hollowText(m.from) << ' '
                  << (m.button == MouseButton::Left ? "links" : "rechts") << " -> " << hollowText(m.to) << "\n";
    std::cout << "Übrige Züge:";
    for (int left : s.budgetsLeft)
        std::cout << ' ' << left;
    std::cout << "\nPunkte: " << solutionPoints(s) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        long long puzzles = -1;
        unsigned long long seed = 1;
        std::string board;
        bool haveBoard = false;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--help" || arg == "-h") {
                std::cout << usage;
                return 0;
            }
            if (i + 1 >= argc || (arg != "--puzzles" && arg != "--seed" && arg != "--board"))
                throw std::invalid_argument("Unbekannte oder unvollständige Angabe \"" + arg + "\".");
            const std::string value = argv[++i];
            if (arg == "--puzzles")
                puzzles = parseCount(arg, value, 1);
            else if (arg == "--seed")
                seed = static_cast<unsigned long long>(parseCount(arg, value, 0));
            else {
                board = value;
                haveBoard = true;
            }
        }
        if (haveBoard == (puzzles >= 0))
            throw std::invalid_argument("Bitte genau eine der Angaben --puzzles oder --board machen.");
        if (haveBoard) {
            if (board == "-")
                board.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
            return solveBoard(board);
        }
        return measure(puzzles, seed);
    } catch (const std::invalid_argument& e) {
        std::cerr << "kugelwirr-analyse: " << e.what() << "\n\n" << usage;
        return 2;
    }
}
