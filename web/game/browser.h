// What the game asks of the browser besides the page: sound, the stored highscore bytes, help, time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Starts the named sound ("MOVE"), cutting off the one still playing.
void playSound(const std::string& resourceName);

// The bytes kept under the highscore key: nothing when none are kept; refused is set when the
// browser denies storage.
std::optional<std::vector<std::uint8_t>> readStoredHighscore(bool& refused);
// False when the browser refuses to keep them.
bool storeHighscore(const std::vector<std::uint8_t>& bytes);

// Holds the stored highscore table for this tab alone while it lives: every tab of the game in
// this browser waits for it before it reads the table to change it (the Web Locks API). Where the
// browser has no such lock, nothing is held.
class StoredHighscoreLock {
public:
    StoredHighscoreLock();
    ~StoredHighscoreLock();
    StoredHighscoreLock(const StoredHighscoreLock&) = delete;
    StoredHighscoreLock& operator=(const StoredHighscoreLock&) = delete;
};

// Hands the bytes to the browser as a download of that name.
void offerDownload(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
// Opens the browser's file chooser. The chosen file's first `limit` bytes arrive later as a page
// event, so that no file of any size is read whole; choosing nothing sends nothing.
void chooseFile(std::size_t limit);

void openHelpPage();
// Closes the help page that openHelpPage opened, if it is still open.
void closeHelpPage();
double millisecondsNow();
// The value of a parameter of the page's address, or nothing.
std::optional<std::string> pageParameter(const std::string& name);
