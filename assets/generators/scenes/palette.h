// Reduces a true-colour picture to a 256-colour palette fitted to the picture itself.
#pragma once

#include <QImage>
#include <QList>

// Median-cut palette refined by a few k-means passes, then error-diffusion dithering.
// Pixels of exact black stay exact black and pass no error on, so black areas stay clean.
// Each of `exact` takes the place of the palette colour nearest to it, so a flat area of that
// colour is drawn in it alone: a palette colour a step away would make the dithering carry that
// step's error across the area until it breaks out as a row of far-off dots.
QImage reduceToPalette(const QImage& image, const QList<QRgb>& exact = {});
