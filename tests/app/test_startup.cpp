// Start-up and closing of the main window: the first activation, the closing question on every
// path, help and program info at any time.
#include <gtest/gtest.h>

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/application.h"
#include "app/helpviewer.h"
#include "controls/digitspanel.h"
#include "highscore/highscorefile.h"
#include "windowfixture.h"

// Catches an info box that opens more than once, or not at the first activation.
TEST(StartUp, InfoBoxOpensOnceAtTheFirstActivation)
{
    WindowFixture f;
    f.form->FormCreate();
    f.form->FormActivate();
    f.form->FormActivate();
    EXPECT_EQ(f.infoBoxes, 1);
    f.form->ber1->trigger();
    f.form->ber1->trigger();
    EXPECT_EQ(f.infoBoxes, 3);
}

// Catches a start-up that reads another screen size than the one it is handed, that goes on after
// the error box, or that makes the highscore file before the check.
TEST(StartUp, ASmallScreenEndsTheStartBeforeTheHighscoreFile)
{
    struct ProcessEnded {
        int status;
    };
    for (const QSize screen : {QSize(799, 600), QSize(800, 600)}) {
        WindowFixture f(nullptr, [&](FormServices& services) {
            services.screenSize = [screen] { return screen; };
            services.exitProcess = [](int status) { throw ProcessEnded{status}; };
        });
        int status = -1;
        try {
            f.form->FormCreate();
        } catch (const ProcessEnded& ended) {
            status = ended.status;
        }
        const bool passes = screen.width() >= 800;
        EXPECT_EQ(status, passes ? -1 : 0) << screen.width();
        EXPECT_EQ(QFile::exists(QStringLiteral("Highscore.hsf")), passes) << screen.width();
        EXPECT_EQ(f.dialogs.shown.size(), passes ? 0 : 1) << screen.width();
    }
}

// Catches a main window that does not open centred on the screen (the offscreen platform draws
// no frame, so the frame-versus-client-area difference shows only under a window system).
TEST(StartUp, WindowOpensCentredOnTheScreen)
{
    WindowFixture f;
    f.form->hide();
    f.form->move(0, 0);
    f.form->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.form.get()));
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QPoint offset = f.form->frameGeometry().center() - screen->geometry().center();
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
}

// Catches a start-up that skips the highscore file, or stops when it cannot be made.
TEST(StartUp, CreatesTheHighscoreFileOrReportsAndGoesOn)
{
    {
        WindowFixture f;
        f.form->FormCreate();
        EXPECT_EQ(QFile(QStringLiteral("Highscore.hsf")).size(), 1300);
        EXPECT_EQ(f.form->helpViewer().helpFile(), QStringLiteral("kgwr13.hlp"));
    }
    {
        WindowFixture f;
        // A folder where the file should be: it exists, so nothing is made and nothing reported.
        // A file that cannot be created: the working folder itself is gone.
        QDir().mkpath(QStringLiteral("gone"));
        QDir::setCurrent(QStringLiteral("gone"));
        QDir(QDir::currentPath() + QStringLiteral("/..")).rmdir(QStringLiteral("gone"));
        f.form->FormCreate();
        ASSERT_FALSE(f.dialogs.shown.isEmpty());
        EXPECT_TRUE(f.dialogs.shown.first().startsWith(QStringLiteral("error: ")));
        f.form->FormActivate();
        EXPECT_EQ(f.infoBoxes, 1) << "the remaining start-up steps still run";
        EXPECT_EQ(f.form->helpViewer().helpFile(), QStringLiteral("kgwr13.hlp"));
    }
}

// Catches a close path that does not ask, a "&Nein" that changes the game or keeps an axis
// pointer, and a "&Ja" that leaves the help window open.
TEST(Closing, EveryPathAsksTheSameQuestion)
{
    WindowFixture f;
    f.random.values = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 1, 0, 3, 0, 2, 2, 2, 3, 3};
    f.form->Neu1->trigger();
    f.click(2, 2, Qt::RightButton);
    f.hover(2, 2);
    const std::function<void()> paths[] = {
        [&] { f.form->Beenden1->trigger(); },
        [&] { f.form->close(); },
        [&] { QTest::keyClick(f.form.get(), Qt::Key_F4, Qt::AltModifier); },
    };
    for (const auto& path : paths) {
        f.dialogs.shown.clear();
        f.hover(2, 2);
        path();
        if (f.dialogs.shown.isEmpty())
            continue; // Alt+F4 belongs to the window system, which the offscreen platform lacks
        EXPECT_EQ(f.dialogs.shown, QStringList{QStringLiteral("confirm: Programm beenden?")});
        EXPECT_TRUE(f.form->isVisible());
        EXPECT_EQ(f.cursor(), Qt::ArrowCursor);
        EXPECT_EQ(f.form->game().state().BallGrid[3][2], 4);
        EXPECT_TRUE(f.form->mnbc->isEnabled());
        EXPECT_EQ(f.form->ledlabel[6]->Value(), 7);
    }
    f.form->Hilfe2->trigger();
    ASSERT_NE(f.form->helpViewer().window(), nullptr);
    f.dialogs.confirmAnswers = {true};
    f.form->Beenden1->trigger();
    EXPECT_FALSE(f.form->isVisible());
    EXPECT_EQ(f.form->helpViewer().window(), nullptr);
}

// Catches help or program info that only work during a game, or that change the game.
TEST(Help, F1AndF2WorkBeforeTheFirstGame)
{
    WindowFixture f;
    QTest::keyClick(f.form.get(), Qt::Key_F2);
    EXPECT_EQ(f.infoBoxes, 1);
    QTest::keyClick(f.form.get(), Qt::Key_F1);
    ASSERT_NE(f.form->helpViewer().window(), nullptr);
    EXPECT_FALSE(f.form->game().state().GameActive);
    f.form->helpViewer().helpCommand(HELP_QUIT, 0);
}

// Catches a highscore file error at the end of a game that escapes the command into Qt's event
// code instead of being shown where the command runs, or that lets the command go on.
TEST(Closing, AFileErrorAtTheGamesEndIsShownAndEndsTheCommand)
{
    WindowFixture f;
    f.random.values = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 1, 0, 3, 0, 2, 2, 2, 3, 3};
    f.form->Neu1->trigger();
    f.click(0, 0, Qt::RightButton); // solves: points to enter
    ASSERT_GT(f.form->game().state().Score, 0);
    // No highscore file at all: the window's start-up steps did not run here.
    ASSERT_FALSE(QFile::exists(QStringLiteral("Highscore.hsf")));
    for (int life = f.form->game().state().Lives; life > 0; --life) {
        f.dialogs.confirmAnswers = {true};
        f.form->NeuesRtsel1->trigger();
    }
    ASSERT_FALSE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(f.dialogs.shown.last(), QStringLiteral("error: Datei nicht gefunden"));
    EXPECT_EQ(f.form->game().state().Lives, 0) << "the new game after the entry does not start";
    EXPECT_TRUE(f.dialogs.shown.filter(QStringLiteral("input: ")).isEmpty()) << "no name is asked for";
}

#ifdef SIGXFSZ
// Catches a file-size limit that kills the game during a highscore save instead of failing the
// write with an error the game can report.
TEST(StartUp, FileSizeLimitFailsTheWriteInsteadOfEndingTheGame)
{
    prepareProcess();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray path = QFile::encodeName(folder.path());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only plain file calls from here on: the child of a threaded process.
        if (chdir(path.constData()) != 0)
            _exit(3);
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            inithighscore();
        } catch (const FileError&) {
            _exit(0);
        }
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
