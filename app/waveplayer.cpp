// The sound player: embedded WAV files played through Qt Multimedia's audio sink.
#include "app/waveplayer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMediaDevices>

namespace {

quint32 read32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 read16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// Silence after each sound, longer than the sink's own buffering, so that the last real sample
// has left the buffers before the sink runs dry or is stopped.
constexpr int kTrailingSilenceMs = 300;

class AudioSinkOutput : public SoundOutput {
public:
    void start(const PcmSound& sound) override
    {
        if (!available())
            return;
        // A fresh sink for every sound: a sink of Qt 6.4 that was stopped while playing stays
        // silent when it is started again.
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(padded(sound));
        buffer->open(QIODevice::ReadOnly);
        auto sink = std::make_unique<QAudioSink>(device_, formatOf(sound));
        sink->start(buffer.get());
        buffer_ = std::move(buffer);
        sink_ = std::move(sink);
    }

    void stop() override
    {
        if (sink_)
            sink_->stop();
        sink_.reset();
        buffer_.reset();
    }

private:
    // False when there is no device to play on; asks only once, at the first sound.
    bool available()
    {
        if (!deviceChecked_) {
            deviceChecked_ = true;
            device_ = QMediaDevices::defaultAudioOutput();
        }
        return !device_.isNull();
    }

    static QAudioFormat formatOf(const PcmSound& sound)
    {
        QAudioFormat format;
        format.setSampleRate(sound.sampleRate);
        format.setChannelCount(sound.channels);
        format.setSampleFormat(sound.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        return format;
    }

    const QByteArray& padded(const PcmSound& sound)
    {
        QByteArray& data = padded_[sound.name];
        if (data.isEmpty()) {
            const int frameBytes = sound.channels * sound.bitsPerSample / 8;
            const qsizetype silentFrames = qsizetype(sound.sampleRate) * kTrailingSilenceMs / 1000;
            data = sound.samples;
            data.append(silentFrames * frameBytes, sound.bitsPerSample == 8 ? char(0x80) : char(0));
        }
        return data;
    }

    bool deviceChecked_ = false;
    QAudioDevice device_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_; // after buffer_: destroyed first, while its source exists
    QHash<QString, QByteArray> padded_;
};

} // namespace

QByteArray soundResource(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QDir folder(QStringLiteral(":/sounds"));
    for (const QString& entry : folder.entryList(QDir::Files)) {
        if (QFileInfo(entry).completeBaseName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(folder.filePath(entry));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

bool parseWave(const QByteArray& file, PcmSound* sound)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return false;
    bool haveFormat = false, haveData = false;
    PcmSound result;
    qsizetype at = 12;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = read32(file, at + 4);
        const qsizetype body = at + 8;
        if (size > quint32(file.size() - body))
            return false;
        if (id == "fmt ") {
            if (size < 16 || read16(file, body) != 1)
                return false;
            result.channels = read16(file, body + 2);
            result.sampleRate = int(read32(file, body + 4));
            result.bitsPerSample = read16(file, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            result.samples = file.mid(body, size);
            haveData = true;
        }
        at = body + qsizetype(size) + (size & 1);
    }
    if (!haveFormat || !haveData || result.channels < 1 || result.channels > 2 || result.sampleRate < 1000
        || result.sampleRate > 192000 || (result.bitsPerSample != 8 && result.bitsPerSample != 16))
        return false;
    const int frameBytes = result.channels * result.bitsPerSample / 8;
    result.samples.truncate(result.samples.size() - result.samples.size() % frameBytes);
    if (sound) {
        sound->sampleRate = result.sampleRate;
        sound->channels = result.channels;
        sound->bitsPerSample = result.bitsPerSample;
        sound->samples = std::move(result.samples);
    }
    return true;
}

SoundPlayer::SoundPlayer(std::function<std::unique_ptr<SoundOutput>()> makeOutput, std::function<void()> alert)
    : makeOutput_(std::move(makeOutput)), alert_(std::move(alert))
{
}

SoundPlayer::~SoundPlayer() = default;

SoundOutput& SoundPlayer::output()
{
    if (!output_)
        output_ = makeOutput_();
    return *output_;
}

void SoundPlayer::play(const QString& name)
{
    const QString key = name.toLower();
    auto found = sounds_.find(key);
    if (found == sounds_.end()) {
        PcmSound sound;
        sound.name = name.toUpper();
        if (!parseWave(soundResource(name), &sound)) {
            // Like any new request the alert cuts off what is playing.
            output().stop();
            if (alert_)
                alert_();
            return;
        }
        found = sounds_.insert(key, sound);
    }
    output().stop();
    output().start(*found);
}

std::unique_ptr<SoundOutput> createAudioSinkOutput()
{
    return std::make_unique<AudioSinkOutput>();
}

std::unique_ptr<WavePlayer> createWavePlayer()
{
    return std::make_unique<SoundPlayer>(createAudioSinkOutput, [] { QApplication::beep(); });
}
