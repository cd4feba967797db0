// Tests of the bevelled panel: its frame, its client area, its fill and that it keeps the size it is given.
#include <gtest/gtest.h>

#include <vector>

#include "controls/bevelpanel.h"
#include "controls/digitspanel.h"
#include "controltestutil.h"

using namespace controltest;

// Catches a client area that ignores a bevel, counts a switched-off one, or lags behind a change.
TEST(BevelPanel, ClientAreaLiesInsideTheBevels)
{
    struct Case {
        const char* name;
        QSize size;
        TBevelCut outer, inner;
        int width;
        QRect client;
    };
    const std::vector<Case> cases = {
        {"preview frame", {104, 104}, bvRaised, bvLowered, 2, {4, 4, 96, 96}},
        {"legend frame", {216, 129}, bvRaised, bvLowered, 2, {4, 4, 208, 121}},
        {"outer off", {104, 104}, bvNone, bvLowered, 2, {2, 2, 100, 100}},
        {"inner off", {104, 104}, bvRaised, bvNone, 2, {2, 2, 100, 100}},
        {"width 0", {104, 104}, bvRaised, bvLowered, 0, {0, 0, 104, 104}},
        {"width 3, space", {104, 104}, bvSpace, bvLowered, 3, {6, 6, 92, 92}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPanel panel;
        panel.resize(c.size);
        panel.setBevelOuter(c.outer);
        panel.setBevelInner(c.inner);
        panel.setBevelWidth(c.width);
        EXPECT_EQ(panel.clientRect(), c.client);
        EXPECT_EQ(panel.contentsRect(), c.client);
    }
}

// Catches a panel that starts without the window's frame settings or without its black fill, or that
// forces a size of its own.
TEST(BevelPanel, DefaultsMakeTheWindowFrame)
{
    TPanel panel;
    panel.setPalette(framePalette());
    EXPECT_EQ(panel.BevelOuter(), bvRaised);
    EXPECT_EQ(panel.BevelInner(), bvLowered);
    EXPECT_EQ(panel.BevelWidth(), 2);
    EXPECT_EQ(panel.Color(), QColor(Qt::black));
    panel.setGeometry(3, 5, 12, 12);
    EXPECT_EQ(panel.geometry(), QRect(3, 5, 12, 12));
    const QStringList expected = {"HHHHHHHHHHHS", "HHHHHHHHHHSS", "HHSSSSSSSHSS", "HHSSSSSSHHSS",
                                  "HHSS....HHSS", "HHSS....HHSS", "HHSS....HHSS", "HHSS....HHSS",
                                  "HHSHHHHHHHSS", "HHHHHHHHHHSS", "HSSSSSSSSSSS", "SSSSSSSSSSSS"};
    EXPECT_EQ(frameText(render(panel), Qt::black), expected);
}

// Catches the panel and the digit display drawing their frames differently, at any size and setting.
TEST(BevelPanel, FrameMatchesTheDigitDisplays)
{
    struct Case {
        TBevelCut outer, inner;
        int width;
    };
    const std::vector<Case> cases = {
        {bvRaised, bvLowered, 2}, {bvLowered, bvRaised, 1}, {bvSpace, bvNone, 3}, {bvNone, bvLowered, 4}};
    const QColor fill(0x11, 0x77, 0x33);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << "/" << c.inner << " width " << c.width);
        TDigitsPanel display;
        display.setPalette(framePalette());
        display.setBevelOuter(c.outer);
        display.setBevelInner(c.inner);
        display.setBevelWidth(c.width);
        display.setLength(6);
        display.setColor(fill);
        TPanel panel;
        panel.setPalette(framePalette());
        panel.setBevelOuter(c.outer);
        panel.setBevelInner(c.inner);
        panel.setBevelWidth(c.width);
        panel.setColor(fill);
        panel.resize(display.size());
        const QImage image = render(panel);
        EXPECT_EQ(image, render(display));
        EXPECT_FALSE(frameText(image, fill).join("").contains('?'));
    }
}
