// Tests of the highscore file: creation, reading, writing, errors and the code page of names.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <latch>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "highscore/highscorefile.h"
#include "highscorefixture.h"

namespace {

// A table with guard bytes on both sides, to see a reader write past its rows.
struct GuardedTable {
    std::array<unsigned char, 64> before;
    HighscoreTable table;
    std::array<unsigned char, 64> after;

    GuardedTable()
    {
        before.fill(0xA5);
        after.fill(0x5A);
    }
    bool guardsWhole() const
    {
        for (unsigned char byte : before) {
            if (byte != 0xA5)
                return false;
        }
        for (unsigned char byte : after) {
            if (byte != 0x5A)
                return false;
        }
        return true;
    }
};

QByteArray rowBytes(const HighscoreEntry& row)
{
    const auto record = row.toRecord();
    return QByteArray(record.data(), static_cast<qsizetype>(record.size()));
}

std::string readError()
{
    try {
        readHighscoreTable(highscoreTable());
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

std::string writeError()
{
    try {
        writeHighscoreTable(highscoreTable());
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

// True when this user may still write into a folder or file whose write permission is gone (root may).
bool permissionsIgnored(const QString& probeFolder)
{
    QFile probe(QDir(probeFolder).filePath(QStringLiteral("probe")));
    const bool written = probe.open(QIODevice::WriteOnly);
    if (written) {
        probe.close();
        probe.remove();
    }
    return written;
}

// Five rows with names and points, for tables that must be told apart row by row.
HighscoreTable tableOf(const std::vector<std::pair<QByteArray, std::int32_t>>& rows)
{
    HighscoreTable table;
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        HighscoreEntry entry;
        entry.nameLength = static_cast<std::uint8_t>(rows[row].first.size());
        std::memcpy(entry.name.data(), rows[row].first.constData(), entry.nameLength);
        entry.points = rows[row].second;
        table.rows[row] = entry;
    }
    return table;
}

QByteArray tableFileBytes(const HighscoreTable& table)
{
    QByteArray bytes;
    for (const HighscoreEntry& row : table.rows)
        bytes += rowBytes(row);
    return bytes;
}

// The file read by the system alone, relative to the working folder.
QByteArray rawFileBytes(const char* name = highscoreFileName)
{
    QByteArray bytes;
    const int descriptor = ::open(name, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(descriptor);
    return bytes;
}

// The names in the working folder, read by the system alone.
QStringList folderEntries()
{
    QStringList names = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// Puts a result into the table by the rules of a new entry; false where it places nowhere.
bool placeResult(HighscoreTable& table, const QByteArray& name, std::int32_t points)
{
    int place = 0;
    while (place < HighscoreTable::rowCount && table.rows[place].points > points)
        ++place;
    if (place == HighscoreTable::rowCount)
        return false;
    for (int row = HighscoreTable::rowCount - 1; row > place; --row)
        table.rows[row].takeNameAndPoints(table.rows[row - 1]);
    table.rows[place].nameLength = static_cast<std::uint8_t>(name.size());
    std::memcpy(table.rows[place].name.data(), name.constData(), static_cast<std::size_t>(name.size()));
    table.rows[place].points = points;
    return true;
}

const HighscoreTable oldTable = tableOf({{"Anna", 50}, {"Bert", 40}, {"Cleo", 30}, {"Dora", 20}, {"Emil", 10}});
const HighscoreTable newTable = tableOf({{"Zora", 95}, {"Yann", 85}, {"Xaver", 75}, {"Wilma", 65}, {"Viktor", 55}});

// Kills, at random moments, a child process that writes the new and the old table in turn; after
// every kill the table must read whole with each row from one of the two. The moments spread over
// a few writes, timed here first, since a write takes longer on a busy machine. Returns how often
// the new table was found, to show that the child got to write at all.
int killWhileWriting(int rounds, std::uint32_t seed)
{
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        writeHighscoreTable(newTable);
        writeHighscoreTable(oldTable);
    }
    const auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started) / 5;
    std::mt19937 generator(seed);
    std::uniform_int_distribution<long long> delay(0, 3 * cycle.count());
    int newFound = 0;
    for (int round = 0; round < rounds; ++round) {
        int running[2];
        EXPECT_EQ(::pipe(running), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(running[0]);
            static_cast<void>(::write(running[1], "", 1));
            try {
                for (;;) {
                    writeHighscoreTable(newTable);
                    writeHighscoreTable(oldTable);
                }
            } catch (...) {
            }
            ::_exit(3);
        }
        ::close(running[1]);
        EXPECT_GT(child, 0);
        if (child <= 0)
            return newFound;
        char byte = 0;
        static_cast<void>(::read(running[0], &byte, 1));
        ::close(running[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(generator)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself, round " << round;

        const QByteArray bytes = rawFileBytes();
        EXPECT_EQ(bytes.size(), 1300) << round;
        // Nothing of the save stays in sight.
        for (const QString& entry : folderEntries()) {
            EXPECT_FALSE(entry.startsWith(QLatin1String("Highscore.hsf."))) << entry.toStdString() << ", round " << round;
        }
        HighscoreTable read;
        EXPECT_NO_THROW(readHighscoreTable(read)) << round;
        for (int row = 0; row < HighscoreTable::rowCount; ++row) {
            const QByteArray got = rowBytes(read.rows[row]);
            EXPECT_TRUE(got == rowBytes(oldTable.rows[row]) || got == rowBytes(newTable.rows[row]))
                << "round " << round << " row " << row;
        }
        if (bytes == tableFileBytes(newTable))
            ++newFound;
        if (::testing::Test::HasFailure())
            return newFound;
    }
    return newFound;
}

// A folder made the working directory by the system alone, whatever bytes its name holds, and
// emptied and removed again by the system alone (Qt would decode the name and miss it).
class RawFolder {
public:
    explicit RawFolder(const char* name)
        : name(name)
    {
        made = ::mkdir(name, 0700) == 0 && ::chdir(name) == 0;
    }
    ~RawFolder()
    {
        if (!made)
            return;
        for (const char* file : {highscoreFileName, "andere"})
            ::unlink(file);
        if (::chdir("..") == 0)
            ::rmdir(name);
    }
    bool made = false;

private:
    const char* name;
};

} // namespace

// Catches a created file that differs by a single byte from the five "leer" rows with zeros.
TEST_F(HighscoreFolder, InitCreatesFiveLeerRowsByteForByte)
{
    // Whatever an earlier operation left in memory must not reach the new file.
    for (int row = 0; row < 5; ++row)
        setRow(highscoreTable(), row, "Vorher ein langer Name", 999, 'x');

    inithighscore();

    QByteArray expected;
    for (int row = 0; row < 5; ++row) {
        expected += QByteArray::fromHex("046c656572");
        expected += QByteArray(251, '\0');
        expected += QByteArray(4, '\0');
    }
    EXPECT_EQ(fileBytes().toHex(), expected.toHex());
    for (const HighscoreEntry& row : highscoreTable().rows) {
        EXPECT_EQ(entryName(row), QStringLiteral("leer"));
        EXPECT_EQ(row.points, 0);
    }
}

// Catches a start-up that rewrites, truncates or even touches a file that is already there.
TEST_F(HighscoreFolder, InitLeavesAnyExistingFileUntouched)
{
    const QByteArray contents[] = {QByteArray(), QByteArray("kaputt"), records({{"Anna", 5}}),
                                   QByteArray(2000, '\xFF')};
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.size());
        writeFile(content);
        QFile file(QString::fromLatin1(highscoreFileName));
        const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();

        inithighscore();

        EXPECT_EQ(fileBytes(), content);
        EXPECT_EQ(QFileInfo(file.fileName()).lastModified(), old);
    }
}

// Catches a start-up that silently gives up (or crashes) when a folder stands where the file belongs.
TEST_F(HighscoreFolder, InitReportsADirectoryInTheWay)
{
    ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(highscoreFileName)));
    try {
        inithighscore();
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_STREQ(error.what(), "Dateizugriff verweigert");
    }
    EXPECT_TRUE(QFileInfo(QString::fromLatin1(highscoreFileName)).isDir());
}

// Catches a reader that loses rows, reads a partial record, writes beyond the fifth row or
// words the end of the file wrongly.
TEST_F(HighscoreFolder, ReadFillsRowsRecordByRecord)
{
    struct Case {
        int size;
        int rowsFilled;
        bool endOfFileError;
    };
    const Case cases[] = {
        {0, 0, true}, {260, 1, false}, {600, 2, true}, {780, 3, false}, {1300, 5, false}, {2000, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QByteArray content;
        for (int index = 0; index * 260 < c.size; ++index)
            content += record(QByteArray("Zeile ") + QByteArray::number(index + 1), 1000 - index,
                              static_cast<char>('a' + index));
        content.truncate(c.size);
        writeFile(content);

        GuardedTable guarded;
        for (int row = 0; row < 5; ++row)
            setRow(guarded.table, row, "alt", -7, 'o');
        const HighscoreTable before = guarded.table;

        std::string error;
        try {
            readHighscoreTable(guarded.table);
        } catch (const FileError& e) {
            error = e.what();
        }

        EXPECT_EQ(error, c.endOfFileError ? "Versuch hinter dem Dateiende zu lesen" : "");
        for (int row = 0; row < 5; ++row) {
            SCOPED_TRACE(row);
            const QByteArray expected = row < c.rowsFilled ? content.mid(row * 260, 260) : rowBytes(before.rows[row]);
            EXPECT_EQ(rowBytes(guarded.table.rows[row]).toHex(), expected.toHex());
        }
        EXPECT_TRUE(guarded.guardsWhole());
        EXPECT_EQ(openHighscoreDescriptors(), 0);
    }
}

// Catches a wrong or missing text for a file that is not there or cannot be read, and rows
// changed by the failed attempt.
TEST_F(HighscoreFolder, ReadReportsAMissingOrUnreadableFile)
{
    setRow(highscoreTable(), 0, "bleibt", 12, 'b');
    const QByteArray before = rowBytes(highscoreTable().rows[0]);

    EXPECT_EQ(readError(), "Datei nicht gefunden");
    EXPECT_EQ(rowBytes(highscoreTable().rows[0]), before);

    ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(highscoreFileName)));
    EXPECT_EQ(readError(), "Dateizugriff verweigert");
    EXPECT_EQ(rowBytes(highscoreTable().rows[0]), before);
}

