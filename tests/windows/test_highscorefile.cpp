// Tests of the Windows edition's highscore file: creation, reading, saving, errors, the lock and
// where the table lies, through the real Win32 calls under wine.
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "windows/highscorefile.h"

using namespace winhighscore;

namespace {

std::string readAll(const std::wstring& file)
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(handle);
    return bytes;
}

void writeAll(const std::wstring& file, const std::string& bytes)
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    DWORD wrote = 0;
    ASSERT_TRUE(::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr));
    ASSERT_EQ(wrote, bytes.size());
    ::CloseHandle(handle);
}

std::string fileBytes(const HighscoreTable& table)
{
    const HighscoreFileBytes bytes = highscoreFileBytes(table);
    return std::string(bytes.data(), bytes.size());
}

HighscoreTable tableOf(std::initializer_list<std::pair<const char*, int>> rows)
{
    HighscoreTable table;
    int row = 0;
    for (const auto& [name, points] : rows) {
        table.rows[row].setName(name);
        table.rows[row].points = points;
        ++row;
    }
    return table;
}

// The names of every file in a folder, to see what a save leaves behind.
std::vector<std::wstring> filesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

void removeTree(const std::wstring& folder)
{
    for (const std::wstring& name : filesIn(folder)) {
        const std::wstring path = folder + L"\\" + name;
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            removeTree(path);
        } else {
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            ::DeleteFileW(path.c_str());
        }
    }
    ::RemoveDirectoryW(folder.c_str());
}

// Each test works in a fresh folder of its own, which is also the working folder.
class TableFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
        static int serial = 0;
        folder = std::wstring(temp) + L"kugelwirr-" + std::to_wstring(::GetCurrentProcessId()) + L"-"
                 + std::to_wstring(++serial);
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
        wchar_t previous[MAX_PATH];
        ::GetCurrentDirectoryW(MAX_PATH, previous);
        before = previous;
        ASSERT_TRUE(::SetCurrentDirectoryW(folder.c_str()));
    }
    void TearDown() override
    {
        ::SetCurrentDirectoryW(before.c_str());
        removeTree(folder);
        setTableLockWait({});
    }

    std::wstring folder;
    std::wstring before;
    const std::wstring file = highscoreFileName;
};

const std::string leerRecord = std::string("\x04leer", 5) + std::string(251, '\0') + std::string(4, '\0');

} // namespace

// Catches a new table that is not byte for byte the desktop's fresh file, or one written over an existing file.
TEST_F(TableFileTest, CreatesTheFreshTableOnlyWhereNoFileIs)
{
    HighscoreTable table;
    table.rows[2].setName("ein langer Name, dessen Ende nicht in die neue Datei gehört");
    ASSERT_FALSE(inithighscore(file, table).failed());
    std::string expected;
    for (int row = 0; row < 5; ++row)
        expected += leerRecord;
    EXPECT_EQ(readAll(file), expected);
    EXPECT_EQ(table.rows[2].nameText(), "leer");

    // Any file of that name stays as it is, an empty one too.
    writeAll(file, "");
    EXPECT_FALSE(inithighscore(file, table).failed());
    EXPECT_EQ(readAll(file), "");
    writeAll(file, "kaputt");
    EXPECT_FALSE(inithighscore(file, table).failed());
    EXPECT_EQ(readAll(file), "kaputt");
}

