// Entering the final score of a game into the highscore table.
#pragma once

#include <QString>

#include <cstdint>

// Offers the points a place among the five best: asks for a name until the player confirms it,
// then stores the table. File errors end it as FileError.
void enterhighscore(std::int32_t points);

// The question that confirms a name, cut after its 255th character.
QString highscoreQuestion(const QString& name);
