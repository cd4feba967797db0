// Tests of the embedded sounds, the sound player and the program icon.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMutex>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtEndian>

#include <semaphore>

#include "app/waveplayer.h"

namespace {

struct SoundCase {
    const char* callerName; // as the game asks for it
    const char* fileName;
    quint32 samples;
};

const SoundCase kSounds[] = {
    {"invalid", "INVALID", 16550}, {"loosegame", "LOOSEGAME", 23613}, {"move", "MOVE", 11033},
    {"points", "POINTS", 11160},   {"Victory", "VICTORY", 53591},
};

// Records what the player asks of its sound device.
class RecordingOutput : public SoundOutput {
public:
    explicit RecordingOutput(QStringList* log) : log_(log) {}
    void start(const PcmSound& sound) override
    {
        *log_ << QStringLiteral("start %1 %2").arg(sound.name).arg(sound.samples.size());
    }
    void stop() override { *log_ << QStringLiteral("stop"); }

private:
    QStringList* log_;
};

struct RecordingPlayer {
    QStringList log;
    int outputsMade = 0;
    int alerts = 0;
    SoundPlayer player{[this] {
                           ++outputsMade;
                           return std::make_unique<RecordingOutput>(&log);
                       },
                       [this] { ++alerts; }};
};

} // namespace

// Catches a sound the game asks for by its lower- or mixed-case name that is not found, or a
// lookup that answers names the game does not carry.
TEST(SoundResource, FindsEverySoundByTheCallersNameAndNothingElse)
{
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.callerName);
        const QByteArray bytes = soundResource(QString::fromLatin1(sound.callerName));
        ASSERT_FALSE(bytes.isEmpty());
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(sound.fileName)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes, file.readAll());
        EXPECT_EQ(bytes, soundResource(QString::fromLatin1(sound.fileName)));
    }
    for (const char* unknown : {"", "victor", "victory.wav", "VICTORY.WAV", "sounds/MOVE", "../sounds/MOVE", "beep"}) {
        SCOPED_TRACE(unknown);
        EXPECT_TRUE(soundResource(QString::fromLatin1(unknown)).isEmpty());
    }
}

// Catches a sound file whose chunk order, sizes, format fields or length differ from what the
// game carries: PCM mono 22050 Hz 8-bit, "fmt " of 18 bytes, "fact", "data", exact sample counts.
TEST(SoundResource, EveryFileHasTheWaveLayoutAndItsExactLength)
{
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.fileName);
        const QByteArray b = soundResource(QString::fromLatin1(sound.fileName));
        const quint32 padded = sound.samples + (sound.samples & 1);
        ASSERT_EQ(b.size(), qsizetype(12 + 8 + 18 + 8 + 4 + 8 + padded));
        const char* d = b.constData();
        EXPECT_EQ(b.left(4), "RIFF");
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 4), quint32(b.size() - 8));
        EXPECT_EQ(b.mid(8, 4), "WAVE");
        EXPECT_EQ(b.mid(12, 4), "fmt ");
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 16), 18u);
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 20), 1) << "PCM";
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 22), 1) << "mono";
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 24), 22050u);
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 28), 22050u) << "bytes per second";
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 32), 1) << "block alignment";
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 34), 8) << "bits per sample";
        EXPECT_EQ(qFromLittleEndian<quint16>(d + 36), 0) << "extra format bytes";
        EXPECT_EQ(b.mid(38, 4), "fact");
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 42), 4u);
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 46), sound.samples);
        EXPECT_EQ(b.mid(50, 4), "data");
        EXPECT_EQ(qFromLittleEndian<quint32>(d + 54), sound.samples);

        PcmSound pcm;
        ASSERT_TRUE(parseWave(b, &pcm));
        EXPECT_EQ(pcm.samples.size(), qsizetype(sound.samples));
        EXPECT_EQ(pcm.samples, b.mid(58, sound.samples));
    }
}

// Catches a sound that outlasts the wait after it, so the count-up would cut it off: the
// solved-puzzle sound must end within 2500 ms and the points sound within 750 ms.
TEST(SoundResource, ScoringSoundsEndBeforeTheirWaits)
{
    const struct {
        const char* name;
        int waitMs;
    } cases[] = {{"Victory", 2500}, {"points", 750}};
    for (const auto& c : cases) {
        PcmSound pcm;
        ASSERT_TRUE(parseWave(soundResource(QString::fromLatin1(c.name)), &pcm)) << c.name;
        EXPECT_LT(pcm.samples.size() * 1000 / pcm.sampleRate, c.waitMs) << c.name;
    }
}

