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
    if (highscorePlaceFor(table, points) == HighscoreTable::rowCount)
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
    const QByteArray nameBytes = toCodePage1252(name);
    updateHighscoreTable(table, [&](HighscoreTable& current) {
        return insertHighscoreResult(current, points,
                                     std::string_view(nameBytes.constData(), static_cast<std::size_t>(nameBytes.size())));
    });
}
