// The page's input as the game's loop receives it, one event at a time, waited for without blocking.
#pragma once

#include <string>
#include <vector>

struct PageEvent {
    enum class Kind { Timeout, Move, Release, Key, Command, Answer, Touch, File, BoardKey, Edit };
    Kind kind = Kind::Timeout;
    std::string control; // Move, Release, Touch: the id of the control that receives it; Edit: the
                         // text field the player changed
    int button = 0;      // Release: 0 left, 1 middle, 2 right
    bool modified = false;   // BoardKey: pressed with Shift, Ctrl, Alt or Meta
    bool autoRepeat = false; // BoardKey: repeated by a held key
    int x = 0;           // Move, Release, Touch: in the client area's own pixels
    int y = 0;
    std::string text;    // Key: a shortcut's key ("Ctrl+Z"); Command: the menu item; Answer: the answer;
                         // Touch: "start", "end" (the finger lifted) or "cancel"
                         // File: "ok", or the browser's name for the failure ("NotFoundError")
                         // BoardKey: the browser's name of the key ("ArrowLeft", "Enter", " ")
    std::string bytes;   // File: the chosen file's first bytes
};

// Starts queueing the page's input; the page must be built. A key press named in `shortcutKeys`
// ("Ctrl+Z") comes as a Key event, one named in `boardKeys` (the browser's key names) as a
// BoardKey event; the browser does nothing else with either.
void listenToPage(const std::vector<std::string>& shortcutKeys, const std::vector<std::string>& boardKeys);

// Closes the page's open menu, as a chosen item does.
void closeMenus();

// The next event, or a Timeout event after `ms` milliseconds (never when ms is negative). The
// page goes on drawing and running while this waits.
PageEvent nextEvent(int ms);

// What runs when the screen's pixel ratio changes (browser zoom, another screen): nextEvent calls it
// in whichever loop is waiting, a box's included, and goes on waiting.
void onPixelRatioChange(void (*handler)());

// Returns once the browser has drawn the next frame.
void nextFrame();