// Catches a sound that Qt Multimedia cannot decode: every embedded file must load through
// QSoundEffect, which needs no sound device for that.
TEST(SoundResource, EverySoundDecodesThroughQtMultimedia)
{
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.fileName);
        QSoundEffect effect;
        effect.setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(QLatin1String(sound.fileName))));
        QElapsedTimer clock;
        clock.start();
        while (effect.status() != QSoundEffect::Ready && effect.status() != QSoundEffect::Error
               && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(effect.status(), QSoundEffect::Ready);
    }
}

// Catches a reader that accepts damaged or foreign files, or reads past the end of one.
TEST(ParseWave, RejectsDamagedFiles)
{
    const QByteArray good = soundResource(QStringLiteral("move"));
    ASSERT_FALSE(good.isEmpty());
    QByteArray notPcm = good;
    notPcm[20] = 3;
    QByteArray dataTooLong = good;
    dataTooLong[57] = char(0x7f);
    QByteArray badBits = good;
    badBits[34] = 12;
    QByteArray noData = good.left(50);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("RIFX") + good.mid(4)},
        {"not WAVE", good.left(8) + "AVI " + good.mid(12)},
        {"compressed", notPcm},
        {"data beyond the end", dataTooLong},
        {"12 bits", badBits},
        {"no data chunk", noData},
        {"cut in the header", good.left(30)},
    };
    for (const auto& c : cases) {
        PcmSound pcm;
        EXPECT_FALSE(parseWave(c.bytes, &pcm)) << c.what;
    }
}

// Catches a player that makes its sound device before it is needed (holding up start-up), lets
// two sounds play over each other, or fails to restart the same sound from its beginning.
TEST(SoundPlayer, EachRequestCutsOffThePreviousSoundAndStartsAfresh)
{
    RecordingPlayer recording;
    EXPECT_EQ(recording.outputsMade, 0);
    recording.player.play(QStringLiteral("move"));
    recording.player.play(QStringLiteral("Victory"));
    recording.player.play(QStringLiteral("invalid"));
    recording.player.play(QStringLiteral("INVALID"));
    EXPECT_EQ(recording.outputsMade, 1);
    EXPECT_EQ(recording.log, QStringList({"stop", "start MOVE 11033", "stop", "start VICTORY 53591", "stop",
                                          "start INVALID 16550", "stop", "start INVALID 16550"}));
    EXPECT_EQ(recording.alerts, 0);
}

// Catches an unknown name that crashes, plays nothing audible at all, or leaves the previous
// sound running: it must cut off what plays and give the desktop's alert instead.
TEST(SoundPlayer, UnknownNameGivesTheAlert)
{
    RecordingPlayer recording;
    recording.player.play(QStringLiteral("points"));
    recording.player.play(QStringLiteral("fanfare"));
    recording.player.play(QString());
    EXPECT_EQ(recording.alerts, 2);
    EXPECT_EQ(recording.log, QStringList({"stop", "start POINTS 11160", "stop", "stop"}));
}

// Catches the real player crashing or throwing where there may be no sound device, for every
// sound, an unknown name and a sound cut off by the next.
TEST(SoundPlayer, RealPlayerPlaysEverySoundAndUnknownNamesQuietly)
{
    std::unique_ptr<WavePlayer> player = createWavePlayer({QStringLiteral(KUGELWIRR_SOUND_MODULE)});
    ASSERT_NE(player, nullptr);
    for (const SoundCase& sound : kSounds)
        EXPECT_NO_THROW(player->play(QString::fromLatin1(sound.callerName))) << sound.callerName;
    EXPECT_NO_THROW(player->play(QStringLiteral("no such sound")));
    EXPECT_NO_THROW(player->play(QStringLiteral("move")));
    EXPECT_NO_THROW(QCoreApplication::processEvents());
    EXPECT_NO_THROW(player.reset());
}

// Catches a player that crashes, or loses the alert for an unknown name, when its sound module
// is missing: the game then plays nothing and otherwise runs as usual.
TEST(SoundPlayer, WithoutTheModuleTheGameIsSilentButRuns)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile notAModule(folder.filePath(QString::fromLatin1(kSoundModuleFileName)));
    ASSERT_TRUE(notAModule.open(QIODevice::WriteOnly));
    notAModule.write("no module at all");
    notAModule.close();
    const QString missing = folder.filePath(QStringLiteral("missing/kugelwirr-sound.so"));
    EXPECT_EQ(loadSoundModule({missing, notAModule.fileName()}), nullptr);
    EXPECT_NE(loadSoundModule({missing, QStringLiteral(KUGELWIRR_SOUND_MODULE)}), nullptr);

    int alerts = 0;
    auto output = std::make_unique<BackgroundOutput>([&] { return loadSoundModule({missing}); });
    BackgroundOutput& background = *output;
    SoundPlayer player([&] { return std::move(output); }, [&] { ++alerts; });
    for (const SoundCase& sound : kSounds)
        player.play(QString::fromLatin1(sound.callerName));
    player.play(QStringLiteral("fanfare"));
    QTest::qWait(50);
    EXPECT_EQ(alerts, 1);
    EXPECT_FALSE(background.givenUp());
}

