// Entering the final score of a game into the highscore table.
#include "highscore/highscoreentry.h"

#include <QApplication>
#include <QWidget>

#include "dialogs/dialogs.h"
#include "highscore/highscorefile.h"

// Connects the toolkit-free highscore entry to the desktop: enterhighscore gets a storage over the
// highscore file, boxes shown through Dialogs and a text lookup. Texts cross between UTF-8
// std::string and QString here. Reading and inserting both work on the table that highscoreTable()
// refers to.
bool DialogBoxes::confirmBox(const std::string& text)
{
    return dialogs_.confirm(parent_, QString::fromStdString(text));
}

void DialogBoxes::informBox(const std::string& text)
{
    dialogs_.information(parent_, QString::fromStdString(text));
}

void DialogBoxes::errorBox(const std::string& text)
{
    // A null or hidden parent gives way to the active window as the box's owner.
    dialogs_.error(parent_ && parent_->isVisible() ? parent_ : QApplication::activeWindow(), QString::fromStdString(text));
}

std::string DialogBoxes::inputBox(const std::string& caption, const std::string& prompt, int maxLength)
{
    return dialogs_.input(parent_, QString::fromStdString(caption), QString::fromStdString(prompt), maxLength).toStdString();
}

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
    // Returned by value, so a caller's changes do not reach the table in memory.
    return table;
}

void HighscoreFileStorage::insert(std::int32_t points, std::string_view nameBytes)
{
    // The lambda holds references to the arguments, so it must run before insert returns.
    updateHighscoreTable(highscoreTable(),
                         [&](HighscoreTable& current) { return insertHighscoreResult(current, points, nameBytes); });
}

QString highscoreQuestion(const QString& name)
{
    // The std::string argument selects the other overload; passing the QString would recurse.
    return QString::fromStdString(highscoreQuestion(name.toStdString(), desktopText));
}

void offerHighscorePlace(std::int32_t points, Dialogs& dialogs, QWidget* parent)
{
    HighscoreFileStorage storage;
    DialogBoxes boxes(dialogs, parent);
    enterhighscore(points, storage, boxes, StorageFailure::EndsCommand, desktopText);
}
