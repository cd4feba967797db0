// Plays the game's embedded sounds, one at a time.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

// Plays the game's embedded sounds, one at a time.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // Starts the sound `name` and returns at once, cutting off the one still playing.
    virtual void play(const QString& name) = 0;
};

// The embedded WAV file whose name matches `name` without regard to letter case, or an empty array.
QByteArray soundResource(const QString& name);

// The samples of a PCM WAV file and what a sound device needs to know about them.
struct PcmSound {
    QString name;          // the file's name without ".wav"
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed)
    QByteArray samples;
};

// Reads the format and the samples of a PCM WAV file into `sound` (its name is left alone);
// false if the file is none or is damaged.
bool parseWave(const QByteArray& file, PcmSound* sound);

// A sound device as the player sees it.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts `sound` from its beginning and returns at once.
    virtual void start(const PcmSound& sound) = 0;
    // Cuts off the sound playing, if any.
    virtual void stop() = 0;
};

// Finds sounds by name and hands them to an output made when the first sound is played; a name
// that matches no sound gives the desktop's default alert instead.
class SoundPlayer : public WavePlayer {
public:
    SoundPlayer(std::function<std::unique_ptr<SoundOutput>()> makeOutput, std::function<void()> alert);
    ~SoundPlayer() override;
    void play(const QString& name) override;

private:
    SoundOutput& output();

    std::function<std::unique_ptr<SoundOutput>()> makeOutput_;
    std::function<void()> alert_;
    std::unique_ptr<SoundOutput> output_;
    QHash<QString, PcmSound> sounds_; // by lower-case name
};

// Sound through Qt Multimedia's audio sink, fed from memory with a stretch of silence after
// every sound so that its end is played and not left behind in the device's buffers.
std::unique_ptr<SoundOutput> createAudioSinkOutput();

// The real player on Qt Multimedia; creates its audio objects lazily so start-up is not held up.
std::unique_ptr<WavePlayer> createWavePlayer();
