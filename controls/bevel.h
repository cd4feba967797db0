// The three-dimensional frame shared by the digit display and the bevelled panel.
#pragma once

#include <QColor>

class QPainter;
class QPalette;
class QRect;

enum TBevelCut { bvNone = 0, bvLowered = 1, bvRaised = 2, bvSpace = 3 };

// The colour of the top and left edges, and that of the bottom and right edges, for a cut.
// Frames keep the active colours so they do not change when the window loses focus.
QColor bevelFirstColor(TBevelCut cut, const QPalette& palette);
QColor bevelSecondColor(TBevelCut cut, const QPalette& palette);

// Draws `width` one-pixel rings from the edge of `rect` inwards and shrinks `rect` by
// `width` on every side; a cut of bvNone draws nothing and leaves `rect` as it is.
// The top-right and bottom-left corner of every ring take the second colour.
void drawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width, const QPalette& palette);

// How far the two bevels reach in from every edge.
int bevelInset(TBevelCut outer, TBevelCut inner, int width);
