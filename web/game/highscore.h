// The highscore table of the web edition, kept in the browser's storage as the desktop file's bytes.
#pragma once

// Stores the fresh table unless one is kept already; where the browser refuses storage, says so
// once and keeps results for this visit only.
void initHighscore();
// Offers a final score a place: asks for the name, then puts it into the table as stored now.
void offerHighscorePlace(int points);
// The highscore dialog with the table as stored now.
void showHighscoreTable();
