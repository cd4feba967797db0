// The program icon: a red warning triangle with a black question mark on white.
#pragma once

#include <QByteArray>
#include <QImage>

// The drawing, 32 x 32, transparent outside the triangle.
QImage mainIconImage();

// The drawing as an icon file with a single 16-colour image and its 1-bit transparency mask.
QByteArray mainIconFile();
