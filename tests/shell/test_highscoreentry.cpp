// Tests of the highscore entry's flow against a storage without files: the place, the name asked
// for until it is confirmed, the question, and the storage's failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakefrontend.h"

namespace {

HighscoreTable tableOf(std::initializer_list<int> points)
{
    HighscoreTable table = freshHighscoreTable();
    int row = 0;
    for (const int p : points) {
        std::string name = "R";
        name += std::to_string(row + 1); // not "R" + ...: GCC 12 warns falsely about that (-Wrestrict)
        table.rows[row].setName(name);
        table.rows[row++].points = p;
    }
    return table;
}

std::string rowsOf(const HighscoreTable& table)
{
    std::string text;
    for (const HighscoreEntry& row : table.rows)
        text += row.nameText() + ":" + std::to_string(row.points) + " ";
    return text;
}

} // namespace

// Catches a wrong place (a tie below the older result), boxes for a score without a place, and a
// table read or written where nothing is to be entered.
TEST(Entry, PlaceInTheTable)
{
    const struct {
        int points;
        const char* after; // "" where nothing is asked
    } cases[] = {
        {80, "R1:100 Neu:80 R2:80 R3:80 R4:20 "},
        {100, "Neu:100 R1:100 R2:80 R3:80 R4:20 "},
        {1, "R1:100 R2:80 R3:80 R4:20 Neu:1 "},
        {0, ""},
        {-30, ""},
    };
    for (const auto& c : cases) {
        FakeFrontEnd f;
        f.storage.table = tableOf({100, 80, 80, 20, 0});
        f.names = {"Neu"};
        f.answers = {true};
        enterhighscore(c.points, f.storage, f, StorageFailure::EndsCommand);
        if (*c.after) {
            EXPECT_EQ(rowsOf(f.storage.table), c.after) << c.points;
        } else {
            EXPECT_TRUE(f.log.empty()) << c.points;
        }
    }
    FakeFrontEnd full;
    full.storage.table = tableOf({100, 80, 80, 20, 10});
    enterhighscore(5, full.storage, full, StorageFailure::EndsCommand);
    EXPECT_EQ(full.log, (std::vector<std::string>{"storage read"}));
}

// Catches an answer other than "&Ja" that stores the name, and a cancelled box that does not
// give an empty name.
TEST(Entry, AskedUntilConfirmed)
{
    FakeFrontEnd f;
    f.names = {"Anna", ""}; // the second box is cancelled
    f.answers = {false, true};
    enterhighscore(40, f.storage, f, StorageFailure::EndsCommand);
    EXPECT_EQ(f.linesStarting("confirm"), (std::vector<std::string>{"confirm: \"Anna\" übernehmen?", "confirm: \"\" übernehmen?"}));
    EXPECT_EQ(f.storage.table.rows[0].nameLength, 0);
    EXPECT_EQ(f.storage.table.rows[0].points, 40);
    EXPECT_EQ(f.storage.table.rows[1].nameText(), "leer");
}

// Catches a question that is not cut after 255 UTF-16 units or is cut inside a character, and a
// stored name cut with it.
TEST(Entry, LongNamesCutTheQuestionOnly)
{
    const std::string name(255, 'x');
    EXPECT_EQ(highscoreQuestion(name), "\"" + std::string(254, 'x'));
    EXPECT_EQ(highscoreQuestion(std::string(242, 'y')), "\"" + std::string(242, 'y') + "\" übernehmen");
    // A character outside the basic plane counts two units and is never halved.
    std::string wide;
    for (int i = 0; i < 127; ++i)
        wide += "\xF0\x9F\x98\x80";
    EXPECT_EQ(highscoreQuestion(wide), "\"" + wide);
    EXPECT_EQ(highscoreQuestion(wide + "a"), "\"" + wide);
    EXPECT_EQ(cutUtf16("ab\xC3\xA4", 3), "ab\xC3\xA4");
    EXPECT_EQ(cutUtf16("ab\xC3\xA4", 2), "ab");

    FakeFrontEnd f;
    f.names = {name + "zzz"};
    f.answers = {true};
    enterhighscore(10, f.storage, f, StorageFailure::EndsCommand);
    EXPECT_EQ(f.storage.table.rows[0].nameText(), name);
}

// Catches a question that shows characters the table cannot keep, so that "Łukasz 😀" is asked
// about and "?ukasz ?" stored.
TEST(Entry, TheQuestionShowsTheNameAsStored)
{
    FakeFrontEnd f;
    f.names = {"Łukasz 😀"};
    f.answers = {true};
    enterhighscore(10, f.storage, f, StorageFailure::EndsCommand);
    EXPECT_EQ(f.linesStarting("confirm"), (std::vector<std::string>{"confirm: \"ukasz \" übernehmen?"}));
    EXPECT_EQ(f.storage.table.rows[0].nameText(), "ukasz ");
}

// Catches the texts of the boxes left in German when the front end translates them.
TEST(Entry, TextsThroughTheCatalogue)
{
    FakeFrontEnd f;
    f.names = {"Anna"};
    f.answers = {true};
    enterhighscore(10, f.storage, f, StorageFailure::EndsCommand, [](const char* scope, const char* german) {
        const std::string text = german;
        return text == "Highscoreeintrag"     ? std::string("High score entry")
               : text == "Bitte Name angeben" ? std::string("Please enter your name")
               : text == "\"%1\" übernehmen?" ? std::string("Accept \"%1\"?")
                                              : std::string(scope) + ":" + text;
    });
    EXPECT_EQ(f.linesStarting("input"), (std::vector<std::string>{"input: High score entry / Please enter your name / 255"}));
    EXPECT_EQ(f.linesStarting("confirm"), (std::vector<std::string>{"confirm: Accept \"Anna\"?"}));
}

// Catches a failed write that is swallowed, reported before the boxes, or retried.
TEST(Entry, FailedWriteAfterTheBoxes)
{
    FakeFrontEnd f;
    f.storage.failInsert = true;
    f.names = {"Anna"};
    f.answers = {true};
    enterhighscore(10, f.storage, f, StorageFailure::EndsEntry);
    EXPECT_EQ(f.log, (std::vector<std::string>{"storage read", "input: Highscoreeintrag / Bitte Name angeben / 255",
                                               "confirm: \"Anna\" übernehmen?", "storage insert 10",
                                               "error: Kein Speicherplatz"}));
    f.log.clear();
    f.names = {"Anna"};
    f.answers = {true};
    EXPECT_THROW(enterhighscore(10, f.storage, f, StorageFailure::EndsCommand), StorageError);
    EXPECT_TRUE(f.linesStarting("error").empty());
}
