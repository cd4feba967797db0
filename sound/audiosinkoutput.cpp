// The sound module: plays sounds through Qt Multimedia's audio sink. The program loads it at
// run time and calls it only from a thread of its own, so neither Qt Multimedia's start-up nor
// a sound server that does not answer can hold up the window.
#include "sound/soundoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QHash>
#include <QMediaDevices>

#include <memory>
#include <utility>

namespace {

// Silence after each sound, longer than the sink's own buffering, so that the last real sample
// has left the buffers before the sink runs dry or is stopped.
constexpr int kTrailingSilenceMs = 300;

class AudioSinkOutput : public SoundOutput {
public:
    // Asking for the device talks to the sound server, which is why this runs off the main thread.
    AudioSinkOutput() : device_(QMediaDevices::defaultAudioOutput()) {}

    ~AudioSinkOutput() override { stop(); }

    // Qt's PulseAudio sink processes pending events while it is destroyed, so a later request may
    // run in the middle of these two calls. Each therefore settles what it replaces before it lets
    // go of the old sink, and a sink owns its buffer, which outlives it.
    void start(const PcmSound& sound) override
    {
        if (device_.isNull())
            return;
        // A fresh sink for every sound: a sink of Qt 6.4 that was stopped while playing stays
        // silent when it is started again.
        auto sink = std::make_unique<QAudioSink>(device_, formatOf(sound));
        auto* buffer = new QBuffer(sink.get());
        buffer->setData(padded(sound));
        buffer->open(QIODevice::ReadOnly);
        sink->start(buffer);
        std::unique_ptr<QAudioSink> old = std::exchange(sink_, std::move(sink));
        if (old)
            old->stop();
    }

    void stop() override
    {
        std::unique_ptr<QAudioSink> old = std::move(sink_);
        if (old)
            old->stop();
    }

private:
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

    QAudioDevice device_;
    std::unique_ptr<QAudioSink> sink_; // the one playing, with its buffer as its child
    QHash<QString, QByteArray> padded_;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundOutput* kugelwirr_create_sound_output_1()
{
    return new AudioSinkOutput;
}
