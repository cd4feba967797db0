// The main window's menu bar, written once for every front end: the menus and their items in
// order, each with its name, German caption and accelerator, shortcut, starting state and the
// editions that offer it. A front end walks the table to build its platform's menu.
#pragma once

#include <span>
#include <string_view>

// The mark the translation tools look for; a front end looks the captions up in its catalogue
// under menuTextScope.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

inline constexpr char menuTextScope[] = "TForm1";

// What an item runs; named after the item.
enum class MenuCommand {
    Neu1,
    Highscoreanzeigen1,
    NeuesRtsel1,
    Highscorespeichern1, // the web edition's table file: the stored table as a download
    Highscoreladen1,     // the web edition's table file: a chosen file as the stored table
    Beenden1,
    Soundeffekte1,
    mnbc,
    Hilfe2,
    ber1,
};

enum class MenuKey { None, CtrlZ, F1, F2 };

// The editions, as bits of MenuItem::editions.
enum class Edition : unsigned { Desktop = 1, Web = 2, Windows = 4 };
inline constexpr unsigned everyEdition = 7;

struct MenuItem {
    const char* name;    // the objectName, the element id
    const char* caption; // German, "&" before the accelerator; nullptr for a separator
    MenuKey shortcut = MenuKey::None;
    MenuCommand command = MenuCommand::Neu1; // not for a separator
    bool checkable = false;
    bool checkedAtStart = false;
    bool enabledAtStart = true;
    unsigned editions = everyEdition;

    bool separator() const { return caption == nullptr; }
    bool offeredOn(Edition edition) const { return (editions & static_cast<unsigned>(edition)) != 0; }
};

struct Menu {
    const char* name;    // the objectName, the element id
    const char* caption; // German, with its accelerator
    std::span<const MenuItem> items;
};

// "&Spiel", "&Optionen", "&Hilfe", in menu-bar order; every edition's items together, each
// front end leaving out what MenuItem::offeredOn refuses it.
std::span<const Menu> mainMenu();

// The item that runs `command`; and the item named `name`, nullptr for none.
const MenuItem& menuItem(MenuCommand command);
const MenuItem* menuItemNamed(std::string_view name);

// The shortcut as the menu shows it, with the platform's German key names ("Strg+Z", "F1"), to
// be looked up under menuTextScope; "" for none.
const char* shortcutText(MenuKey key);