// Catches a reader that fills rows past the file's end, refuses short tables or reads past five rows.
TEST_F(TableFileTest, ReadsRowsByTheFilesLength)
{
    const HighscoreTable written = tableOf({{"Anna", 300}, {"Bernd", 200}, {"Cäcilie", 100}, {"Dirk", 50}, {"Eva", 10}});
    const std::string whole = fileBytes(written);
    const HighscoreTable before = tableOf({{"alt1", 1}, {"alt2", 2}, {"alt3", 3}, {"alt4", 4}, {"alt5", 5}});

    struct Case {
        std::size_t length;
        int rowsFilled;
        TableFileError::Kind result;
    };
    for (const Case c : {Case{0, 0, TableFileError::EndOfFile}, Case{259, 0, TableFileError::EndOfFile},
                         Case{260, 1, TableFileError::None}, Case{600, 2, TableFileError::EndOfFile},
                         Case{780, 3, TableFileError::None}, Case{1300, 5, TableFileError::None}}) {
        SCOPED_TRACE(c.length);
        writeAll(file, whole.substr(0, c.length));
        HighscoreTable table = before;
        const TableFileError error = readHighscoreTable(file, table);
        EXPECT_EQ(error.kind, c.result);
        for (int row = 0; row < 5; ++row) {
            const HighscoreTable& from = row < c.rowsFilled ? written : before;
            EXPECT_EQ(table.rows[row].nameText(), from.rows[row].nameText()) << row;
            EXPECT_EQ(table.rows[row].points, from.rows[row].points) << row;
        }
    }
    EXPECT_EQ(TableFileError{TableFileError::EndOfFile}.germanText(), "Versuch hinter dem Dateiende zu lesen");

    // A sixth record is not read.
    writeAll(file, whole + whole.substr(0, 260));
    HighscoreTable table = before;
    EXPECT_FALSE(readHighscoreTable(file, table).failed());
    EXPECT_EQ(table.rows[4].nameText(), "Eva");
}

// Catches a file that the desktop and the browser could not read back, or a save that changes bytes behind the names.
TEST_F(TableFileTest, DesktopTableRoundTripsByteForByte)
{
    const std::wstring fixture = L"Z:" KUGELWIRR_SOURCE_DIR_W L"/tests/fixtures/desktop-table.hsf";
    const std::string desktop = readAll(fixture);
    ASSERT_EQ(desktop.size(), 1300u);
    writeAll(file, desktop);
    HighscoreTable table;
    ASSERT_FALSE(readHighscoreTable(file, table).failed());
    EXPECT_EQ(table.rows[0].nameText(), "Jürgen Größe");
    ::DeleteFileW(file.c_str());
    ASSERT_FALSE(writeHighscoreTable(file, table).failed());
    EXPECT_EQ(readAll(file), desktop);
}

// Catches a save that leaves its temporary file behind, loses the old file's attributes, or writes a read-only table.
TEST_F(TableFileTest, SaveReplacesTheFileWholeAndLeavesNothingBeside)
{
    HighscoreTable table = freshHighscoreTable();
    ASSERT_FALSE(inithighscore(file, table).failed());
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    const HighscoreTable saved = tableOf({{"Zoë", 90}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}});
    ASSERT_FALSE(writeHighscoreTable(file, saved).failed());
    EXPECT_EQ(readAll(file), fileBytes(saved));
    EXPECT_TRUE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(filesIn(folder), std::vector<std::wstring>{file});

    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const TableFileError error = writeHighscoreTable(file, freshHighscoreTable());
    EXPECT_EQ(error.kind, TableFileError::AccessDenied);
    EXPECT_EQ(error.germanText(), "Dateizugriff verweigert");
    EXPECT_EQ(readAll(file), fileBytes(saved));
    EXPECT_EQ(filesIn(folder), std::vector<std::wstring>{file});
}

// Catches a save that cuts a second name of the table off from it, or leaves a longer file's tail behind.
TEST_F(TableFileTest, FileWithTwoNamesIsWrittenInPlace)
{
    writeAll(file, std::string(2000, 'x'));
    const std::wstring other = folder + L"\\Zweitname.hsf";
    if (!::CreateHardLinkW(other.c_str(), file.c_str(), nullptr))
        GTEST_SKIP() << "no hard links here";
    const HighscoreTable saved = tableOf({{"Anna", 70}});
    ASSERT_FALSE(writeHighscoreTable(file, saved).failed());
    EXPECT_EQ(readAll(file), fileBytes(saved));
    EXPECT_EQ(readAll(other), fileBytes(saved));
}

