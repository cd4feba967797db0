// Tests of the Windows edition's table storage, the shell's HighscoreStorage over the file layer:
// the rows it keeps, what it writes, and the file errors worded for the player.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "windows/tablestorage.h"

namespace {

// A working folder of the test's own, as the portable program has its own folder.
class TableStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temporary[MAX_PATH + 1] = {};
        ASSERT_GT(GetTempPathW(MAX_PATH + 1, temporary), 0u);
        folder_ = std::wstring(temporary) + L"kugelwirr-tablestorage-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        GetCurrentDirectoryW(MAX_PATH, previous_);
        ASSERT_TRUE(SetCurrentDirectoryW(folder_.c_str()));
    }
    void TearDown() override
    {
        SetCurrentDirectoryW(previous_);
        DeleteFileW((folder_ + L"\\Highscore.hsf").c_str());
        RemoveDirectoryW(folder_.c_str());
    }

    static std::string fileBytes()
    {
        HANDLE file = CreateFileW(L"Highscore.hsf", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return "<missing>";
        std::string bytes(4096, '\0');
        DWORD read = 0;
        ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
        CloseHandle(file);
        bytes.resize(read);
        return bytes;
    }
    static void writeFile(const std::string& bytes)
    {
        HANDLE file = CreateFileW(L"Highscore.hsf", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }

    std::wstring folder_;
    wchar_t previous_[MAX_PATH] = {};
};

// Catches a portable program that keeps its table anywhere but its working folder, or writes
// other bytes than the desktop's.
TEST_F(TableStorageTest, KeepsTheTableInTheWorkingFolderByteForByte)
{
    TableStorage storage;
    EXPECT_FALSE(storage.place().installed);
    storage.create();
    const HighscoreFileBytes fresh = highscoreFileBytes(freshHighscoreTable());
    EXPECT_EQ(fileBytes(), std::string(fresh.data(), fresh.size()));

    storage.insert(120, toCodePage1252("Jürgen"));
    HighscoreTable expected = freshHighscoreTable();
    ASSERT_TRUE(insertHighscoreResult(expected, 120, toCodePage1252("Jürgen")));
    const HighscoreFileBytes saved = highscoreFileBytes(expected);
    EXPECT_EQ(fileBytes(), std::string(saved.data(), saved.size()));
    const HighscoreTable read = storage.read();
    EXPECT_EQ(read.rows[0].nameText(), "Jürgen");
    EXPECT_EQ(read.rows[0].points, 120);
    EXPECT_EQ(read.rows[1].nameText(), "leer");
}

// Catches a table that forgets its rows where a shorter file ends: those rows keep what the
// program held, take part in the entry and are written back.
TEST_F(TableStorageTest, RowsTheFileDoesNotReachKeepWhatWasRead)
{
    TableStorage storage;
    storage.create();
    storage.insert(300, "A");
    storage.insert(200, "B");
    // Another copy leaves a file of one row.
    HighscoreTable one = freshHighscoreTable();
    one.rows[0].setName("C");
    one.rows[0].points = 400;
    writeFile(std::string(highscoreFileBytes(one).data(), HighscoreEntry::recordSize));
    const HighscoreTable read = storage.read();
    EXPECT_EQ(read.rows[0].nameText(), "C");
    EXPECT_EQ(read.rows[1].nameText(), "B");
    EXPECT_EQ(read.rows[1].points, 200);
    storage.insert(250, "D");
    EXPECT_EQ(fileBytes().size(), highscoreFileSize);
    EXPECT_EQ(storage.read().rows[1].nameText(), "D");
}

// Catches a file error that reaches the player as a code or an empty box instead of its words.
TEST_F(TableStorageTest, FileErrorsComeWordedForThePlayer)
{
    TableStorage storage;
    try {
        storage.read();
        FAIL() << "reading a table that is not there succeeded";
    } catch (const StorageError& error) {
        EXPECT_STREQ(error.what(), "Datei nicht gefunden");
    }
    writeFile(std::string(100, 'x'));
    try {
        storage.read();
        FAIL() << "reading a record cut short succeeded";
    } catch (const StorageError& error) {
        EXPECT_STREQ(error.what(), "Versuch hinter dem Dateiende zu lesen");
    }
}

} // namespace