// Catches a file without read permission being read or reported with the wrong text.
TEST_F(HighscoreFolder, ReadReportsAFileWithoutReadPermission)
{
    writeFile(records({{"Anna", 5}, {"Bert", 4}, {"Cleo", 3}, {"Dora", 2}, {"Emil", 1}}));
    QFile file(QString::fromLatin1(highscoreFileName));
    ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
    if (file.open(QIODevice::ReadOnly)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        GTEST_SKIP() << "this user reads files without read permission (root); the directory case covers refusal";
    }
    EXPECT_EQ(readError(), "Dateizugriff verweigert");
    EXPECT_EQ(highscoreTable().rows[0].points, 0);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Catches a reader or writer that drops or alters any byte, the bytes behind the names included.
TEST_F(HighscoreFolder, RandomBytesReadAndWrittenBackStayTheSame)
{
    std::mt19937 generator(4711);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray content(1300, '\0');
    for (char& c : content)
        c = static_cast<char>(byte(generator));
    writeFile(content);

    readHighscoreTable(highscoreTable());
    QFile::remove(QString::fromLatin1(highscoreFileName));
    writeHighscoreTable(highscoreTable());

    EXPECT_EQ(fileBytes().toHex(), content.toHex());
}

// Catches points decoded with the wrong byte order or sign.
TEST_F(HighscoreFolder, PointsAreSignedLittleEndian)
{
    QByteArray content = records({{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 0}});
    const char* const pointBytes[] = {"01000000", "ffffffff", "00010000", "ffffff7f", "00000080"};
    const std::int32_t expected[] = {1, -1, 256, 2147483647, -2147483647 - 1};
    for (int row = 0; row < 5; ++row)
        content.replace(row * 260 + 256, 4, QByteArray::fromHex(pointBytes[row]));
    writeFile(content);

    readHighscoreTable(highscoreTable());

    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(highscoreTable().rows[row].points, expected[row]) << row;
}

// Catches a write that appends to or keeps the tail of a longer old file.
TEST_F(HighscoreFolder, WriteReplacesTheWholeFile)
{
    writeFile(QByteArray(2000, '\x11'));
    for (int row = 0; row < 5; ++row)
        setRow(highscoreTable(), row, QByteArray("Zeile ") + QByteArray::number(row + 1), 50 - row);

    writeHighscoreTable(highscoreTable());

    QByteArray expected;
    for (int row = 0; row < 5; ++row)
        expected += record(QByteArray("Zeile ") + QByteArray::number(row + 1), 50 - row);
    EXPECT_EQ(fileBytes().toHex(), expected.toHex());
}

// Catches a write that truncates the old file first, so a failure part-way loses the table,
// leaves its temporary file behind or keeps the file open.
TEST_F(HighscoreFolder, WriteFailingPartWayLeavesTheOldFileWhole)
{
    const QByteArray old = records({{"Anna", 50}, {"Bert", 40}, {"Cleo", 30}, {"Dora", 20}, {"Emil", 10}});
    writeFile(old);
    for (int row = 0; row < 5; ++row)
        setRow(highscoreTable(), row, "neu", 99);

    std::string error;
    {
        FileSizeLimit limit(600);
        ASSERT_TRUE(limit.active);
        error = writeError();
    }

    EXPECT_EQ(error, "Zu wenig Speicherplatz");
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QString::fromLatin1(highscoreFileName)});
    EXPECT_EQ(openHighscoreDescriptors(), 0);
}