// Catches failures reported as success, or the wrong words for them.
TEST_F(TableFileTest, FailuresComeBackAsTheirErrors)
{
    HighscoreTable table = tableOf({{"unverändert", 5}});
    TableFileError error = readHighscoreTable(file, table);
    EXPECT_EQ(error.kind, TableFileError::NotFound);
    EXPECT_EQ(error.germanText(), "Datei nicht gefunden");
    EXPECT_EQ(table.rows[0].nameText(), "unverändert");

    // A folder of the table's name: neither read, nor created, nor saved.
    ASSERT_TRUE(::CreateDirectoryW(file.c_str(), nullptr));
    EXPECT_EQ(readHighscoreTable(file, table).kind, TableFileError::AccessDenied);
    EXPECT_EQ(inithighscore(file, table).kind, TableFileError::AccessDenied);
    EXPECT_EQ(writeHighscoreTable(file, table).kind, TableFileError::AccessDenied);
    ::RemoveDirectoryW(file.c_str());

    // A folder that does not exist.
    EXPECT_EQ(writeHighscoreTable(L"fehlt\\Highscore.hsf", table).kind, TableFileError::NotFound);

    struct Case {
        DWORD code;
        const char* text;
    };
    for (const Case c : {Case{ERROR_FILE_NOT_FOUND, "Datei nicht gefunden"}, Case{ERROR_PATH_NOT_FOUND, "Datei nicht gefunden"},
                         Case{ERROR_ACCESS_DENIED, "Dateizugriff verweigert"}, Case{ERROR_WRITE_PROTECT, "Dateizugriff verweigert"},
                         Case{ERROR_DISK_FULL, "Zu wenig Speicherplatz"}, Case{ERROR_HANDLE_DISK_FULL, "Zu wenig Speicherplatz"},
                         Case{ERROR_SHARING_VIOLATION, "E/A-Fehler 32"}, Case{ERROR_CRC, "E/A-Fehler 23"}}) {
        EXPECT_EQ(errorForSystem(c.code).germanText(), c.text) << c.code;
        EXPECT_TRUE(errorForSystem(c.code).failed());
    }
    EXPECT_FALSE(errorForSystem(ERROR_SUCCESS).failed());
    EXPECT_STREQ(errorForSystem(ERROR_CRC).germanTemplate(), "E/A-Fehler %1");
}

// Catches two running copies that save at once and lose one of the two results.
TEST_F(TableFileTest, UpdatesUnderTheLockLoseNoResult)
{
    HighscoreTable table;
    ASSERT_FALSE(inithighscore(file, table).failed());

    std::atomic<bool> insideFirst = false;
    std::atomic<bool> releaseFirst = false;
    std::thread first([&] {
        HighscoreTable mine = freshHighscoreTable();
        updateHighscoreTable(file, mine, [&](HighscoreTable& rows) {
            insideFirst = true;
            while (!releaseFirst)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return insertHighscoreResult(rows, 100, "Erster");
        });
    });
    while (!insideFirst)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The second copy waits, passing its pauses the way the window asks, until the first has saved.
    int pauses = 0;
    setTableLockWait([&](int ms) {
        EXPECT_GE(ms, 1);
        EXPECT_LE(ms, 50);
        if (++pauses == 3)
            releaseFirst = true;
        ::Sleep(static_cast<DWORD>(ms));
    });
    HighscoreTable stale = freshHighscoreTable();
    bool changed = false;
    const TableFileError error = updateHighscoreTable(file, stale, [](HighscoreTable& rows) {
        return insertHighscoreResult(rows, 50, "Zweiter");
    }, &changed);
    first.join();
    EXPECT_FALSE(error.failed());
    EXPECT_TRUE(changed);
    EXPECT_GE(pauses, 3);

    HighscoreTable now;
    ASSERT_FALSE(readHighscoreTable(file, now).failed());
    EXPECT_EQ(now.rows[0].nameText(), "Erster");
    EXPECT_EQ(now.rows[1].nameText(), "Zweiter");
    EXPECT_EQ(stale.rows[1].nameText(), "Zweiter");
}

