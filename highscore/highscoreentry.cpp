// Entering the final score of a game into the highscore table.
#include "highscore/highscoreentry.h"

#include "dialogs/dialogs.h"
#include "highscore/highscorefile.h"

namespace {

constexpr int maxNameLength = 255;
constexpr int maxQuestionLength = 255;

// The first row holding no more points than the result, so that a tie goes above the older
// result; rowCount where every row holds more.
int placeFor(const HighscoreTable& table, std::int32_t points)
{
    int place = 0;
    while (place < HighscoreTable::rowCount && table.rows[place].points > points)
        ++place;
    return place;
}

} // namespace

QString highscoreQuestion(const QString& name)
{
    QString question = QLatin1Char('"') + name + QStringLiteral("\" übernehmen?");
    question.truncate(maxQuestionLength);
    // Never leave half of a character outside the basic plane at the cut.
    if (!question.isEmpty() && question.back().isHighSurrogate())
        question.chop(1);
    return question;
}

void offerHighscorePlace(std::int32_t points, Dialogs& dialogs, QWidget* parent)
{
    if (points <= 0)
        return;

    HighscoreTable& table = highscoreTable();
    readHighscoreTable(table);
    if (placeFor(table, points) == HighscoreTable::rowCount)
        return;

    QString name;
    for (;;) {
        name = dialogs.input(parent, QStringLiteral("Highscoreeintrag"),
                             QStringLiteral("Bitte Name angeben"), maxNameLength)
                   .left(maxNameLength);
        if (dialogs.confirm(parent, highscoreQuestion(name)))
            break;
    }

    // Another running copy may have stored its result while the boxes were open: ours goes into
    // the table as the file holds it now, by the same rules.
    updateHighscoreTable(table, [&](HighscoreTable& current) {
        const int place = placeFor(current, points);
        if (place == HighscoreTable::rowCount)
            return false;
        for (int row = HighscoreTable::rowCount - 1; row > place; --row)
            current.rows[row].takeNameAndPoints(current.rows[row - 1]);
        current.rows[place].setName(name);
        current.rows[place].points = points;
        return true;
    });
}
