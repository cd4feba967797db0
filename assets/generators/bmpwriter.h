// Writes pictures as uncompressed Windows bitmaps of the three kinds the game carries.
#pragma once

#include <QImage>
#include <QString>
#include <QVector>

enum class BmpKind {
    Palette8,  // 8 bits per pixel, up to 256 palette colours
    Rgb24,     // 24 bits per pixel
    Standard16 // 4 bits per pixel, the standard 16-colour palette
};

// The standard 16-colour palette, in its usual order (black, dark red, ..., white).
QVector<QRgb> standard16Palette();

// Writes `image` as `kind`. For Palette8 an indexed image keeps its palette; any other image is
// reduced to at most 256 colours: exactly when it has 256 or fewer, else dithered, with the colour
// of its bottom-left pixel (the transparent colour) kept exact and used by no other pixel.
// For Standard16 every pixel must already be one of the 16 colours.
// Returns false with `error` set when the file cannot be written or a colour does not fit.
bool writeBmp(const QImage& image, BmpKind kind, const QString& path, QString* error = nullptr);
