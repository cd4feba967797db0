// Tests of the menu table every front end builds its menu bar from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/menutable.h"

namespace {

// One line per menu and item as an edition shows it: name, caption, shortcut and state.
std::vector<std::string> menuLines(Edition edition)
{
    std::vector<std::string> lines;
    for (const Menu& menu : mainMenu()) {
        lines.push_back(std::string(menu.name) + " " + menu.caption);
        for (const MenuItem& item : menu.items) {
            if (!item.offeredOn(edition))
                continue;
            if (item.separator()) {
                lines.push_back(std::string("  ") + item.name + " -");
                continue;
            }
            std::string line = std::string("  ") + item.name + " " + item.caption + " [" + shortcutText(item.shortcut) + "]";
            if (!item.enabledAtStart)
                line += " disabled";
            if (item.checkable)
                line += item.checkedAtStart ? " checked" : " unchecked";
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

// Catches a caption, accelerator, shortcut, order or starting state that differs from the menu
// the desktop has always shown.
TEST(MenuTable, DesktopMenuBar)
{
    const std::vector<std::string> expected = {
        "Spiel1 &Spiel",
        "  Neu1 &Neu []",
        "  Highscoreanzeigen1 &Highscore anzeigen []",
        "  NeuesRtsel1 &Neues Rätsel []",
        "  N1 -",
        "  Beenden1 &Beenden []",
        "Optionen1 &Optionen",
        "  Soundeffekte1 Soundeffekte [] checked",
        "  bungsmodus1 -",
        "  mnbc Zug &zurücknehmen [Strg+Z] disabled",
        "Hilfe1 &Hilfe",
        "  Hilfe2 &Hilfe [F1]",
        "  N3 -",
        "  ber1 &Programminfo [F2]",
    };
    EXPECT_EQ(menuLines(Edition::Desktop), expected);
    EXPECT_EQ(menuLines(Edition::Windows), expected);
}

// Catches the table file items missing from the web edition, at the wrong place, or offered
// where no browser storage needs them.
TEST(MenuTable, WebEditionAddsTheTableFileItemsAboveBeenden)
{
    const std::vector<std::string> web = menuLines(Edition::Web);
    ASSERT_EQ(web.size(), 16u);
    EXPECT_EQ(web[4], "  N1 -");
    EXPECT_EQ(web[5], "  Highscorespeichern1 Highscore &speichern… []");
    EXPECT_EQ(web[6], "  Highscoreladen1 Highscore &laden… []");
    EXPECT_EQ(web[7], "  Beenden1 &Beenden []");
    for (const char* name : {"Highscorespeichern1", "Highscoreladen1"}) {
        const MenuItem* item = menuItemNamed(name);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->offeredOn(Edition::Desktop)) << name;
        EXPECT_FALSE(item->offeredOn(Edition::Windows)) << name;
    }
}

// Catches an item that runs another item's command, or a command without its item.
TEST(MenuTable, EveryCommandHasItsOwnItem)
{
    const MenuCommand commands[] = {MenuCommand::Neu1,          MenuCommand::Highscoreanzeigen1,
                                    MenuCommand::NeuesRtsel1,   MenuCommand::Highscorespeichern1,
                                    MenuCommand::Highscoreladen1, MenuCommand::Beenden1,
                                    MenuCommand::Soundeffekte1, MenuCommand::mnbc,
                                    MenuCommand::Hilfe2,        MenuCommand::ber1};
    for (const MenuCommand command : commands) {
        const MenuItem& item = menuItem(command);
        EXPECT_EQ(item.command, command) << item.name;
        EXPECT_EQ(menuItemNamed(item.name), &item) << item.name;
    }
    EXPECT_EQ(menuItemNamed("Spiel1"), nullptr);
    EXPECT_EQ(menuItemNamed("nothing"), nullptr);
}
