// The window while another program holds the highscore table's lock: it goes on handling events,
// and reading and saving end as they did when the window froze.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "highscore/highscorefile.h"
#include "windowfixture.h"

namespace {

QByteArray tableBytes(std::int32_t firstPoints)
{
    HighscoreTable table;
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        setEntryName(table.rows[row], QStringLiteral("Spieler %1").arg(row + 1));
        table.rows[row].points = firstPoints - 10 * row;
    }
    QByteArray bytes;
    for (const HighscoreEntry& row : table.rows) {
        const auto record = row.toRecord();
        bytes.append(record.data(), qsizetype(record.size()));
    }
    return bytes;
}

// Another program holding a lock on the table file (a write lock shuts out readers and savers
// alike) until the object goes.
class ForeignLock {
public:
    ForeignLock()
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            const int descriptor = ::open(highscoreFileName, O_RDWR);
            struct flock request {};
            request.l_type = F_WRLCK;
            request.l_whence = SEEK_SET;
            const bool locked = descriptor >= 0 && ::fcntl(descriptor, F_OFD_SETLK, &request) == 0;
            const char answer = locked ? '1' : '0';
            static_cast<void>(::write(ready[1], &answer, 1));
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = '0';
        held = child > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1';
        ::close(ready[0]);
    }
    ~ForeignLock()
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    bool held = false;

private:
    pid_t child = -1;
};

// Counts the ticks of a timer that runs while the table is awaited.
struct Heartbeat {
    QTimer timer;
    int ticks = 0;
    Heartbeat()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
        timer.start(20);
    }
};

} // namespace

// Catches a read that sleeps on the main thread while the table is locked (no timer, no repaint),
// and one that ends otherwise than before: after the wait the table is read without the lock.
TEST(TableLock, ReadingWaitsWithoutFreezingTheWindow)
{
    WindowFixture window;
    {
        QFile file(QString::fromLatin1(highscoreFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(tableBytes(500));
    }
    ForeignLock lock;
    ASSERT_TRUE(lock.held);
    Heartbeat heartbeat;
    HighscoreTable table;
    ASSERT_NO_THROW(readHighscoreTable(table));
    EXPECT_GT(heartbeat.ticks, 0) << "the window handled no event while it waited for the lock";
    EXPECT_EQ(entryName(table.rows[0]), QStringLiteral("Spieler 1"));
    EXPECT_EQ(table.rows[4].points, 460);
}

// Catches a save that freezes the window while the table is locked, or that no longer stores the
// result once the wait is given up.
TEST(TableLock, SavingWaitsWithoutFreezingTheWindowAndStillStores)
{
    WindowFixture window;
    {
        QFile file(QString::fromLatin1(highscoreFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(tableBytes(500));
    }
    ForeignLock lock;
    ASSERT_TRUE(lock.held);
    Heartbeat heartbeat;
    HighscoreTable table;
    const bool changed = updateHighscoreTable(table, [](HighscoreTable& current) {
        setEntryName(current.rows[4], QStringLiteral("Neu"));
        current.rows[4].points = 470;
        return true;
    });
    EXPECT_TRUE(changed);
    EXPECT_GT(heartbeat.ticks, 0) << "the window handled no event while it waited for the lock";
    HighscoreTable stored;
    readHighscoreTable(stored);
    EXPECT_EQ(entryName(stored.rows[4]), QStringLiteral("Neu"));
    EXPECT_EQ(stored.rows[4].points, 470);
    EXPECT_EQ(stored.rows[0].points, 500);
}

// Catches the events handled during the wait reaching in: the highscore command given again
// opens no second dialog inside the first, and a close asked for meanwhile is not lost but asked
// once the dialog's reading is done (instead of showing the dialog).
TEST(TableLock, CommandsDuringTheWaitDoNotNest)
{
    WindowFixture window;
    {
        QFile file(QString::fromLatin1(highscoreFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(tableBytes(500));
    }
    ForeignLock lock;
    ASSERT_TRUE(lock.held);
    int dialogsShown = 0;
    bool askedAgain = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogsShown;
            dialog->reject();
        }
    });
    watch.start(20);
    QTimer::singleShot(100, [&] {
        window.form->Highscoreanzeigen1Click();
        askedAgain = true;
        window.form->close();
    });
    window.dialogs.confirmAnswers = {false};
    window.form->Highscoreanzeigen1Click();
    EXPECT_TRUE(askedAgain);
    EXPECT_EQ(dialogsShown, 0) << "a highscore dialog opened inside the waiting one or despite the close";
    EXPECT_EQ(window.dialogs.shown, QStringList{QStringLiteral("confirm: Programm beenden?")});
    EXPECT_TRUE(window.form->isVisible());
}
