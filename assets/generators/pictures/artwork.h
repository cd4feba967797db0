// The painters of the main window's pictures, one function per picture.
#pragma once

#include <QImage>
#include <QString>

QImage paintBoard();
QImage paintPreview();
QImage paintLogo(const QString& fontFile);
QImage paintBall(int ball);  // 1..5
QImage paintPin(int ball);   // 1..5
QImage paintArrow(int octant); // 0 up, counting clockwise in steps of 45 degrees
QImage paintMouse();
QImage paintCross();
QImage paintTick();
QImage paintGut(const QString& fontFile);
QImage paintDigits();

// Where each bowl of the preview lies, in the preview picture's own pixels, so that a pin placed
// by the game lands on it once the picture is stretched to 96 × 96.
QPointF previewBowlCentre(int column, int row);
