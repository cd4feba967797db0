// A front end without a window: it records what the shell and the game ask of it, answers the
// boxes from a script and forwards the game's view to the shell as a real front end does.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "shell/appshell.h"

// Lets tests drive the shell and a game with scripted answers and then compare a list of strings.
// The game's view calls either do nothing or go on to the shell, which calls back into the same
// front end object for its window, boxes, help and sound. Front end and storage write to one log,
// so a test can check the order between them. Answers, names and failure flags must be in place by
// the time a call reaches them, as nothing here waits for input.
class FakeStorage : public HighscoreStorage {
public:
    HighscoreTable table = freshHighscoreTable();
    bool kept = true;
    bool failCreate = false;
    bool failRead = false;
    bool failInsert = false;
    // Told to the player by the storage's notice, from inside create or insert.
    std::string noticeOnCreate;
    std::string noticeOnInsert;
    std::vector<std::string>* log = nullptr;

    void create() override
    {
        note("storage create");
        if (failCreate)
            throw StorageError("Dateizugriff verweigert");
        if (!noticeOnCreate.empty())
            notice(noticeOnCreate);
        kept = true;
    }
    HighscoreTable read() override
    {
        note("storage read");
        if (failRead)
            throw StorageError("Versuch hinter dem Dateiende zu lesen");
        return table;
    }
    void insert(std::int32_t points, std::string_view nameBytes) override
    {
        // Noted before the failure check, so a failed insert still shows in the log. The throw
        // then leaves the table unchanged and gives no notice.
        note("storage insert " + std::to_string(points));
        if (failInsert)
            throw StorageError("Kein Speicherplatz");
        insertHighscoreResult(table, points, nameBytes);
        if (!noticeOnInsert.empty())
            notice(noticeOnInsert);
    }

private:
    void note(const std::string& line)
    {
        // Null for a storage used without a front end; its calls then go unrecorded.
        if (log)
            log->push_back(line);
    }
};

class FakeFrontEnd : public GameView, public ShellWindow, public ShellBoxes, public ShellHelp, public ShellSound {
public:
    explicit FakeFrontEnd(ShellOptions options = {}, std::uint64_t seed = 1)
        : random(seed), game(*this, random), shell(game, random, {*this, *this, *this, *this, storage}, std::move(options))
    {
        // Done in the body because log is declared after storage and is constructed only by then.
        storage.log = &log;
    }

    // Members are constructed in this order, whatever the initializer list says: the game takes
    // random, and the shell takes game and storage, so these must stay above their users.
    PresetRandom random;
    FakeStorage storage;
    Game game;
    AppShell shell;

    std::vector<std::string> log;
    std::deque<bool> answers;         // confirm; "&Nein" when empty
    std::deque<std::string> names;    // input; "" (Abbrechen) when empty
    std::optional<ScreenSize> screen = ScreenSize{1024, 768};
    // Run inside a box or a wait, as a player's input that arrives meanwhile.
    std::function<void()> duringBox;
    std::function<void()> duringPause;
    bool undoItem = false;
    bool soundItem = true;
    int closes = 0;

    // ShellWindow
    void setItemEnabled(MenuCommand command, bool enabled) override
    {
        if (command == MenuCommand::mnbc)
            undoItem = enabled;
    }
    void setItemChecked(MenuCommand command, bool checked) override
    {
        if (command == MenuCommand::Soundeffekte1)
            soundItem = checked;
    }
    void requestClose() override
    {
        log.push_back("close request");
        // Asks the shell back, as a window's close event would. On a no, "close request" stays in
        // the log without "closed", and closes does not change.
        if (shell.closeRequested()) {
            ++closes;
            log.push_back("closed");
        }
    }
    void runOwnCommand(MenuCommand command) override { log.push_back(std::string("own ") + menuItem(command).name); }
    std::optional<ScreenSize> screenSize() override
    {
        log.push_back("screen");
        return screen;
    }
    void endForSmallScreen(const std::string& message) override { log.push_back("end: " + message); }

    // ShellBoxes
    bool confirmBox(const std::string& text) override
    {
        log.push_back("confirm: " + text);
        // Runs before the answer is taken, so the input that arrives meanwhile can still change
        // the script, and its log lines follow this box's text.
        box();
        // The highscore entry asks again after a no, so a test that reaches it must script a true
        // or the entry keeps asking.
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void informBox(const std::string& text) override
    {
        log.push_back("inform: " + text);
        box();
    }
    void errorBox(const std::string& text) override
    {
        log.push_back("error: " + text);
        box();
    }
    std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength) override
    {
        // The limit is logged but not applied: a scripted name of 258 characters is returned
        // whole, which lets tests check the cut made later.
        log.push_back("input: " + caption + " / " + prompt + " / " + std::to_string(maxLength));
        box();
        if (names.empty())
            return {};
        std::string name = names.front();
        names.pop_front();
        return name;
    }
    void programInfoBox() override
    {
        log.push_back("program info");
        box();
    }
    void highscoreBox() override
    {
        log.push_back("highscore table");
        box();
    }

    // ShellHelp
    void setHelpFile(const std::string& name) override { log.push_back("help file " + name); }
    void showContents() override { log.push_back("help contents"); }
    void quit() override { log.push_back("help quit"); }

    // ShellSound
    void play(const std::string& name) override { log.push_back("sound " + name); }

    // GameView: the board is not drawn; the shell's part goes to the shell.
    void setball(int, int, int) override {}
    void setpuzzle(int, int, int) override {}
    void showStatus(StatusPicture) override {}
    void showBudget(int, int) override {}
    void showLives(int) override {}
    void showScore(int) override {}
    void showMinus(bool) override {}
    void repaintScoreAndBudget(int) override {}
    void repaintWindow() override {}
    // The shell answers through setItemEnabled, which is where undoItem changes.
    void setUndoEnabled(bool enabled) override { shell.setUndoEnabled(enabled); }
    void setPointer(PointerShape) override {}
    void playwave(const std::string& name) override { shell.playwave(name); }
    bool confirm(const std::string& text) override { return shell.confirm(text); }
    void inform(const std::string& text) override { shell.inform(text); }
    void pause(int ms) override
    {
        log.push_back("pause " + std::to_string(ms));
        // Does not sleep. Unlike duringBox the function stays set and runs at each pause, so a
        // test counts the calls to pick one.
        if (duringPause)
            duringPause();
    }
    void enterhighscore(int points) override { shell.enterhighscore(points); }

    // The lines of the log that start with `prefix`.
    std::vector<std::string> linesStarting(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : log)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }
    bool logged(const std::string& line) const
    {
        for (const std::string& l : log)
            if (l == line)
                return true;
        return false;
    }

private:
    void box()
    {
        if (!duringBox)
            return;
        // Once: the input that arrives while this box is open.
        std::function<void()> input = std::move(duringBox);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly. This
        // comes before the call, so that a box opened by the input does not run it again, and
        // tests can check that it was used.
        duringBox = nullptr;
        input();
    }
};
