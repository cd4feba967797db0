// Times the solver over 10,000 seeded puzzles laid out as the game lays them out.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/solver.h"

// Draws the whole batch of puzzles from one seed, then solves them in turn with a single solver,
// timing each call as well as the complete loop. The count and the seed come from the command
// line, so a run can be repeated on the same arguments. Totals gathered in the loop become the
// averages printed at the end.
int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    // Text that is no number becomes 0 and ends here too; the divisions by the count and the
    // reserve below rely on a positive value.
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_solver [puzzles] [seed]\n");
        return 2;
    }

    // Drawn beforehand, so that only the solving is timed.
    ClockRandom random(seed);
    PuzzleSource source(random);
    std::vector<Puzzle> puzzles;
    puzzles.reserve(count);
    for (int n = 0; n < count; ++n)
        puzzles.push_back(source.next());

    Solver solver;
    int solvable = 0;
    long long moves = 0;
    double slowest = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const Puzzle& p : puzzles) {
        const auto before = std::chrono::steady_clock::now();
        const Solution s = solver.solve(p);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        slowest = took > slowest ? took : slowest;
        if (s.solvable) {
            ++solvable;
            // Only solvable puzzles add moves, so the mean divides by their number, not by the
            // count.
            moves += static_cast<long long>(s.moves.size());
        }
    }
    // Includes the clock readings and the tallying, so the mean per puzzle lies slightly above the
    // solving alone.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;

    std::printf("puzzles:            %d (seed %llu)\n", count, seed);
    std::printf("solvable:           %d (%.2f %%), mean shortest solution %.2f moves\n", solvable,
                100.0 * solvable / count, solvable ? static_cast<double>(moves) / solvable : 0.0);
    std::printf("wall time:          %.3f s\n", seconds);
    std::printf("puzzles per second: %.0f\n", count / seconds);
    std::printf("mean per puzzle:    %.1f us (slowest %.2f ms)\n", 1e6 * seconds / count, 1e3 * slowest);
    std::printf("process CPU time:   %.3f s (drawing included)\n", cpu);
    return 0;
}
