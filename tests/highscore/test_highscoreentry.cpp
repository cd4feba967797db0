// Tests of entering a final score: the place, the name dialog, the question and the stored rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "highscore/highscoreentry.h"
#include "highscore/highscorefile.h"
#include "highscorefixture.h"
#include "support/scripteddialogs.h"

namespace {

const QString inputShown = QStringLiteral("input: Highscoreeintrag/Bitte Name angeben");

QString confirmShown(const QString& question)
{
    return QStringLiteral("confirm: ") + question;
}

std::vector<std::int32_t> filePoints(const QByteArray& bytes)
{
    std::vector<std::int32_t> points;
    for (qsizetype at = 0; at + 260 <= bytes.size(); at += 260)
        points.push_back(HighscoreEntry::fromRecord(bytes.constData() + at).points);
    return points;
}

QStringList fileNames(const QByteArray& bytes)
{
    QStringList names;
    for (qsizetype at = 0; at + 260 <= bytes.size(); at += 260)
        names << entryName(HighscoreEntry::fromRecord(bytes.constData() + at));
    return names;
}

std::string enterError(std::int32_t points, Dialogs& dialogs)
{
    try {
        offerHighscorePlace(points, dialogs, nullptr);
    } catch (const FileError& error) {
        return error.what();
    }
    return "";
}

// Scripted boxes during which something else happens to the file, as when another running copy
// of the game saves while this player is typing a name.
class BoxesMeanwhile : public ScriptedDialogs {
public:
    std::function<void()> meanwhile;
    QString input(QWidget* parent, const QString& caption, const QString& prompt, int maxLength) override
    {
        if (meanwhile)
            meanwhile();
        return ScriptedDialogs::input(parent, caption, prompt, maxLength);
    }
};

} // namespace

