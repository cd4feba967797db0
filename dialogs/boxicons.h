// The icons of the message boxes and of their buttons, sharp at every scale of the screen.
#pragma once

#include <QIcon>
#include <QStyle>

class QApplication;

// The icon theme's icon where one is installed, else the program's own, drawn at 1× and 2×; a null
// icon for what the program draws none of.
QIcon boxIcon(QStyle::StandardPixmap which);

// Lets every message and input box take its icons from boxIcon instead of the style's small
// pictures, which a scaled screen would blow up.
void installBoxIcons(QApplication& app);
