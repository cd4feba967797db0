// The painters of the main window's pictures, one function per picture. `scale` 1 draws the
// picture the game carries; 2 draws the same picture at twice the resolution, with coverage as
// alpha where the picture is shown over something else.
#pragma once

#include <QImage>
#include <QString>

QImage paintBoard(int scale = 1);
QImage paintPreview(int scale = 1);
QImage paintLogo(const QString& fontFile, int scale = 1);
QImage paintBall(int ball, int scale = 1);  // 1..5
QImage paintPin(int ball, int scale = 1);   // 1..5
QImage paintArrow(int octant, int scale = 1); // 0 up, counting clockwise in steps of 45 degrees
QImage paintMouse(int scale = 1);
QImage paintCross(int scale = 1);
QImage paintTick(int scale = 1);
// The slanted word of praise; "GUT!" unless another is given.
QImage paintGut(const QString& fontFile, int scale = 1, const QString& word = QStringLiteral("GUT!"));
QImage paintDigits();
// The digit strip at twice the resolution: the same segments, their tapered ends smooth.
QImage paintDigitsDouble();

// Where each bowl of the preview lies, in the preview picture's own pixels, so that a pin placed
// by the game lands on it once the picture is stretched to 96 × 96.
QPointF previewBowlCentre(int column, int row);
