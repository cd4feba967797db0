// The state of a game: board, targets, budgets, lives, score and the last move.
#pragma once

#include <cstdint>

#include "engine/position.h"
#include "engine/rules.h"

struct MoveRecord {
    std::int32_t Ball = 0;
    std::int32_t FromColumn = 0;
    std::int32_t FromRow = 0;
    std::int32_t ToColumn = 0;
    std::int32_t ToRow = 0;
    friend bool operator==(const MoveRecord&, const MoveRecord&) = default;
};

// Everything is zero when the program starts. Grids are indexed [column][row]; the per-ball
// tables are indexed by ball 1..5 (index 0 is unused).
struct GameState {
    Position BallGrid;
    Position TargetGrid;
    bool OnTarget[BallCount + 1] = {};
    std::int32_t MoveBudget[BallCount + 1] = {};
    std::int32_t Lives = 0;
    std::int32_t Score = 0;
    bool GameActive = false;
    std::int32_t HoverColumn = 0;
    std::int32_t HoverRow = 0;
    MoveRecord LastMove;
    bool MoveMade = false;
    friend bool operator==(const GameState&, const GameState&) = default;
};