// Catches a directory of that name being replaced or written into.
TEST_F(HighscoreFolder, WriteRefusesADirectoryInTheWay)
{
    ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(highscoreFileName)));
    EXPECT_EQ(writeError(), "Dateizugriff verweigert");
    EXPECT_TRUE(QFileInfo(QString::fromLatin1(highscoreFileName)).isDir());
}

// Catches a write that fails in a read-only folder although the file itself may be written, and
// one that damages a file that may not be written.
TEST_F(HighscoreFolder, WriteInAReadOnlyFolder)
{
    const QByteArray old = records({{"Anna", 50}, {"Bert", 40}, {"Cleo", 30}, {"Dora", 20}, {"Emil", 10}});
    writeFile(old);
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    QFile folderEntry(folder.path());
    ASSERT_TRUE(folderEntry.setPermissions(readOnly));
    const bool ignored = permissionsIgnored(folder.path());
    if (ignored) {
        folderEntry.setPermissions(readOnly | QFileDevice::WriteOwner);
        GTEST_SKIP() << "this user writes into read-only folders (root); the part-way failure test covers the old file";
    }
    for (int row = 0; row < 5; ++row)
        setRow(highscoreTable(), row, "neu", 99 - row);

    // The file may be written: it is written in place.
    EXPECT_EQ(writeError(), "");
    EXPECT_EQ(fileBytes().left(4), QByteArray("\x03neu"));

    // Neither the folder nor the file may be written: the old bytes stay.
    writeFile(old);
    QFile file(QString::fromLatin1(highscoreFileName));
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner));
    EXPECT_EQ(writeError(), "Dateizugriff verweigert");
    EXPECT_EQ(fileBytes(), old);

    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    folderEntry.setPermissions(readOnly | QFileDevice::WriteOwner);
}

