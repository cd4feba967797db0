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

namespace {

// Silence after each sound, longer than the sink's own buffering, so that the last real sample
// has left the buffers before the sink runs dry or is stopped.
constexpr int kTrailingSilenceMs = 300;

class AudioSinkOutput : public SoundOutput {
public:
    // Asking for the device talks to the sound server, which is why this runs off the main thread.
    AudioSinkOutput() : device_(QMediaDevices::defaultAudioOutput()) {}

    void start(const PcmSound& sound) override
    {
        if (device_.isNull())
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
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_; // after buffer_: destroyed first, while its source exists
    QHash<QString, QByteArray> padded_;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundOutput* kugelwirr_create_sound_output_1()
{
    return new AudioSinkOutput;
}
