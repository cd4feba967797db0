// Entering the final score of a game into the highscore table.
#pragma once

#include <QString>

#include <cstdint>

class Dialogs;
class QWidget;

// Offers the points a place among the five best: asks for a name through `dialogs`, over
// `parent`, until the player confirms it, then stores the table. File errors end it as FileError.
void offerHighscorePlace(std::int32_t points, Dialogs& dialogs, QWidget* parent);

// The question that confirms a name, cut after its 255th character.
QString highscoreQuestion(const QString& name);