// Catches system errors worded with the wrong text or number.
TEST(HighscoreFileErrors, SystemErrorsAreWordedForThePlayer)
{
    const struct {
        int systemError;
        const char* text;
    } cases[] = {
        {ENOENT, "Datei nicht gefunden"}, {EACCES, "Dateizugriff verweigert"},
        {EPERM, "Dateizugriff verweigert"}, {EISDIR, "Dateizugriff verweigert"},
        {ENOSPC, "Zu wenig Speicherplatz"}, {EIO, "E/A-Fehler 5"},
        {EMFILE, "E/A-Fehler 24"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(fileErrorFor(c.systemError).what(), c.text) << c.systemError;
    EXPECT_STREQ(endOfFileError().what(), "Versuch hinter dem Dateiende zu lesen");
}

// Catches Qt text that reaches the code page by another way than the game's own: a character
// outside the basic plane counted as two, a lone half of a pair kept, a byte that does not come
// back as one character of its own, a name cut or stored in another code page.
TEST(HighscoreCodePage, QtTextGoesThroughTheGamesCodePage)
{
    const struct {
        QString text;
        const char* stored;
    } cases[] = {
        {QString::fromUtf8("Jörg €"), "4af6726720 80"},
        {QString::fromUtf8("„Ÿ…“"), "849f8593"},
        {QString::fromUtf8("a😀b"), "613f62"},
        {QString(QChar(0xD800)) + QLatin1Char('x'), "3f78"},
        {QString::fromUtf8("Ωmega"), "3f6d656761"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toCodePage1252(c.text).toHex(), QByteArray(c.stored).replace(' ', "")) << c.text.toStdString();

    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = fromCodePage1252(all.constData(), 256);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCodePage1252(text).toHex(), all.toHex());
    EXPECT_EQ(text.mid(0x80, 4), QString::fromUtf8("€\u0081‚ƒ"));

    HighscoreEntry entry;
    entry.name.fill('t');
    setEntryName(entry, QString::fromUtf8("Müller") + QString(300, QLatin1Char('x')));
    EXPECT_EQ(entry.nameLength, 255);
    EXPECT_EQ(entryName(entry), QString::fromUtf8("Müller") + QString(249, QLatin1Char('x')));
    setEntryName(entry, QStringLiteral("Bo"));
    EXPECT_EQ(entryName(entry), QStringLiteral("Bo"));
    EXPECT_EQ(entry.name[2], 'l');
}

// Catches a reader that crashes, reads past its buffer or fills rows wrongly on arbitrary files:
// ten thousand seeded random files of 0 to 3000 bytes, each checked against its bytes.
TEST_F(HighscoreFolder, TenThousandRandomFiles)
{
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> length(0, 3000);
    std::uniform_int_distribution<int> byte(0, 255);
    // Rewritten in place: freeing and allocating blocks for every file would make the test slow.
    QFile fixture(QString::fromLatin1(highscoreFileName));
    ASSERT_TRUE(fixture.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    for (int round = 0; round < 10000; ++round) {
        QByteArray content(length(generator), '\0');
        for (char& c : content)
            c = static_cast<char>(byte(generator));
        // Some files in whole records, so the boundaries are hit often.
        if (round % 4 == 0)
            content.truncate(content.size() - content.size() % 260);
        ASSERT_TRUE(fixture.seek(0));
        ASSERT_EQ(fixture.write(content), content.size());
        ASSERT_TRUE(fixture.resize(content.size()));

        GuardedTable guarded;
        for (int row = 0; row < 5; ++row)
            setRow(guarded.table, row, "alt", round, 'o');
        const HighscoreTable before = guarded.table;
        bool failed = false;
        try {
            readHighscoreTable(guarded.table);
        } catch (const FileError& error) {
            failed = true;
            ASSERT_STREQ(error.what(), "Versuch hinter dem Dateiende zu lesen") << round;
        }

        const int whole = static_cast<int>(content.size() / 260);
        const bool expectFailure = content.isEmpty() || (whole < 5 && content.size() % 260 != 0);
        ASSERT_EQ(failed, expectFailure) << round << " size " << content.size();
        for (int row = 0; row < 5; ++row) {
            const QByteArray expected = row < whole ? content.mid(row * 260, 260) : rowBytes(before.rows[row]);
            ASSERT_EQ(rowBytes(guarded.table.rows[row]), expected) << round << " row " << row;
            const HighscoreEntry& entry = guarded.table.rows[row];
            ASSERT_EQ(entryName(entry).size(), entry.nameLength);
        }
        ASSERT_TRUE(guarded.guardsWhole()) << round;
    }
    fixture.close();
    EXPECT_EQ(openHighscoreDescriptors(), 0);
}

// Catches a save that widens or narrows the table's mode, hands the file to the user who saved last,
// or gives a new table another mode than the usual one.
TEST_F(HighscoreFolder, WriteKeepsModeAndOwner)
{
    const bool root = ::geteuid() == 0;
    const struct {
        mode_t mode;
        bool writable;
    } cases[] = {
        {0600, true}, {0640, true}, {0664, true}, {0604, true}, {0620, true},
        // Only root may replace a table that may not be written; it stays read-only.
        {0444, root}, {0400, root},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ::unlink(highscoreFileName);
        writeFile(tableFileBytes(oldTable));
        ASSERT_EQ(::chmod(highscoreFileName, c.mode), 0);
        if (root) {
            ASSERT_EQ(::chown(highscoreFileName, 65534, 65534), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(highscoreFileName, &before), 0);

        highscoreTable() = newTable;
        const std::string error = writeError();

        struct stat after {};
        ASSERT_EQ(::stat(highscoreFileName, &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(error, c.writable ? "" : "Dateizugriff verweigert");
        EXPECT_EQ(rawFileBytes(), tableFileBytes(c.writable ? newTable : oldTable));
        EXPECT_EQ(folderEntries(), QStringList{QString::fromLatin1(highscoreFileName)});
    }

    for (const mode_t mask : {mode_t(022), mode_t(077)}) {
        SCOPED_TRACE(mask);
        ::unlink(highscoreFileName);
        const mode_t previousMask = ::umask(mask);
        highscoreTable() = newTable;
        const std::string error = writeError();
        ::umask(previousMask);
        struct stat created {};
        ASSERT_EQ(::stat(highscoreFileName, &created), 0);
        EXPECT_EQ(error, "");
        EXPECT_EQ(created.st_mode & 07777, 0666 & ~mask);
    }
}

// Catches a save that cuts a hard link or replaces a symbolic link by a file of its own, so that
// the names no longer lead to one table.
TEST_F(HighscoreFolder, WriteKeepsEveryNameOfTheTable)
{
    // Hard links: both names see the new table, and the file is still the one file.
    writeFile(tableFileBytes(oldTable));
    ASSERT_EQ(::link(highscoreFileName, "andere.hsf"), 0);
    struct stat before {};
    ASSERT_EQ(::stat(highscoreFileName, &before), 0);
    highscoreTable() = newTable;
    EXPECT_EQ(writeError(), "");
    struct stat after {};
    ASSERT_EQ(::stat(highscoreFileName, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(rawFileBytes(), tableFileBytes(newTable));
    EXPECT_EQ(rawFileBytes("andere.hsf"), tableFileBytes(newTable));
    ASSERT_EQ(::unlink("andere.hsf"), 0);
    ASSERT_EQ(::unlink(highscoreFileName), 0);

    // A symbolic link to a table elsewhere, then a link to a table not yet there.
    ASSERT_EQ(::mkdir("ablage", 0700), 0);
    for (const char* target : {"ablage/tabelle.hsf", "ablage/neu.hsf"}) {
        SCOPED_TRACE(target);
        if (QByteArray(target).endsWith("tabelle.hsf")) {
            const QByteArray old = tableFileBytes(oldTable);
            const int descriptor = ::open(target, O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(descriptor, 0);
            ASSERT_EQ(::write(descriptor, old.constData(), old.size()), old.size());
            ::close(descriptor);
        }
        ASSERT_EQ(::symlink(target, highscoreFileName), 0);
        highscoreTable() = newTable;
        EXPECT_EQ(writeError(), "");
        struct stat entry {};
        ASSERT_EQ(::lstat(highscoreFileName, &entry), 0);
        EXPECT_TRUE(S_ISLNK(entry.st_mode));
        EXPECT_EQ(rawFileBytes(target), tableFileBytes(newTable));
        EXPECT_EQ(folderEntries(), (QStringList{QString::fromLatin1(highscoreFileName), QStringLiteral("ablage")}));
        ASSERT_EQ(::unlink(highscoreFileName), 0);
    }
}

// Catches an in-place write that empties the file first or leaves it shorter than the table, so
// that a file-size limit (or a full disk) stopping it part-way leaves a file that no longer reads.
TEST_F(HighscoreFolder, InPlaceWriteNeverLeavesAShortFile)
{
    const struct {
        int oldSize;
        rlim_t limit; // 0: none
        const char* error;
        int sizeAfter;
    } cases[] = {
        {1300, 1000, "Zu wenig Speicherplatz", 1300},
        {780, 1000, "Zu wenig Speicherplatz", 780},
        {780, 0, "", 1300},
        {2000, 1500, "", 1300},
        {2600, 0, "", 1300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldSize);
        ::unlink("andere.hsf");
        QByteArray old;
        while (old.size() < c.oldSize)
            old += record("alt", 7, 'o');
        old.truncate(c.oldSize);
        writeFile(old);
        // A second name makes the table be written in place, for any user.
        ASSERT_EQ(::link(highscoreFileName, "andere.hsf"), 0);

        highscoreTable() = newTable;
        std::string error;
        if (c.limit != 0) {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.active);
            error = writeError();
        } else {
            error = writeError();
        }

        EXPECT_EQ(error, c.error);
        const QByteArray now = rawFileBytes();
        EXPECT_EQ(now.size(), c.sizeAfter);
        EXPECT_EQ(readError(), "");
        if (error.empty()) {
            EXPECT_EQ(now, tableFileBytes(newTable));
        } else if (c.sizeAfter < 1300) {
            EXPECT_EQ(now, old);
        }
        EXPECT_EQ(openHighscoreDescriptors(), 0);
    }
}

// Catches a save that can leave an empty, cut or unreadable table when the game is killed at any
// moment: replacing the file, and writing in place through a hard or a symbolic link.
TEST_F(HighscoreFolder, KillDuringASaveLeavesAReadableTable)
{
    const struct {
        const char* what;
        const char* otherName; // a hard link, or with a slash the place a symbolic link leads to
    } cases[] = {
        {"replaced", nullptr},
        {"hard link", "andere.hsf"},
        {"symbolic link", "ablage/tabelle.hsf"},
    };
    ASSERT_EQ(::mkdir("ablage", 0700), 0);
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(highscoreFileName);
        highscoreTable() = oldTable;
        if (c.otherName && QByteArray(c.otherName).contains('/')) {
            ASSERT_EQ(::symlink(c.otherName, highscoreFileName), 0);
            ASSERT_EQ(writeError(), "");
        } else {
            ASSERT_EQ(writeError(), "");
            if (c.otherName) {
                ASSERT_EQ(::link(highscoreFileName, c.otherName), 0);
            }
        }

        EXPECT_GT(killWhileWriting(60, seed++), 0);

        if (c.otherName) {
            // Still one table under every name.
            EXPECT_EQ(rawFileBytes(c.otherName), rawFileBytes());
        }
    }
}

// Catches the leftovers of a save the game did not live to finish staying for good, and a start
// that removes what is not plainly the game's own: another user's file, a longer file, a file
// of more than one name, a link, a name of another pattern, or a temporary of a save still running.
TEST_F(HighscoreFolder, StartRemovesWhatAnEndedSaveLeftBehind)
{
    highscoreTable() = oldTable;
    ASSERT_EQ(writeError(), "");
    const QByteArray table = tableFileBytes(newTable);
    const auto lay = [&](const char* name, const QByteArray& bytes, bool old) {
        QFile file(QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (old) {
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
    };
    lay(".Highscore.hsf.a1B2c3", table, true);       // hidden, as saves name them now
    lay("Highscore.hsf.Zz9Yy8", table.left(700), true); // visible, as earlier versions named them
    lay("Highscore.hsf.x0x0x0", QByteArray(), true);   // created, killed before a byte was written
    lay(".Highscore.hsf.RUNNIN", table, false);        // a save of another copy, running now
    lay("Highscore.hsf.bak", table, true);
    lay("Highscore.hsf.abcdefg", table, true);
    lay("Highscore.hsf.Gross1", table + table, true);
    lay("Highscore.hsf.Zweit1", table, true);
    ASSERT_EQ(::link("Highscore.hsf.Zweit1", "zweiter-name"), 0);
    ASSERT_EQ(::symlink(highscoreFileName, "Highscore.hsf.Link01"), 0);
    lay("Highscore.hsf.Fremd1", table, true);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown("Highscore.hsf.Fremd1", 65534, 65534), 0);
    }

    inithighscore();

    QStringList expected = {QStringLiteral(".Highscore.hsf.RUNNIN"), QString::fromLatin1(highscoreFileName),
                            QStringLiteral("Highscore.hsf.Gross1"), QStringLiteral("Highscore.hsf.Link01"),
                            QStringLiteral("Highscore.hsf.Zweit1"), QStringLiteral("Highscore.hsf.abcdefg"),
                            QStringLiteral("Highscore.hsf.bak"), QStringLiteral("zweiter-name")};
    if (::geteuid() == 0)
        expected << QStringLiteral("Highscore.hsf.Fremd1");
    expected.sort();
    EXPECT_EQ(folderEntries().join(u' ').toStdString(), expected.join(u' ').toStdString());
    // The table itself is left as it was.
    EXPECT_EQ(rawFileBytes(), tableFileBytes(oldTable));
}

// Catches the direct write in a folder that may not be written emptying the file first, so that a
// kill during it leaves an empty or cut table that every later read refuses.
TEST_F(HighscoreFolder, KillDuringAnInPlaceWriteInAReadOnlyFolder)
{
    highscoreTable() = oldTable;
    ASSERT_EQ(writeError(), "");
    QFile folderEntry(folder.path());
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(folderEntry.setPermissions(readOnly));
    if (permissionsIgnored(folder.path())) {
        folderEntry.setPermissions(readOnly | QFileDevice::WriteOwner);
        GTEST_SKIP() << "this user writes into read-only folders (root); the unprivileged run covers it";
    }

    EXPECT_GT(killWhileWriting(150, 99), 0);
    EXPECT_EQ(folderEntries(), QStringList{QString::fromLatin1(highscoreFileName)});

    folderEntry.setPermissions(readOnly | QFileDevice::WriteOwner);
}

// Catches a save that writes back the table it was given instead of the one the file holds, a
// lock lost when the other copy renames its new table over the name, or a lock that only keeps
// other processes out: of two copies saving at once, one result would vanish.
TEST_F(HighscoreFolder, TwoCopiesSavingAtOnceKeepBothResults)
{
    for (const bool linked : {false, true}) {
        for (const bool processes : {false, true}) {
            for (int round = 0; round < 6; ++round) {
                SCOPED_TRACE(testing::Message() << (linked ? "written in place" : "replaced")
                                                << (processes ? ", two processes" : ", two threads") << ", round " << round);
                ::unlink("andere.hsf");
                ::unlink(highscoreFileName);
                highscoreTable() = oldTable;
                ASSERT_EQ(writeError(), "");
                if (linked) {
                    ASSERT_EQ(::link(highscoreFileName, "andere.hsf"), 0);
                }

                // Both copies read the table before their players typed a name.
                HighscoreTable readBefore;
                readHighscoreTable(readBefore);
                auto save = [&](const QByteArray& name, std::int32_t points) -> std::string {
                    HighscoreTable table = readBefore;
                    try {
                        updateHighscoreTable(table, [&](HighscoreTable& current) {
                            // Slow enough for the other copy to reach its own save meanwhile.
                            std::this_thread::sleep_for(std::chrono::milliseconds(15));
                            return placeResult(current, name, points);
                        });
                    } catch (const FileError& error) {
                        return error.what();
                    }
                    return "";
                };

                std::string errors[2];
                if (processes) {
                    int go[2];
                    ASSERT_EQ(::pipe(go), 0);
                    const pid_t child = ::fork();
                    if (child == 0) {
                        char byte = 0;
                        static_cast<void>(::read(go[0], &byte, 1));
                        ::_exit(save(QByteArray("Neu35"), 35).empty() ? 0 : 1);
                    }
                    ASSERT_GT(child, 0);
                    static_cast<void>(::write(go[1], "", 1));
                    errors[0] = save(QByteArray("Neu45"), 45);
                    int status = 0;
                    ::waitpid(child, &status, 0);
                    ::close(go[0]);
                    ::close(go[1]);
                    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                        errors[1] = "the other process failed";
                } else {
                    std::latch bothReady(2);
                    auto copy = [&](int index, QByteArray name, std::int32_t points) {
                        bothReady.arrive_and_wait();
                        errors[index] = save(name, points);
                    };
                    std::thread first(copy, 0, QByteArray("Neu45"), 45);
                    std::thread second(copy, 1, QByteArray("Neu35"), 35);
                    first.join();
                    second.join();
                }

                EXPECT_EQ(errors[0], "");
                EXPECT_EQ(errors[1], "");
                // Names and points: the bytes behind a name depend on which copy saved first.
                HighscoreTable now;
                readHighscoreTable(now);
                QStringList rows;
                for (const HighscoreEntry& row : now.rows)
                    rows << entryName(row) + QLatin1Char(' ') + QString::number(row.points);
                EXPECT_EQ(rows, (QStringList{"Anna 50", "Neu45 45", "Bert 40", "Neu35 35", "Cleo 30"}));
                if (HasFailure())
                    return;
            }
        }
    }
}

// Catches a file opened or replaced through a path rebuilt from the decoded name of the folder,
// which fails in a folder whose name is not valid UTF-8.
TEST_F(HighscoreFolder, WorksInAFolderWhoseNameIsNotUtf8)
{
    for (const char* name : {"bad\xff\xfe\x80name", "bad2\xe4\xf6\xfc"}) {
        SCOPED_TRACE(QByteArray(name).toHex().toStdString());
        RawFolder raw(name);
        ASSERT_TRUE(raw.made);

        EXPECT_NO_THROW(inithighscore());
        EXPECT_EQ(rawFileBytes().size(), 1300);
        HighscoreTable table;
        EXPECT_EQ(readError(), "");
        EXPECT_EQ(entryName(highscoreTable().rows[4]), QStringLiteral("leer"));

        highscoreTable() = newTable;
        EXPECT_EQ(writeError(), "");
        EXPECT_EQ(rawFileBytes(), tableFileBytes(newTable));

        table = newTable;
        EXPECT_NO_THROW(updateHighscoreTable(table, [](HighscoreTable& current) {
            return placeResult(current, "Umlaut", 80);
        }));
        EXPECT_EQ(HighscoreEntry::fromRecord(rawFileBytes().constData() + 2 * 260).points, 80);
    }
}

// Catches a committed table file that the game would not write itself: the browser edition's
// tests load it and expect exactly these bytes back, so they must be the desktop's own.
TEST_F(HighscoreFolder, TheSharedTableFileIsWhatTheGameWrites)
{
    // A run as another user reads a copy of the fixtures that user can reach.
    QString fixtures = qEnvironmentVariable("KUGELWIRR_FIXTURES");
    if (fixtures.isEmpty())
        fixtures = QStringLiteral(KUGELWIRR_SOURCE_DIR "/tests/fixtures");
    const QString fixture = fixtures + QStringLiteral("/desktop-table.hsf");
    inithighscore();
    HighscoreTable table;
    readHighscoreTable(table);
    // Results entered the way the game enters them: a shorter name over a longer one leaves the
    // longer one's end behind it in the row, and the file carries that end along.
    const auto enter = [&](const QString& name, std::int32_t points) {
        const QByteArray bytes = toCodePage1252(name);
        updateHighscoreTable(table, [&](HighscoreTable& current) {
            return insertHighscoreResult(current, points, std::string_view(bytes.constData(), std::size_t(bytes.size())));
        });
    };
    enter(QStringLiteral("Ölmühlen-Oberförsterin Françoise"), 300);
    enter(QStringLiteral("Jürgen Größe"), 2147483647);
    enter(QStringLiteral("Zoë € ‰ Œ"), 50);
    // Negative points reach a table only from a file; an empty name over "leer" keeps its letters.
    setEntryName(table.rows[3], QString());
    table.rows[3].points = -5;
    setEntryName(table.rows[4], QStringLiteral("Minus Müller"));
    table.rows[4].points = -2147483647 - 1;
    writeHighscoreTable(table);

    if (qEnvironmentVariableIsSet("KUGELWIRR_WRITE_FIXTURES")) {
        QFile out(fixture);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(fileBytes());
    }
    QFile committed(fixture);
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly)) << fixture.toStdString();
    EXPECT_EQ(fileBytes().toHex().toStdString(), committed.readAll().toHex().toStdString());

    // What the browser's tests expect to see of it.
    const std::vector<std::pair<QString, std::int32_t>> rows = {
        {QStringLiteral("Jürgen Größe"), 2147483647}, {QStringLiteral("Ölmühlen-Oberförsterin Françoise"), 300},
        {QStringLiteral("Zoë € ‰ Œ"), 50}, {QString(), -5}, {QStringLiteral("Minus Müller"), -2147483647 - 1}};
    HighscoreTable read;
    readHighscoreTable(read);
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        EXPECT_EQ(entryName(read.rows[row]), rows[row].first) << row;
        EXPECT_EQ(read.rows[row].points, rows[row].second) << row;
    }
    // The end of the longer name stands behind "Jürgen Größe" in the first record.
    EXPECT_EQ(fileBytes().mid(1 + 12, 10), toCodePage1252(QStringLiteral("rförsterin")));
    EXPECT_EQ(fileBytes().mid(3 * 260 + 1, 4), QByteArray("leer"));
}
