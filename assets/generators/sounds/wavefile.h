// The generator's files: the WAV container around the synthesized samples, and writing any file
// only as a whole.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A RIFF WAVE file as the game carries it: PCM mono 22050 Hz 8-bit, an 18-byte "fmt " chunk,
// a "fact" chunk with the sample count and the "data" chunk.
QByteArray waveFile(const std::vector<std::uint8_t>& samples);

// Writes `bytes` to `path` only through a complete temporary file; false with `error` on failure.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);