// Catches a score of zero or less that reads the file, asks for a name or writes anything.
TEST_F(HighscoreFolder, NonPositivePointsDoNothing)
{
    ScriptedDialogs dialogs;
    for (std::int32_t points : {0, -1, INT_MIN}) {
        SCOPED_TRACE(points);
        // No file at all: reading it would fail.
        EXPECT_EQ(enterError(points, dialogs), "");
        EXPECT_FALSE(fileExists());

        // A table of zeros would take the points if they were compared.
        const QByteArray zeros = records({{"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}});
        writeFile(zeros);
        EXPECT_EQ(enterError(points, dialogs), "");
        EXPECT_EQ(fileBytes(), zeros);
        QFile::remove(QString::fromLatin1(highscoreFileName));
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// Catches a wrong place (ties must go above), a wrong shift of the rows below it, and a result
// below all rows that still asks or writes.
TEST_F(HighscoreFolder, PlacementOfANewResult)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> before;
        std::int32_t points;
        int place; // 1..5, or 0 when the result does not place
        std::vector<std::int32_t> after;
    };
    const Case cases[] = {
        {"tie in the middle", {100, 80, 80, 20, 0}, 80, 2, {100, 80, 80, 80, 20}},
        {"tie with row 5", {50, 40, 30, 20, 10}, 10, 5, {50, 40, 30, 20, 10}},
        {"tie with row 1", {50, 40, 30, 20, 10}, 50, 1, {50, 50, 40, 30, 20}},
        {"above all", {50, 40, 30, 20, 10}, 51, 1, {51, 50, 40, 30, 20}},
        {"between rows 4 and 5", {50, 40, 30, 20, 10}, 15, 5, {50, 40, 30, 20, 15}},
        {"fresh table", {0, 0, 0, 0, 0}, 1, 1, {1, 0, 0, 0, 0}},
        {"negative rows", {10, 0, -3, -4, -5}, 1, 2, {10, 1, 0, -3, -4}},
        {"below all", {50, 40, 30, 20, 10}, 9, 0, {50, 40, 30, 20, 10}},
    };
    const QStringList oldNames = {"Anna", "Bert", "Cleo", "Dora", "Emil"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Row> rows;
        for (int row = 0; row < 5; ++row)
            rows.push_back({oldNames[row].toLatin1(), c.before[row]});
        const QByteArray old = records(rows);
        writeFile(old);
        QFile file(QString::fromLatin1(highscoreFileName));
        const QDateTime oldTime(QDate(2002, 3, 4), QTime(5, 6, 7));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(oldTime, QFileDevice::FileModificationTime));
        file.close();

        ScriptedDialogs dialogs;
        dialogs.inputAnswers = {QStringLiteral("Neu")};
        dialogs.confirmAnswers = {true};
        offerHighscorePlace(c.points, dialogs, nullptr);

        const QByteArray now = fileBytes();
        if (c.place == 0) {
            EXPECT_TRUE(dialogs.shown.isEmpty());
            EXPECT_EQ(now, old);
            EXPECT_EQ(QFileInfo(file.fileName()).lastModified(), oldTime);
            continue;
        }
        EXPECT_EQ(dialogs.shown, (QStringList{inputShown, confirmShown(QStringLiteral("\"Neu\" übernehmen?"))}));
        EXPECT_EQ(filePoints(now), c.after);
        QStringList expectedNames = oldNames;
        expectedNames.insert(c.place - 1, QStringLiteral("Neu"));
        expectedNames.removeLast();
        EXPECT_EQ(fileNames(now), expectedNames);
    }
}

// Catches a question that is not cut after its 255th character, or a stored name that is.
TEST_F(HighscoreFolder, LongNamesCutTheQuestionButNotTheName)
{
    QString pattern;
    for (int i = 0; i < 26; ++i)
        pattern += QStringLiteral("abcdefghiJ");
    const struct {
        int nameLength;
        QString questionEnd;
    } cases[] = {
        {241, QStringLiteral("a\" übernehmen?")},
        {242, QStringLiteral("b\" übernehmen")},
        {253, QStringLiteral("Jabc\"")},
        {255, QStringLiteral("Jabcd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameLength);
        writeFile(records({{"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}}));
        const QString name = pattern.left(c.nameLength);

        ScriptedDialogs dialogs;
        dialogs.inputAnswers = {name};
        dialogs.confirmAnswers = {true};
        offerHighscorePlace(100, dialogs, nullptr);

        ASSERT_EQ(dialogs.shown.size(), 2);
        const QString question = dialogs.shown[1].mid(QStringLiteral("confirm: ").size());
        EXPECT_EQ(question.size(), 255);
        EXPECT_TRUE(question.startsWith(QLatin1Char('"') + name.left(200)));
        EXPECT_TRUE(question.endsWith(c.questionEnd)) << question.right(20).toStdString();

        const QByteArray bytes = fileBytes();
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.nameLength);
        EXPECT_EQ(bytes.mid(1, c.nameLength), name.toLatin1());
    }
}

// Catches "&Nein" that stores the name anyway, and the answer of "Abbrechen" not stored as an empty name.
TEST_F(HighscoreFolder, NameIsAskedUntilConfirmed)
{
    const struct {
        const char* what;
        std::deque<QString> inputs;
        std::deque<bool> confirms;
        QStringList questions;
        QByteArray stored;
    } cases[] = {
        {"Nein asks again", {"Anna", "Bert"}, {false, true}, {"\"Anna\" übernehmen?", "\"Bert\" übernehmen?"}, "Bert"},
        {"cancel then Ja", {}, {true}, {"\"\" übernehmen?"}, ""},
        {"Nein twice", {"A", "", "C"}, {false, false, true}, {"\"A\" übernehmen?", "\"\" übernehmen?", "\"C\" übernehmen?"}, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(records({{"Zoe", 10}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}}));

        ScriptedDialogs dialogs;
        dialogs.inputAnswers = c.inputs;
        dialogs.confirmAnswers = c.confirms;
        offerHighscorePlace(20, dialogs, nullptr);

        QStringList expected;
        for (const QString& question : c.questions)
            expected << inputShown << confirmShown(question);
        EXPECT_EQ(dialogs.shown, expected);
        const QByteArray bytes = fileBytes();
        ASSERT_EQ(bytes.size(), 1300);
        EXPECT_EQ(bytes.mid(1, static_cast<unsigned char>(bytes[0])), c.stored);
        EXPECT_EQ(fileNames(bytes).mid(1, 1), QStringList{QStringLiteral("Zoe")});
    }
}

// Catches a name that is trimmed, or stored in another code page than 1252.
TEST_F(HighscoreFolder, NameIsStoredExactlyInCodePage1252)
{
    writeFile(records({{"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}}));
    ScriptedDialogs dialogs;
    const QString name = QStringLiteral("  \"Jörg\" Weiß, 5 € ");
    dialogs.inputAnswers = {name};
    dialogs.confirmAnswers = {true};
    offerHighscorePlace(7, dialogs, nullptr);

    const QByteArray bytes = fileBytes();
    EXPECT_EQ(bytes.left(20).toHex(), QByteArray::fromHex("13202022 4a f6 72 67 22 20 57 65 69 df 2c 20 35 20 80 20").toHex());
    EXPECT_EQ(fileNames(bytes).first(), name);
}

// Catches a shift that clears or moves the bytes behind a name, which stay in the receiving row.
TEST_F(HighscoreFolder, BytesBehindANameStayInTheirRow)
{
    const QByteArray old = record("A", 30, '1') + record("Bernhardine", 20, '2') + record("C", 10, '3') +
                           record("D", 5, '4') + record("E", 1, '5');
    writeFile(old);
    ScriptedDialogs dialogs;
    dialogs.inputAnswers = {QStringLiteral("N")};
    dialogs.confirmAnswers = {true};
    offerHighscorePlace(25, dialogs, nullptr);

    QByteArray expected = old;
    // Row 2 takes "N"; row 3 takes "Bernhardine" over its '3's; rows 4 and 5 take "C" and "D".
    expected.replace(260 * 1, 2, QByteArray("\x01N"));
    expected.replace(260 * 1 + 256, 4, QByteArray::fromHex("19000000"));
    expected.replace(260 * 2, 12, QByteArray("\x0b" "Bernhardine"));
    expected.replace(260 * 2 + 256, 4, QByteArray::fromHex("14000000"));
    expected.replace(260 * 3, 2, QByteArray("\x01" "C"));
    expected.replace(260 * 3 + 256, 4, QByteArray::fromHex("0a000000"));
    expected.replace(260 * 4, 2, QByteArray("\x01" "D"));
    expected.replace(260 * 4 + 256, 4, QByteArray::fromHex("05000000"));
    EXPECT_EQ(fileBytes().toHex(), expected.toHex());
}

// Catches rows beyond a short file being dropped instead of taking part and being written back.
TEST_F(HighscoreFolder, ShortFileKeepsTheRowsHeldInMemory)
{
    setRow(highscoreTable(), 2, "Cleo", 30);
    setRow(highscoreTable(), 3, "Dora", 20);
    setRow(highscoreTable(), 4, "Emil", 10);
    writeFile(records({{"Anna", 100}, {"Bert", 50}}));

    ScriptedDialogs dialogs;
    dialogs.inputAnswers = {QStringLiteral("Neu")};
    dialogs.confirmAnswers = {true};
    offerHighscorePlace(40, dialogs, nullptr);

    const QByteArray bytes = fileBytes();
    EXPECT_EQ(filePoints(bytes), (std::vector<std::int32_t>{100, 50, 40, 30, 20}));
    EXPECT_EQ(fileNames(bytes), (QStringList{"Anna", "Bert", "Neu", "Cleo", "Dora"}));
}

// Catches a file error that is swallowed, or that still lets a dialog open or the file be written.
TEST_F(HighscoreFolder, FileErrorsEndTheEntry)
{
    ScriptedDialogs dialogs;
    dialogs.inputAnswers = {QStringLiteral("Neu")};
    dialogs.confirmAnswers = {true};

    EXPECT_EQ(enterError(10, dialogs), "Datei nicht gefunden");
    EXPECT_FALSE(fileExists());

    const QByteArray broken = records({{"Anna", 5}}) + QByteArray(340, 'x');
    writeFile(broken);
    EXPECT_EQ(enterError(10, dialogs), "Versuch hinter dem Dateiende zu lesen");
    EXPECT_EQ(fileBytes(), broken);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // A write that fails part-way is reported and leaves the old table.
    const QByteArray old = records({{"Anna", 5}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}});
    writeFile(old);
    std::string error;
    {
        FileSizeLimit limit(500);
        ASSERT_TRUE(limit.active);
        error = enterError(10, dialogs);
    }
    EXPECT_EQ(error, "Zu wenig Speicherplatz");
    EXPECT_EQ(fileBytes(), old);
    EXPECT_EQ(openHighscoreDescriptors(), 0);
}

// Catches the real input box offering the earlier answer again, accepting more than 255
// characters, or "&Nein" of the real question box storing the name.
TEST_F(HighscoreFolder, RealBoxesAskAgainWithAnEmptyField)
{
    writeFile(records({{"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}}));
    QStringList seen;
    int step = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            auto* edit = input->findChild<QLineEdit*>();
            if (!edit)
                return;
            seen << QStringLiteral("input[%1|%2|%3]").arg(edit->text()).arg(edit->maxLength()).arg(input->windowTitle());
            if (clock.elapsed() > 10000) {
                input->reject();
                return;
            }
            edit->setText(step == 0 ? QStringLiteral("Anna") : QStringLiteral("Bert"));
            clickKey(edit, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << QStringLiteral("question[%1|%2]").arg(box->text(), box->windowTitle());
            // The first question is answered with Escape ("&Nein"), the second with Enter ("&Ja").
            const bool finish = step > 0 || clock.elapsed() > 10000;
            ++step;
            clickKey(box, finish ? Qt::Key_Return : Qt::Key_Escape);
        }
    });
    driver.start(10);
    QtDialogs boxes;
    offerHighscorePlace(3, boxes, nullptr);
    driver.stop();

    EXPECT_EQ(seen, (QStringList{"input[|255|Highscoreeintrag]", "question[\"Anna\" übernehmen?|Bestätigung]",
                                 "input[|255|Highscoreeintrag]", "question[\"Bert\" übernehmen?|Bestätigung]"}));
    EXPECT_EQ(fileNames(fileBytes()).first(), QStringLiteral("Bert"));
}

// Catches an entry that writes back the table it read before the boxes opened, so that a result
// another copy stored meanwhile vanishes; and one that loses the result when the file was removed
// or spoilt meanwhile.
TEST_F(HighscoreFolder, ResultGoesIntoTheTableAsTheFileHoldsItWhenSaved)
{
    struct Case {
        const char* what;
        QByteArray meanwhile; // the file's new content; empty: the file is removed
        std::vector<std::int32_t> after;
        QStringList names;
    };
    const Case cases[] = {
        {"another copy stored a result", records({{"Anna", 50}, {"Neu", 48}, {"Bert", 40}, {"Cleo", 30}, {"Dora", 20}}),
         {50, 48, 45, 40, 30}, {"Anna", "Neu", "Ich", "Bert", "Cleo"}},
        {"results of another copy push ours out", records({{"A", 90}, {"B", 80}, {"C", 70}, {"D", 60}, {"E", 50}}),
         {90, 80, 70, 60, 50}, {"A", "B", "C", "D", "E"}},
        {"a file of three rows", records({{"Neu", 99}, {"Bert", 40}, {"Cleo", 30}}),
         {99, 45, 40, 30, 20}, {"Neu", "Ich", "Bert", "Cleo", "Dora"}},
        {"the file was removed", QByteArray(), {50, 45, 40, 30, 20}, {"Anna", "Ich", "Bert", "Cleo", "Dora"}},
        {"the file was spoilt", QByteArray(600, 'x'), {50, 45, 40, 30, 20}, {"Anna", "Ich", "Bert", "Cleo", "Dora"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(records({{"Anna", 50}, {"Bert", 40}, {"Cleo", 30}, {"Dora", 20}, {"Emil", 10}}));
        highscoreTable() = HighscoreTable{};

        BoxesMeanwhile dialogs;
        dialogs.meanwhile = [&] {
            QFile::remove(QString::fromLatin1(highscoreFileName));
            if (!c.meanwhile.isEmpty())
                writeFile(c.meanwhile);
        };
        dialogs.inputAnswers = {QStringLiteral("Ich")};
        dialogs.confirmAnswers = {true};
        EXPECT_EQ(enterError(45, dialogs), "");

        const QByteArray now = fileBytes();
        EXPECT_EQ(filePoints(now), c.after);
        EXPECT_EQ(fileNames(now), c.names);
        // The table in memory is what the file now holds.
        QStringList held;
        for (const HighscoreEntry& row : highscoreTable().rows)
            held << entryName(row);
        EXPECT_EQ(held, c.names);
    }
}
