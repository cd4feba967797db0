// Entering the final score of a game into the highscore table: the desktop's file as the shell's
// highscore storage, and the entry over the desktop's boxes.
#pragma once

#include <QString>

#include <cstdint>

#include "shell/frontend.h"
#include "shell/highscoreentry.h"

class Dialogs;
class QWidget;

// The desktop's message and input boxes as the shell's, over `parent`. An error box before the
// parent shows stands over the active window instead. The program-info box and the highscore
// dialog are the window's to add.
class DialogBoxes : public ShellBoxes {
public:
    DialogBoxes(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}
    bool confirmBox(const std::string& text) override;
    void informBox(const std::string& text) override;
    void errorBox(const std::string& text) override;
    std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength) override;
    void programInfoBox() override {}
    void highscoreBox() override {}

private:
    Dialogs& dialogs_;
    QWidget* parent_;
};

// The table in "Highscore.hsf": read and written through the desktop's file code, whose errors
// are FileErrors; a result goes in under the lock against the other running copies.
class HighscoreFileStorage : public HighscoreStorage {
public:
    void create() override;
    HighscoreTable read() override;
    void insert(std::int32_t points, std::string_view nameBytes) override;
};

// The catalogue of the desktop, for the shell's texts.
std::string desktopText(const char* scope, const char* german);

// Offers the points a place among the five best: asks for a name through `dialogs`, over
// `parent`, until the player confirms it, then stores the table. File errors end it as FileError.
void offerHighscorePlace(std::int32_t points, Dialogs& dialogs, QWidget* parent);

// The question that confirms a name, cut after its 255th character.
QString highscoreQuestion(const QString& name);
