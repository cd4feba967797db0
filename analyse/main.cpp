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

#include <QCoreApplication>

#include "engine/solver.h"
#include "engine/texts.h"
#include "translations/language.h"

namespace {

// A German text of this tool in the reader's language.
std::string translated(const char* german)
{
    // Every text printed through here is marked with the same context, "Analyse"; a text marked
    // with another context would not be looked up under its own entry.
    return translatedUtf8("Analyse", german);
}

// The marker leaves the German literal as it is, so this pointer can be set before main() loads
// the catalogue. The lookup happens when the text is printed.
const char* const usage = QT_TRANSLATE_NOOP("Analyse",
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
    "\"rechts\" sind die Maustasten.\n");

// Decimal comma, as a German reader expects it; a decimal point in English.
std::string number(double value, int decimals)
{
    char buffer[64];
    // The precision comes from `decimals`: number(37.5, 2) gives "37.50", which the loop below
    // turns into "37,50" when the program speaks German.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string s = buffer;
    if (programLanguage() == Language::German)
        for (char& c : s)
            if (c == '.')
                c = ',';
    return s;
}

// A text with "%1", "%2", ... filled in.
template <typename... Values>
std::string say(const char* german, const Values&... values)
{
    // The values travel as one braced list, so callers turn numbers into text first, with number()
    // or std::to_string().
    return fillIn(translated(german), {values...});
}

std::string hollowText(Hollow h)
{
    return "(" + std::to_string(h.column) + "," + std::to_string(h.row) + ")";
}

// True when some ball, alone on the board, could not reach its target within its budget.
bool tooFarAlone(const Puzzle& p)
{
    // Balls count from 1 but budgets from 0, hence `ball - 1`. Both find() results are
    // dereferenced, so the puzzle must hold every ball and every target.
    for (int ball = 1; ball <= BallCount; ++ball) {
        const int d = Solver::distance(*p.balls.find(ball), *p.targets.find(ball));
        // A negative distance counts as unreachable. With a budget of 8, a distance of 8 still
        // fits and 9 is too far.
        if (d < 0 || d > p.budgets[ball - 1])
            return true;
    }
    // False does not mean solvable. Callers ask only after the solver found no solution, and then
    // false means that the balls are in each other's way.
    return false;
}

// Accepts `value` only if the whole of it is one number of at least `least`. For "12x" std::stoll
// reads two characters of three, so the length comparison rejects it.
long long parseCount(const std::string& option, const std::string& value, long long least)
{
    std::size_t used = 0;
    long long n = 0;
    try {
        n = std::stoll(value, &used);
    } catch (const std::exception&) {
        // Text without a number and numbers too large for long long both end here. Zero then
        // differs from the length of any text but an empty one, which is why the check below also
        // asks for empty().
        used = 0;
    }
    if (used != value.size() || value.empty() || n < least)
        throw TextError(QT_TRANSLATE_NOOP("Input", "%1 erwartet eine ganze Zahl ab %2, nicht \"%3\"."),
                        {option, std::to_string(least), value});
    return n;
}

// Divides by `count` throughout, so it must be at least 1; parseCount() sees to that for
// --puzzles.
int measure(long long count, unsigned long long seed)
{
    ClockRandom random(seed);
    PuzzleSource source(random);
    Solver solver;
    long long solvable = 0;
    long long tooFar = 0;
    std::uint64_t examined = 0;
    // A map keeps the solution lengths sorted, so the table below comes out from shortest to
    // longest.
    std::map<int, long long> lengths;
    std::chrono::steady_clock::duration solving{};
    const auto start = std::chrono::steady_clock::now();
    for (long long n = 0; n < count; ++n) {
        const Puzzle p = source.next();
        const auto before = std::chrono::steady_clock::now();
        const Solution s = solver.solve(p);
        // Only the solver's own time is added up. Laying out the puzzle and the tooFarAlone()
        // check show up in the total running time alone.
        solving += std::chrono::steady_clock::now() - before;
        examined += s.positionsExamined;
        if (s.solvable) {
            ++solvable;
            ++lengths[static_cast<int>(s.moves.size())];
        } else if (tooFarAlone(p)) {
            // Counted only among the unsolvable puzzles, so `unsolvable - tooFar` below is exactly
            // the number blocked by other balls and cannot go negative.
            ++tooFar;
        }
    }
    // Taken before the first line of the report, so writing the output is not part of the measured
    // time.
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double solveSeconds = std::chrono::duration<double>(solving).count();
    const long long unsolvable = count - solvable;
    // The factor 100.0 makes this a floating-point division; 3 of 8 puzzles give 37.5 percent,
    // where integers would lose the fraction.
    auto share = [count](long long part) { return number(100.0 * part / count, 2) + " %"; };

    const std::string n = std::to_string(count);
    std::cout << say(QT_TRANSLATE_NOOP("Analyse", "Rätsel: %1 (Startwert %2)"), n, std::to_string(seed)) << "\n";
    std::cout << say(QT_TRANSLATE_NOOP("Analyse", "Lösbar: %1 (%2)"), std::to_string(solvable), share(solvable)) << "\n";
    std::cout << say(QT_TRANSLATE_NOOP("Analyse", "Unlösbar: %1 (%2)"), std::to_string(unsolvable), share(unsolvable));
    // With 1000 puzzles and 40 unsolvable ones this says every 25.0th. Without an unsolvable
    // puzzle the quotient would divide by zero, so the clause is left out.
    if (unsolvable > 0)
        std::cout << say(QT_TRANSLATE_NOOP("Analyse", ", etwa jedes %1. Rätsel"),
                         number(static_cast<double>(count) / unsolvable, 1));
    std::cout << "\n";
    std::cout << say(QT_TRANSLATE_NOOP("Analyse", "  davon Ziel zu weit, auch allein auf dem Brett: %1 (%2)"),
                     std::to_string(tooFar), share(tooFar))
              << "\n";
    std::cout << say(QT_TRANSLATE_NOOP("Analyse", "  davon nur durch andere Kugeln versperrt: %1 (%2)"),
                     std::to_string(unsolvable - tooFar), share(unsolvable - tooFar))
              << "\n";
    std::cout << translated(QT_TRANSLATE_NOOP("Analyse", "Kürzeste Lösungen (Züge: Rätsel, Anteil an den lösbaren):")) << "\n";
    // When nothing was solvable the map is empty and the division by `solvable` is never reached.
    // Lengths below 10 get an extra blank to line up with two-digit ones.
    for (const auto& [moves, n] : lengths)
        std::cout << "  " << (moves < 10 ? " " : "") << moves << ": " << n << " ("
                  << number(100.0 * n / solvable, 2) << " %)\n";
    std::cout << say(QT_TRANSLATE_NOOP("Analyse", "Untersuchte Stellungen je Rätsel: %1"),
                     number(static_cast<double>(examined) / count, 1))
              << "\n";
    // Seconds become microseconds per puzzle: 0.5 s for 1000 puzzles is 500 µs each.
    std::cout << say(QT_TRANSLATE_NOOP("Analyse", "Zeit zum Lösen: %1 s, %2 µs je Rätsel"), number(solveSeconds, 3),
                     number(1e6 * solveSeconds / count, 2))
              << "\n";
    std::cout << say(QT_TRANSLATE_NOOP("Analyse", "Laufzeit insgesamt: %1 s"), number(total, 3)) << "\n";
    return 0;
}

// Prints the position as it was read, then the answer. An exception thrown while parsing passes
// through to the handlers in main().
int solveBoard(const std::string& text)
{
    const Puzzle p = parsePuzzle(text);
    Solver solver;
    const Solution s = solver.solve(p);
    std::cout << formatPuzzle(p);
    if (!s.solvable) {
        std::cout << (tooFarAlone(p)
                          ? translated(QT_TRANSLATE_NOOP("Analyse", "Keine Lösung: diese Stellung lässt sich mit den übrigen Zügen "
                                                            "nicht lösen (ein Ziel ist auch allein auf dem Brett zu weit)."))
                          : translated(QT_TRANSLATE_NOOP("Analyse", "Keine Lösung: diese Stellung lässt sich mit den übrigen Zügen "
                                                            "nicht lösen (die Kugeln versperren einander).")))
                  << "\n";
        // An unsolvable position is a valid answer, so the exit code is 0; 2 is kept for wrong
        // input.
        return 0;
    }
    // No moves can only mean an already solved position here, since the unsolvable case has
    // returned above.
    if (s.moves.empty())
        std::cout << translated(QT_TRANSLATE_NOOP("Analyse", "Schon gelöst: alle Kugeln liegen auf ihren Zielen.")) << "\n";
    else
        std::cout << (s.moves.size() == 1 ? translated(QT_TRANSLATE_NOOP("Analyse", "Kürzeste Lösung: 1 Zug"))
                                          : say(QT_TRANSLATE_NOOP("Analyse", "Kürzeste Lösung: %1 Züge"),
                                                std::to_string(s.moves.size())))
                  << "\n";
    for (const SolverMove& m : s.moves)
        std::cout << say(QT_TRANSLATE_NOOP("Analyse", "Kugel %1: %2 %3 -> %4"), std::to_string(m.ball), hollowText(m.from),
                         m.button == MouseButton::Left ? translated(QT_TRANSLATE_NOOP("Analyse", "links"))
                                                       : translated(QT_TRANSLATE_NOOP("Analyse", "rechts")),
                         hollowText(m.to))
                  << "\n";
    std::cout << translated(QT_TRANSLATE_NOOP("Analyse", "Übrige Züge:"));
    for (int left : s.budgetsLeft)
        std::cout << ' ' << left;
    std::cout << "\n" << say(QT_TRANSLATE_NOOP("Analyse", "Punkte: %1"), std::to_string(solutionPoints(s))) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Only for the catalogue of the reader's language; the tool has no event loop.
    QCoreApplication app(argc, argv);
    // Has to come before the first lookup, because the help text and the error messages below are
    // translated too.
    installTexts(app);
    try {
        // -1 stands for "not given"; parseCount() lets no value below 1 through, so the two cannot
        // be confused.
        long long puzzles = -1;
        unsigned long long seed = 1;
        std::string board;
        bool haveBoard = false;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--help" || arg == "-h") {
                std::cout << translated(usage);
                return 0;
            }
            // Every option but the help needs a value after it, so a trailing "--seed" is refused
            // just like an unknown word.
            if (i + 1 >= argc || (arg != "--puzzles" && arg != "--seed" && arg != "--board"))
                throw TextError(QT_TRANSLATE_NOOP("Input", "Unbekannte oder unvollständige Angabe \"%1\"."), {arg});
            const std::string value = argv[++i];
            if (arg == "--puzzles")
                puzzles = parseCount(arg, value, 1);
            else if (arg == "--seed")
                seed = static_cast<unsigned long long>(parseCount(arg, value, 0));
            else {
                // The separate flag lets an empty TEXT still count as a given --board.
                board = value;
                haveBoard = true;
            }
        }
        // Equal means neither option or both: false == false without any, true == true with the
        // two together. Only one of them alone gets past.
        if (haveBoard == (puzzles >= 0))
            throw TextError(QT_TRANSLATE_NOOP("Input", "Bitte genau eine der Angaben --puzzles oder --board machen."));
        if (haveBoard) {
            // Reads standard input to its end, line breaks included, since those separate the rows
            // of a position.
            if (board == "-")
                board.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
            return solveBoard(board);
        }
        return measure(puzzles, seed);
    } catch (const TextError& e) {
        // Input errors are marked with the context "Input", not "Analyse", so they need their own
        // lookup instead of translated().
        std::cerr << "kugelwirr-analyse: " << e.translated([](const char* german) { return translatedUtf8("Input", german); })
                  << "\n\n" << translated(usage);
        return 2;
    } catch (const std::invalid_argument& e) {
        // These messages are printed as they are, without a lookup in the catalogue.
        std::cerr << "kugelwirr-analyse: " << e.what() << "\n\n" << translated(usage);
        return 2;
    }
}
