// The main window's controls built as widgets from the control table, and the window's font.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include "app/mouserouter.h"
#include "common/controltable.h"

// Builds every control of the table on the client area `surface`, bottom to top, gives each its
// route through `router`, and returns them by name.
QHash<QString, QWidget*> buildMainWindowControls(QWidget* surface, MouseRouter& router);

// The main window's font at a character height of `pixelSize` pixels.
QFont windowFont(int pixelSize, bool bold = false, bool italic = false);
