// The fixed numbers of the game's rules, for everything that plays, scores or explains a game.
#pragma once

constexpr int BallCount = 5;
constexpr int StartBudget = 8;       // moves of every ball at the start of each puzzle
constexpr int StartLives = 9;        // attempts of a new game
constexpr int SolvedBonus = 50;      // points for a solved puzzle
constexpr int PointsPerMoveLeft = 10; // and for every move left in the five budgets
constexpr int UndoCost = 5;          // points a taken-back move costs
