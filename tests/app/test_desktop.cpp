// The program as the desktop sees it: its icon at every size, the name that ties its window to
// the menu entry, and the file error it shows where the menu's launcher starts it without a folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "app/application.h"
#include "highscore/fileerror.h"
#include "highscore/highscorefile.h"

namespace {

// Catches a window icon that lacks a size, or one scaled from another size instead of drawn for it.
TEST(ProgramIcon, HasEverySizeDrawnForItself)
{
    const QIcon icon = programIcon();
    const QList<int> sizes = programIconSizes();
    EXPECT_EQ(sizes, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
    QList<QSize> expected;
    for (int size : sizes)
        expected << QSize(size, size);
    EXPECT_EQ(icon.availableSizes(), expected);
    prepareApplication(*qApp);
    EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(), expected) << "the application's icon";
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const QImage drawn(QStringLiteral(":/icon/kugelwirr-%1.png").arg(size));
        ASSERT_EQ(drawn.size(), QSize(size, size));
        const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, drawn.convertToFormat(QImage::Format_ARGB32));
    }
}

// Catches a program whose desktop file name differs from its installed menu entry, so that a
// Wayland compositor shows it without icon or name.
TEST(DesktopEntry, ProgramNamesItsMenuEntry)
{
    prepareApplication(*qApp);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(KUGELWIRR_APP_ID));
}

// Catches a fallback folder of the menu's launcher in which the game could write its table, or
// in which it would show something other than its usual file error.
TEST(DesktopEntry, LauncherFallbackFolderGivesTheUsualFileError)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/proc")));
    std::string created, read;
    try {
        inithighscore();
    } catch (const FileError& error) {
        created = error.what();
    }
    try {
        HighscoreTable table;
        readHighscoreTable(table);
    } catch (const FileError& error) {
        read = error.what();
    }
    const bool written = QFileInfo::exists(QStringLiteral("Highscore.hsf"));
    QDir::setCurrent(previous);
    EXPECT_EQ(created, "Datei nicht gefunden");
    EXPECT_EQ(read, "Datei nicht gefunden");
    EXPECT_FALSE(written);
}

} // namespace
