// The menu bar of every edition.
#include "shell/menutable.h"

#include <array>
#include <cstdlib>

namespace {

constexpr unsigned webOnly = static_cast<unsigned>(Edition::Web);

constexpr MenuItem spielItems[] = {
    {"Neu1", QT_TRANSLATE_NOOP("TForm1", "&Neu"), MenuKey::None, MenuCommand::Neu1},
    {"Highscoreanzeigen1", QT_TRANSLATE_NOOP("TForm1", "&Highscore anzeigen"), MenuKey::None,
     MenuCommand::Highscoreanzeigen1},
    {"NeuesRtsel1", QT_TRANSLATE_NOOP("TForm1", "&Neues Rätsel"), MenuKey::None, MenuCommand::NeuesRtsel1},
    {"N1", nullptr},
    // The browser keeps its table to itself; these carry it to and from a file.
    {"Highscorespeichern1", QT_TRANSLATE_NOOP("TForm1", "Highscore &speichern…"), MenuKey::None,
     MenuCommand::Highscorespeichern1, false, false, true, webOnly},
    {"Highscoreladen1", QT_TRANSLATE_NOOP("TForm1", "Highscore &laden…"), MenuKey::None, MenuCommand::Highscoreladen1,
     false, false, true, webOnly},
    {"Beenden1", QT_TRANSLATE_NOOP("TForm1", "&Beenden"), MenuKey::None, MenuCommand::Beenden1},
};

constexpr MenuItem optionenItems[] = {
    // The sound switch; its check mark is the only record of the setting.
    {"Soundeffekte1", QT_TRANSLATE_NOOP("TForm1", "Soundeffekte"), MenuKey::None, MenuCommand::Soundeffekte1, true,
     true},
    {"bungsmodus1", nullptr},
    // Enabled only while the last move can be taken back.
    {"mnbc", QT_TRANSLATE_NOOP("TForm1", "Zug &zurücknehmen"), MenuKey::CtrlZ, MenuCommand::mnbc, false, false, false},
};

constexpr MenuItem hilfeItems[] = {
    {"Hilfe2", QT_TRANSLATE_NOOP("TForm1", "&Hilfe"), MenuKey::F1, MenuCommand::Hilfe2},
    {"N3", nullptr},
    {"ber1", QT_TRANSLATE_NOOP("TForm1", "&Programminfo"), MenuKey::F2, MenuCommand::ber1},
};

constexpr std::array<Menu, 3> menus = {{
    {"Spiel1", QT_TRANSLATE_NOOP("TForm1", "&Spiel"), spielItems},
    {"Optionen1", QT_TRANSLATE_NOOP("TForm1", "&Optionen"), optionenItems},
    {"Hilfe1", QT_TRANSLATE_NOOP("TForm1", "&Hilfe"), hilfeItems},
}};

} // namespace

std::span<const Menu> mainMenu()
{
    return menus;
}

const MenuItem* menuItemNamed(std::string_view name)
{
    for (const Menu& menu : menus)
        for (const MenuItem& item : menu.items)
            if (name == item.name)
                return &item;
    return nullptr;
}

const MenuItem& menuItem(MenuCommand command)
{
    for (const Menu& menu : menus)
        for (const MenuItem& item : menu.items)
            if (!item.separator() && item.command == command)
                return item;
    // Every command stands in the table.
    std::abort();
}

const char* shortcutText(MenuKey key)
{
    switch (key) {
    case MenuKey::CtrlZ: return QT_TRANSLATE_NOOP("TForm1", "Strg+Z");
    case MenuKey::F1: return "F1";
    case MenuKey::F2: return "F2";
    case MenuKey::None: break;
    }
    return "";
}
