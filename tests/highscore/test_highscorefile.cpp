// Tests of the highscore file: creation, reading, writing, errors and the code page of names.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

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
        EXPECT_EQ(row.nameText(), QStringLiteral("leer"));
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

// Catches a wrong byte for the umlauts, ß, € and the other characters of the code page.
TEST(HighscoreCodePage, KnownCharactersHaveTheirBytes)
{
    const struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"Jörg", "4af67267"},      {"ÄÖÜäöüß", "c4d6dce4f6fcdf"}, {"€ 5", "802035"},
        {"„Zitat“", "845a69746174 93"}, {"Ÿž™–—…", "9f9e99969785"}, {"é ñ ©", "e920f120a9"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QByteArray bytes = QByteArray::fromHex(QByteArray(c.hex).replace(' ', ""));
        EXPECT_EQ(toCodePage1252(text).toHex(), bytes.toHex()) << c.text;
        EXPECT_EQ(fromCodePage1252(bytes.constData(), static_cast<std::size_t>(bytes.size())), text) << c.text;
    }
}

// Catches a byte that does not come back as itself after a round through Unicode.
TEST(HighscoreCodePage, EveryByteRoundTrips)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = fromCodePage1252(all.constData(), 256);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCodePage1252(text).toHex(), all.toHex());
}

// Catches characters outside the code page being dropped, doubled or stored as a wrong letter.
TEST(HighscoreCodePage, UnmappableCharactersBecomeQuestionMarks)
{
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"Ωmega", "?mega"}, {"中文", "??"}, {"a😀b", "a?b"}, {"\xc2\x80", "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toCodePage1252(QString::fromUtf8(c.text)), QByteArray(c.stored)) << c.text;
    // A lone half of a surrogate pair is one unmappable character too.
    EXPECT_EQ(toCodePage1252(QString(QChar(0xD800)) + QLatin1Char('x')), QByteArray("?x"));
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
            ASSERT_EQ(entry.nameText().size(), entry.nameLength);
        }
        ASSERT_TRUE(guarded.guardsWhole()) << round;
    }
    fixture.close();
    EXPECT_EQ(openHighscoreDescriptors(), 0);
}
