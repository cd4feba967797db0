// A fixed-size window asked to maximise or go full screen, by the window manager or by code.
#include <gtest/gtest.h>

#include <QLayout>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "dialogs/windowsize.h"

// Catches a fixed-size window left maximised or full screen, or at another size, after the window
// system reported such a state; and a resizable window kept from a state the player asked for.
TEST(WindowSize, FixedWindowReturnsToNormalAtItsSize)
{
    for (const Qt::WindowState asked : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        QMainWindow fixed;
        auto* client = new QWidget;
        client->setFixedSize(625, 447);
        fixed.setCentralWidget(client);
        fixed.layout()->setSizeConstraint(QLayout::SetFixedSize);
        keepWindowSize(fixed);
        fixed.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixed));
        const QSize size = fixed.size();

        fixed.setWindowState(asked);
        QTRY_COMPARE(fixed.windowState(), Qt::WindowNoState);
        EXPECT_EQ(fixed.size(), size) << int(asked);
        EXPECT_EQ(client->size(), QSize(625, 447));
        EXPECT_EQ(fixed.minimumSize(), fixed.maximumSize()) << "still fixed";

        QWidget resizable;
        resizable.resize(300, 200);
        keepWindowSize(resizable);
        resizable.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&resizable));
        resizable.setWindowState(asked);
        QTest::qWait(50);
        EXPECT_EQ(resizable.windowState(), asked);
    }
}

// Catches a minimised fixed-size window pulled back up by the size keeper: only the player
// restores it.
TEST(WindowSize, MinimisedWindowStaysMinimised)
{
    QWidget fixed;
    fixed.setFixedSize(400, 417);
    keepWindowSize(fixed);
    fixed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixed));
    fixed.setWindowState(Qt::WindowMinimized);
    QTest::qWait(50);
    EXPECT_EQ(fixed.windowState(), Qt::WindowMinimized);
    fixed.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(fixed.size(), QSize(400, 417));
}
