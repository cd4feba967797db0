// The program icon: a red warning triangle with a black question mark on white.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The drawing, 32 x 32, transparent outside the triangle.
QImage mainIconImage();

// The drawing as an icon file with a single 16-colour image and its 1-bit transparency mask.
QByteArray mainIconFile();

// The sizes a desktop's icon theme asks for, in pixels.
QList<int> iconThemeSizes();

// The further sizes a browser wants before it offers to install the web edition as an app.
QList<int> webAppIconSizes();

// The same warning sign at `size` x `size`: the pixel drawing above at 32, otherwise the outline
// below painted smoothly at that scale.
QImage iconThemeImage(int size);

// `iconThemeImage` as PNG bytes; the same size always gives the same bytes.
QByteArray iconThemePng(int size);

// The warning sign as a scalable SVG drawing on a 32 x 32 grid, from the same outline.
QByteArray iconSvg();
