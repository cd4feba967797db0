// What the game and its sound module share: a sound in memory and a device that plays it. The
// module is loaded at run time, so this header is all that ties the two together.
#pragma once

#include <QByteArray>
#include <QString>

// The samples of a PCM WAV file and what a sound device needs to know about them.
struct PcmSound {
    QString name;          // the file's name without ".wav"
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed)
    QByteArray samples;
};

// A sound device as the player sees it.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts `sound` from its beginning and returns at once.
    virtual void start(const PcmSound& sound) = 0;
    // Cuts off the sound playing, if any.
    virtual void stop() = 0;
};

// The module's one entry point: makes an output that belongs to the calling thread, which must
// run an event loop and make every later call on it. The number in the name changes whenever
// the two classes above change, so a stale module is not mistaken for a current one.
using CreateSoundOutput = SoundOutput* (*)();
inline constexpr char kCreateSoundOutputSymbol[] = "kugelwirr_create_sound_output_1";
// The module's file name, beside the program in the build and in lib/kugelwirr/modules when installed.
inline constexpr char kSoundModuleFileName[] = "kugelwirr-sound.so";