// Catches a copy that waits for ever on a lock that another program never lets go.
TEST_F(TableFileTest, LockHeldTooLongIsGivenUp)
{
    HighscoreTable table;
    ASSERT_FALSE(inithighscore(file, table).failed());
    std::atomic<bool> holding = false;
    std::atomic<bool> done = false;
    std::thread holder([&] {
        HighscoreTable mine;
        readHighscoreTable(file, mine);  // takes and lets go of the lock: the mutex now exists
        updateHighscoreTable(file, mine, [&](HighscoreTable&) {
            holding = true;
            while (!done)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        });
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    bool changed = false;
    const TableFileError error = updateHighscoreTable(file, table, [](HighscoreTable& rows) {
        return insertHighscoreResult(rows, 10, "Geduld");
    }, &changed);
    done = true;
    holder.join();
    EXPECT_FALSE(error.failed());
    EXPECT_TRUE(changed);
    EXPECT_EQ(table.rows[0].nameText(), "Geduld");
}

// Catches an installed game that keeps its table beside the program, or a portable one that does not.
TEST_F(TableFileTest, TableLiesByTheInstallersMarker)
{
    const std::wstring program = folder + L"\\Programm";
    const std::wstring appData = folder + L"\\AppData";
    ASSERT_TRUE(::CreateDirectoryW(program.c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryW(appData.c_str(), nullptr));

    TablePlace place = tablePlaceFor(program, appData);
    EXPECT_FALSE(place.installed);
    EXPECT_FALSE(place.error.failed());
    EXPECT_EQ(place.file, L"Highscore.hsf");
    EXPECT_EQ(filesIn(appData), std::vector<std::wstring>{});

    writeAll(program + L"\\" + installedMarkerName, "");
    place = tablePlaceFor(program, appData);
    EXPECT_TRUE(place.installed);
    EXPECT_FALSE(place.error.failed());
    EXPECT_EQ(place.file, appData + L"\\Kugelwirr\\Highscore.hsf");
    EXPECT_TRUE(::GetFileAttributesW((appData + L"\\Kugelwirr").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    HighscoreTable table;
    EXPECT_FALSE(inithighscore(place.file, table).failed());
    EXPECT_EQ(readAll(place.file).size(), 1300u);
    // The folder exists now: found again, the table in it untouched.
    EXPECT_EQ(tablePlaceFor(program + L"\\", appData + L"\\").file, place.file);

    // No %APPDATA%, or a file where its folder should be: the error, and the working folder.
    place = tablePlaceFor(program, L"");
    EXPECT_TRUE(place.error.failed());
    EXPECT_EQ(place.file, L"Highscore.hsf");
    const std::wstring blocked = folder + L"\\Blockiert";
    ASSERT_TRUE(::CreateDirectoryW(blocked.c_str(), nullptr));
    writeAll(blocked + L"\\Kugelwirr", "eine Datei");
    place = tablePlaceFor(program, blocked);
    EXPECT_TRUE(place.error.failed());
    EXPECT_EQ(place.file, L"Highscore.hsf");

    // The running test program has no marker beside it.
    EXPECT_FALSE(tablePlace().installed);
}

// Catches typed names stored in another code page than the desktop's, or a character pair stored as two.
TEST(TableNames, CodePage1252BothWays)
{
    EXPECT_EQ(toCodePage1252(L"Müller €"), std::string("M\xFCller \x80"));
    EXPECT_EQ(toCodePage1252(L"a\U0001F600b"), "a?b");
    EXPECT_EQ(toCodePage1252(std::wstring(L"x") + wchar_t(0xD800) + L"y"), "x?y");
    EXPECT_EQ(toCodePage1252(L"Ελ"), "??");
    EXPECT_EQ(fromCodePage1252(std::string("Gr\xF6\xDF" "e \x80\x9F")), L"Größe €Ÿ");
    EXPECT_EQ(fromCodePage1252(std::string()), L"");
}