// Catches a wrong place to look for the sound module: beside the program in the build, and in
// lib/kugelwirr/modules beside the program's bin folder when installed.
TEST(SoundModule, IsLookedForBesideTheProgramThenInTheInstalledLibraryFolder)
{
    const struct {
        const char* programFolder;
        QStringList expected;
    } cases[] = {
        {"/usr/bin", {"/usr/bin/kugelwirr-sound.so", "/usr/lib/kugelwirr/modules/kugelwirr-sound.so"}},
        {"/opt/kw/bin/", {"/opt/kw/bin/kugelwirr-sound.so", "/opt/kw/lib/kugelwirr/modules/kugelwirr-sound.so"}},
        {"/home/a b/build/app", {"/home/a b/build/app/kugelwirr-sound.so", "/home/a b/build/lib/kugelwirr/modules/kugelwirr-sound.so"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(soundModuleCandidates(QString::fromLatin1(c.programFolder)), c.expected) << c.programFolder;
}

namespace {

// Records, from any thread, what reaches an output and on which thread.
struct ThreadLog {
    QMutex mutex;
    QStringList calls;
    QList<QThread*> threads;
    void add(const QString& call)
    {
        QMutexLocker lock(&mutex);
        calls << call;
        threads << QThread::currentThread();
    }
    QStringList snapshot()
    {
        QMutexLocker lock(&mutex);
        return calls;
    }
};

class ThreadRecordingOutput : public SoundOutput {
public:
    explicit ThreadRecordingOutput(ThreadLog* log) : log_(log) {}
    ~ThreadRecordingOutput() override { log_->add(QStringLiteral("destroyed")); }
    void start(const PcmSound& sound) override { log_->add(QStringLiteral("start ") + sound.name); }
    void stop() override { log_->add(QStringLiteral("stop")); }

private:
    ThreadLog* log_;
};

PcmSound namedSound(const char* name)
{
    PcmSound sound;
    sound.name = QString::fromLatin1(name);
    return sound;
}

} // namespace

// Catches an output that loads or plays on the main thread (where a hanging sound server would
// freeze the window), loads more than once, reorders requests, or is destroyed on another thread
// than the one it played on.
TEST(BackgroundOutput, LoadsOnceAndPlaysInOrderOnItsOwnThread)
{
    ThreadLog log;
    int loads = 0;
    {
        BackgroundOutput output([&] {
            ++loads;
            log.add(QStringLiteral("loaded"));
            return std::make_unique<ThreadRecordingOutput>(&log);
        });
        output.prepare();
        output.start(namedSound("MOVE"));
        output.stop();
        output.start(namedSound("VICTORY"));
        QTRY_COMPARE(log.snapshot().size(), 4);
        EXPECT_FALSE(output.givenUp());
    }
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(log.snapshot(), QStringList({"loaded", "start MOVE", "stop", "start VICTORY", "destroyed"}));
    for (QThread* thread : log.threads) {
        EXPECT_NE(thread, QThread::currentThread());
        EXPECT_EQ(thread, log.threads.front());
    }
}

// Catches a player that loads its sound module before the window has painted (holding up
// start-up) or that waits for the first sound to load it (delaying that sound).
TEST(BackgroundOutput, LoadsAfterTheFirstPaintBeforeAnySound)
{
    std::atomic<int> loads{0};
    BackgroundOutput output([&] {
        ++loads;
        return std::unique_ptr<SoundOutput>();
    });
    output.prepareAfterFirstPaint();
    QWidget window;
    window.resize(100, 80);
    QTest::qWait(100);
    EXPECT_EQ(loads, 0) << "loaded before any window painted";
    window.show();
    QTRY_COMPARE(loads.load(), 1);
    window.update();
    QTest::qWait(50);
    EXPECT_EQ(loads, 1);
}

// Catches a caller held up by an output that never answers, an output never given up (so later
// sounds would pile up behind the hang and burst out once it ends), and requests that still play
// after the output was given up.
TEST(BackgroundOutput, GivesUpAStuckOutputWithoutHoldingUpTheCaller)
{
    ThreadLog log;
    std::binary_semaphore release(0);
    std::atomic<bool> returned{false};
    int loads = 0;
    {
        BackgroundOutput output(
            [&] {
                ++loads;
                release.acquire();
                returned = true;
                return std::make_unique<ThreadRecordingOutput>(&log);
            },
            200);
        int ticks = 0;
        QTimer ticker;
        ticker.callOnTimeout([&] { ++ticks; });
        ticker.start(10);
        output.start(namedSound("MOVE"));
        output.stop();
        output.start(namedSound("INVALID"));
        // The event loop keeps running while the output hangs.
        QTRY_VERIFY_WITH_TIMEOUT(output.givenUp(), 5000);
        EXPECT_GE(ticks, 5);
        output.start(namedSound("POINTS"));

        release.release();
        QTRY_VERIFY(returned);
        QTRY_COMPARE(log.snapshot(), QStringList({"destroyed"}));
        output.start(namedSound("VICTORY"));
        QTest::qWait(50);
    }
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(log.snapshot(), QStringList({"destroyed"}));
}

// Catches a slow but answering output being given up: only an output that answers nothing for
// the whole time is.
TEST(BackgroundOutput, KeepsAnOutputThatAnswersSlowly)
{
    ThreadLog log;
    BackgroundOutput output(
        [&] {
            QThread::msleep(150);
            return std::make_unique<ThreadRecordingOutput>(&log);
        },
        1000);
    output.start(namedSound("MOVE"));
    output.start(namedSound("POINTS"));
    QTRY_COMPARE(log.snapshot(), QStringList({"start MOVE", "start POINTS"}));
    QTest::qWait(1100);
    EXPECT_FALSE(output.givenUp());
    output.start(namedSound("VICTORY"));
    QTRY_COMPARE(log.snapshot().size(), 3);
}

// Catches an icon that Qt cannot read, or a drawing that lost its size, colours, transparency or
// the warning triangle's shape.
TEST(MainIcon, IsTheWarningTriangleWithItsPixelCounts)
{
    QFile file(QStringLiteral(":/icon/MAINICON.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    ASSERT_GE(ico.size(), 22 + 40);
    const char* d = ico.constData();
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 2), 1) << "an icon";
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 4), 1) << "one image";
    EXPECT_EQ(quint8(ico[6]), 32);
    EXPECT_EQ(quint8(ico[7]), 32);
    EXPECT_EQ(quint8(ico[8]), 16) << "colours";
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 12), 4) << "bits per pixel";
    const quint32 image = qFromLittleEndian<quint32>(d + 18);
    ASSERT_LE(qsizetype(image) + 40, ico.size()) << "the image header lies inside the file";
    EXPECT_EQ(qFromLittleEndian<quint32>(d + image + 8), 64u) << "colour rows and mask rows";
    EXPECT_EQ(qFromLittleEndian<quint16>(d + image + 14), 4) << "bits per pixel";
    EXPECT_EQ(ico.size(), qsizetype(image + 40 + 16 * 4 + 32 * 16 + 32 * 4)) << "a 1-bit mask follows the colours";

    const QImage icon = QImage(QStringLiteral(":/icon/MAINICON.ico")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    ASSERT_EQ(icon.size(), QSize(32, 32));
    int transparent = 0, red = 0, white = 0, black = 0, other = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = icon.pixel(x, y);
            if (qAlpha(p) == 0)
                ++transparent;
            else if (p == qRgb(255, 0, 0))
                ++red;
            else if (p == qRgb(255, 255, 255))
                ++white;
            else if (p == qRgb(0, 0, 0))
                ++black;
            else
                ++other;
        }
    }
    EXPECT_EQ(transparent, 496);
    EXPECT_EQ(red, 264);
    EXPECT_EQ(white, 226);
    EXPECT_EQ(black, 38);
    EXPECT_EQ(other, 0);

    // The triangle's outline, row by row: first and last opaque column.
    const struct {
        int row, first, last;
    } rows[] = {{1, 15, 16}, {2, 14, 17}, {3, 13, 18}, {4, 13, 18}, {27, 1, 30}, {28, 1, 30}, {29, 2, 29}, {30, 3, 28}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        int first = -1, last = -1;
        for (int x = 0; x < 32; ++x) {
            if (qAlpha(icon.pixel(x, r.row)) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        EXPECT_EQ(first, r.first);
        EXPECT_EQ(last, r.last);
    }
    for (int x = 0; x < 32; ++x) {
        EXPECT_EQ(qAlpha(icon.pixel(x, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(x, 31)), 0);
    }
    for (int y : {24, 25})
        for (int x : {15, 16})
            EXPECT_EQ(icon.pixel(x, y), qRgb(0, 0, 0)) << "the question mark's dot at " << x << "," << y;
    EXPECT_FALSE(QIcon(QStringLiteral(":/icon/MAINICON.ico")).isNull());
}
