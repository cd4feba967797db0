// Entering the final score of a game into the highscore table.
#include "highscore/highscoreentry.h"

#include "dialogs/dialogs.h"
#include "highscore/highscorefile.h"

namespace {

constexpr int maxNameLength = 255;
constexpr int maxQuestionLength = 255;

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

    int place = 0;
    while (place < HighscoreTable::rowCount && table.rows[place].points > points)
        ++place;
    if (place == HighscoreTable::rowCount)
        return;

    QString name;
    for (;;) {
        name = dialogs.input(parent, QStringLiteral("Highscoreeintrag"),
                             QStringLiteral("Bitte Name angeben"), maxNameLength)
                   .left(maxNameLength);
        if (dialogs.confirm(parent, highscoreQuestion(name)))
            break;
    }

    for (int row = HighscoreTable::rowCount - 1; row > place; --row)
        table.rows[row].takeNameAndPoints(table.rows[row - 1]);
    table.rows[place].setName(name);
    table.rows[place].points = points;

    writeHighscoreTable(table);
}
