// Plays the game's embedded sounds, one at a time.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "sound/soundoutput.h"

class QObject;
class QThread;
class QTimer;

// Plays the game's embedded sounds, one at a time.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // Starts the sound `name` and returns at once, cutting off the one still playing.
    virtual void play(const QString& name) = 0;
};

// The embedded WAV file whose name matches `name` without regard to letter case, or an empty array.
QByteArray soundResource(const QString& name);

// Reads the format and the samples of a PCM WAV file into `sound` (its name is left alone);
// false if the file is none or is damaged.
bool parseWave(const QByteArray& file, PcmSound* sound);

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

// An output that runs on a thread of its own: loading it, asking for the device and opening it
// never hold up the window. When the thread leaves a request unanswered for `answerMs`, the
// output is given up and nothing more is played for the rest of the run.
class BackgroundOutput : public SoundOutput {
public:
    // Makes the real output; called once, on the output's own thread.
    using Loader = std::function<std::unique_ptr<SoundOutput>()>;
    static constexpr int kAnswerMs = 2500;

    explicit BackgroundOutput(Loader load, int answerMs = kAnswerMs);
    ~BackgroundOutput() override;

    // Starts loading now instead of at the first sound.
    void prepare();
    // Starts loading as soon as the first window has painted, so that start-up never waits for it.
    void prepareAfterFirstPaint();
    bool givenUp() const { return givenUp_; }

    void start(const PcmSound& sound) override;
    void stop() override;

private:
    struct Shared;
    void post(std::function<void(Shared&)> step);
    void checkAnswers();

    std::shared_ptr<Shared> shared_;
    int answerMs_;
    QThread* thread_ = nullptr;
    QObject* worker_ = nullptr; // lives on thread_, where the steps run
    std::unique_ptr<QTimer> watchdog_;
    std::unique_ptr<QObject> firstPaintWatch_;
    quint64 posted_ = 0;
    quint64 answeredBefore_ = 0; // at the last look of the watchdog
    bool givenUp_ = false;
};

// Where the program in `programFolder` looks for its sound module, in order: beside itself (the
// build), then where an install puts it.
QStringList soundModuleCandidates(const QString& programFolder);
// The same for the running program.
QStringList soundModuleCandidates();

// Loads the first of `paths` that is a sound module and makes its output; nullptr when none is.
std::unique_ptr<SoundOutput> loadSoundModule(const QStringList& paths);

// The real player: the sound module, loaded from the first of `modulePaths` that holds it, on a
// thread of its own after the first paint or at the first sound, whichever comes first. Without
// a module the player is silent, apart from the alert for a name that matches no sound.
std::unique_ptr<WavePlayer> createWavePlayer(const QStringList& modulePaths = soundModuleCandidates());
