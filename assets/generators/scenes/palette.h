// Reduces a true-colour picture to a 256-colour palette fitted to the picture itself.
#pragma once

#include <QImage>

// Median-cut palette refined by a few k-means passes, then error-diffusion dithering.
// Pixels of exact black stay exact black and pass no error on, so black areas stay clean.
QImage reduceToPalette(const QImage& image);
