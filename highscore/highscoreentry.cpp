// Entering the final score of a game into the highscore table.
#include "highscore/highscoreentry.h"

#include <QCoreApplication>

#include "dialogs/dialogs.h"
#include "highscore/highscorefile.h"
#include "shell/frontend.h"

namespace {

// The message and input boxes of the entry; the entry opens no other.
class EntryBoxes : public ShellBoxes {
public:
    EntryBoxes(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}
    bool confirmBox(const std::string& text) override { return dialogs_.confirm(parent_, QString::fromStdString(text)); }
    void informBox(const std::string& text) override { dialogs_.information(parent_, QString::fromStdString(text)); }
    void errorBox(const std::string& text) override { dialogs_.error(parent_, QString::fromStdString(text)); }
    std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength) override
    {
        return dialogs_.input(parent_, QString::fromStdString(caption), QString::fromStdString(prompt), maxLength)
            .toStdString();
    }
    void programInfoBox() override {}
    void highscoreBox() override {}

private:
    Dialogs& dialogs_;
    QWidget* parent_;
};

} // namespace

std::string desktopText(const char* scope, const char* german)
{
    return QCoreApplication::translate(scope, german).toStdString();
}

void HighscoreFileStorage::create()
{
    inithighscore();
}

HighscoreTable HighscoreFileStorage::read()
{
    // Rows a shorter file does not reach keep what the table in memory held.
    HighscoreTable& table = highscoreTable();
    readHighscoreTable(table);
    return table;
}

void HighscoreFileStorage::insert(std::int32_t points, std::string_view nameBytes)
{
    updateHighscoreTable(highscoreTable(),
                         [&](HighscoreTable& current) { return insertHighscoreResult(current, points, nameBytes); });
}

QString highscoreQuestion(const QString& name)
{
    return QString::fromStdString(highscoreQuestion(name.toStdString(), desktopText));
}

void offerHighscorePlace(std::int32_t points, Dialogs& dialogs, QWidget* parent)
{
    HighscoreFileStorage storage;
    EntryBoxes boxes(dialogs, parent);
    enterhighscore(points, storage, boxes, StorageFailure::EndsCommand, desktopText);
}
