// The controls of the main window as data: what each one is, where it stands, what it shows and
// what the pointer's movement over it does, listed from the bottom of the stack to the top.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

#include <vector>

#include "app/mouserouter.h"

enum class ControlKind { Picture, Label, Display, Panel, Overlay };

struct LabelLook {
    const char* text = "";  // UTF-8
    int pixelSize = 11;
    bool bold = false;
    bool italic = false;
    QColor colour;
    bool centred = false;
};

struct ControlEntry {
    const char* name;             // the layout name, also the objectName
    const char* parent;           // a panel's name, or nullptr for the client area
    ControlKind kind;
    QRect geometry;               // a display takes only the position; its size follows from its strip
    const char* picture = nullptr; // the embedded picture a picture control starts with
    bool transparent = false;     // leaves out the picture's bottom-left colour
    bool stretch = false;         // stretches the picture over the whole control
    bool visible = true;
    MouseRoute route = MouseRoute::Swallow;
    LabelLook label;              // for labels
    int length = 0;               // positions of a display
};

// Every control of the main window, in stacking order.
const std::vector<ControlEntry>& mainWindowControls();

// Builds every control of the table on the client area `surface`, bottom to top, gives each its
// route through `router`, and returns them by name.
QHash<QString, QWidget*> buildMainWindowControls(QWidget* surface, MouseRouter& router);

// The main window's font at a character height of `pixelSize` pixels.
QFont windowFont(int pixelSize, bool bold = false, bool italic = false);
