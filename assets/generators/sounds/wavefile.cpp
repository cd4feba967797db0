// The generator's files: the WAV container and the atomic writer.
#include "wavefile.h"

#include <QSaveFile>

#include "littleendian.h"
#include "assets/generators/sounds/synthesis/synth.h"

QByteArray waveFile(const std::vector<std::uint8_t>& samples)
{
    constexpr quint32 rate = soundsynth::kSampleRate;
    const quint32 count = quint32(samples.size());
    QByteArray out;
    out.append("RIFF");
    // "WAVE" + "fmt " chunk (8 + 18) + "fact" chunk (8 + 4) + "data" chunk (8 + samples, padded).
    const quint32 padded = count + (count & 1);
    put32(out, 4 + 26 + 12 + 8 + padded);
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 18);
    put16(out, 1);           // PCM
    put16(out, 1);           // mono
    put32(out, rate);        // samples per second
    put32(out, rate);        // bytes per second
    put16(out, 1);           // block alignment
    put16(out, 8);           // bits per sample
    put16(out, 0);           // no extra format bytes
    out.append("fact");
    put32(out, 4);
    put32(out, count);
    out.append("data");
    put32(out, count);
    out.append(reinterpret_cast<const char*>(samples.data()), qsizetype(count));
    if (count & 1)
        out.append(char(0)); // chunks start on even offsets
    return out;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
