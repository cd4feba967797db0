// The highscore file "Highscore.hsf" of the Windows edition, through the Win32 API only: where it
// lies, creating, reading and saving it, and the lock against other running copies of the game.
//
// Where the table lies (the front end calls tablePlace() once at start, before inithighscore):
//  - Installed: the installer writes the empty marker file "Kugelwirr.installed" beside
//    Kugelwirr.exe (and the uninstaller removes it). With the marker, the table lies in the
//    player's own "%APPDATA%\Kugelwirr\Highscore.hsf"; that folder is created when missing and is
//    left behind by the uninstaller, so the players' tables stay.
//  - Portable (no marker): "Highscore.hsf" in the working folder, which is the program's own folder
//    when it is started by a double click on it; started from a prompt elsewhere, it is that folder.
// Where the %APPDATA% folder cannot be found or made, the place says so in `error` and names the
// working folder instead, so the front end reports the error at start and the game can still be
// played, as on the desktop.
//
// Nothing here opens a window: every failure comes back as a TableFileError, which the front end
// shows in its "Fehler" box (germanText(), translated through the catalogue's "FileError" scope).
// The file is byte for byte the desktop's and the browser's (common/highscorerecord.h).
//
// The lock: a save re-reads the file and replaces it while it holds a lock, and a reading holds it
// too, so two copies of the game never mix their tables. Windows refuses to rename a file over a
// name another program holds open, so the lock is not taken on the table itself (as the desktop
// does) but is a named mutex of the session, named after the table's full path: it leaves no file
// behind, and a copy that dies holding it gives it up. A copy waits for it at most 2 seconds, in
// growing pauses passed by the wait the window sets (setTableLockWait); a lock held longer is not
// one of ours, and the table is then used without it, as on the desktop.
//
// Saving writes the five rows into a new file beside the old one, puts it on the disk and renames
// it over the old one (MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), so a
// failure leaves the old table whole. The new file takes the old one's attributes. Where the folder
// may not be written but the file may, or the file has more than one name, it is written in place.
//
// The build links this as the library kugelwirr_windows_storage (see the top CMakeLists.txt), which
// the program and the tests share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/highscorerecord.h"

namespace winhighscore {

// The name of the file, in the folder the table lies in.
inline constexpr wchar_t highscoreFileName[] = L"Highscore.hsf";
// The marker the installer puts beside the program.
inline constexpr wchar_t installedMarkerName[] = L"Kugelwirr.installed";
// The folder under %APPDATA% that holds an installed game's table.
inline constexpr wchar_t appDataFolderName[] = L"Kugelwirr";

// What went wrong, in the words the player reads: each kind has its German text.
struct TableFileError {
    enum Kind {
        None,
        NotFound,      // "Datei nicht gefunden"
        AccessDenied,  // "Dateizugriff verweigert"
        EndOfFile,     // "Versuch hinter dem Dateiende zu lesen": a record cut short, or none at all
        DiskFull,      // "Zu wenig Speicherplatz"
        Other,         // "E/A-Fehler %1", with the system's error number
    };
    Kind kind = None;
    std::uint32_t systemError = 0;  // GetLastError() of the failing call, 0 where there was none

    bool failed() const { return kind != None; }
    // The German text, "%1" replaced by the number; the front end translates the text with "%1"
    // (germanTemplate()) where it shows another language.
    std::string germanText() const;
    const char* germanTemplate() const;
};

// The error for a failed Win32 call's GetLastError() value.
TableFileError errorForSystem(std::uint32_t systemError);

// Where the table lies: `file` is the path to open (relative to the working folder for the
// portable program, absolute when installed); `installed` tells which rule applied.
struct TablePlace {
    std::wstring file;
    bool installed = false;
    TableFileError error;  // the %APPDATA% folder could not be found or made
};
// Decides by the marker beside the running program.
TablePlace tablePlace();
// The same rule for a given program folder and %APPDATA% folder (empty: none found); the tests
// use it. The %APPDATA% folder's "Kugelwirr" is created when the marker is there.
TablePlace tablePlaceFor(const std::wstring& programFolder, const std::wstring& appData);

// Creates the file with five rows "leer" and 0 points unless a file of that name exists (whatever
// it holds). The zeros behind the names are the new file's; `table` receives its rows.
TableFileError inithighscore(const std::wstring& file, HighscoreTable& table);

// Fills the rows from the file in order. The file may end after any whole record; records after
// the fifth are ignored. On failure the rows read so far stay filled and the rest keep what they
// held.
TableFileError readHighscoreTable(const std::wstring& file, HighscoreTable& table);
// Replaces the file by the five rows; on failure the previous file stays whole.
TableFileError writeHighscoreTable(const std::wstring& file, const HighscoreTable& table);
// Changes the table as the file holds it at this moment: under the lock the file is read again into
// a copy of `table` (a file that cannot be read leaves `table` as it is), `change` is called with it
// and, where it says it changed the rows, the rows are written back before the lock is let go.
// Afterwards `table` holds the rows as they are now; `changed` tells whether `change` changed them.
TableFileError updateHighscoreTable(const std::wstring& file, HighscoreTable& table,
                                    const std::function<bool(HighscoreTable&)>& change, bool* changed = nullptr);

// How a wait for the lock passes its pauses of about `ms` milliseconds. By default the thread
// sleeps; the window hands in a wait that goes on handling its messages. Returns the one set before;
// an empty function brings the sleep back.
using TableLockWait = std::function<void(int ms)>;
TableLockWait setTableLockWait(TableLockWait wait);

// UTF-16 text (a name typed into the input box) as the file's code page 1252 bytes, characters it
// cannot hold as "?", and back.
std::string toCodePage1252(const std::wstring& text);
std::wstring fromCodePage1252(const std::string& bytes);

} // namespace winhighscore
