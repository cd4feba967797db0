// Plays the game's sounds through the real player, and measures what a sound server recorded of them.
//   soundcheck play NAME[@MS]...           plays each NAME at MS milliseconds after the start
//   soundcheck measure REC.raw NAME[@MS]... checks a recording (signed 16-bit mono 22050 Hz) of that plan
//   soundcheck silent                      plays against a sound server that never answers and
//                                          checks that the event loop keeps running
#include "app/waveplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Step {
    QString name;
    int atMs = 0;
};

std::vector<Step> plan(int argc, char** argv, int first)
{
    std::vector<Step> steps;
    for (int i = first; i < argc; ++i) {
        const QStringList parts = QString::fromLocal8Bit(argv[i]).split('@');
        steps.push_back({parts[0], parts.size() > 1 ? parts[1].toInt() : 0});
    }
    return steps;
}

constexpr int kRate = 22050;
constexpr int kWindow = kRate / 100; // 10 ms
// A window counts as sound above this level; the quiet lead-ins of the sounds lie well above it,
// the digital silence of an idle sound server far below.
constexpr double kThresholdDb = -45.0;
// Gaps shorter than this belong to the same sound (a restart takes a moment on the server).
constexpr int kBridgeWindows = 10;

struct Span {
    double startS, endS;
};

// Stretches of sound in `samples` (full scale 1.0), at 10 ms resolution.
std::vector<Span> soundSpans(const std::vector<double>& samples)
{
    std::vector<Span> spans;
    int open = -1, lastLoud = -1;
    const int windows = int(samples.size()) / kWindow;
    for (int w = 0; w < windows; ++w) {
        double power = 0;
        for (int i = 0; i < kWindow; ++i) {
            const double v = samples[size_t(w * kWindow + i)];
            power += v * v;
        }
        const bool loud = 10 * std::log10(power / kWindow + 1e-20) > kThresholdDb;
        if (!loud)
            continue;
        if (open >= 0 && w - lastLoud > kBridgeWindows) {
            spans.push_back({open / 100.0, (lastLoud + 1) / 100.0});
            open = -1;
        }
        if (open < 0)
            open = w;
        lastLoud = w;
    }
    if (open >= 0)
        spans.push_back({open / 100.0, (lastLoud + 1) / 100.0});
    return spans;
}

// How long the embedded sound `name` is audible by the same measure.
double audibleSeconds(const QString& name)
{
    PcmSound sound;
    if (!parseWave(soundResource(name), &sound) || sound.bitsPerSample != 8 || sound.sampleRate != kRate)
        return -1;
    std::vector<double> samples;
    for (char c : sound.samples)
        samples.push_back((uchar(c) - 128) / 128.0);
    const std::vector<Span> spans = soundSpans(samples);
    return spans.empty() ? 0 : spans.back().endS - spans.front().startS;
}

int play(const std::vector<Step>& steps)
{
    std::unique_ptr<WavePlayer> player = createWavePlayer({QStringLiteral(KUGELWIRR_SOUND_MODULE)});
    // As in the game: the player loads its sound module once a window has painted, and the first
    // sound comes a good while later, with the player's first move.
    QWidget window;
    window.resize(200, 100);
    window.show();
    constexpr int kFirstMoveMs = 1500;
    int lastEndMs = 0;
    for (const Step& step : steps) {
        QTimer::singleShot(kFirstMoveMs + step.atMs, [&player, step] { player->play(step.name); });
        lastEndMs = std::max(lastEndMs, kFirstMoveMs + step.atMs + int(audibleSeconds(step.name) * 1000));
    }
    // Long enough for the last sound and its trailing silence to leave the server.
    QTimer::singleShot(lastEndMs + 1500, qApp, &QCoreApplication::quit);
    return qApp->exec();
}

int measure(const QString& recording, const std::vector<Step>& steps)
{
    QFile file(recording);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("cannot read %s\n", qPrintable(recording));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    std::vector<double> samples;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        samples.push_back(qFromLittleEndian<qint16>(bytes.constData() + i) / 32768.0);

    // Each sound cuts off the one before, so the plan sounds from the first start to the end of
    // the last sound, without a break.
    const Step& last = steps.back();
    const double lastLength = audibleSeconds(last.name);
    const double expected = (last.atMs - steps.front().atMs) / 1000.0 + lastLength;
    const std::vector<Span> spans = soundSpans(samples);
    QStringList planText;
    for (const Step& step : steps)
        planText << QStringLiteral("%1@%2").arg(step.name).arg(step.atMs);
    std::printf("%-28s expected %.3f s, recorded:", qPrintable(planText.join(' ')), expected);
    for (const Span& span : spans)
        std::printf(" %.3f s", span.endS - span.startS);
    std::printf("\n");
    if (lastLength <= 0 || spans.size() != 1) {
        std::printf("  FAIL: expected one stretch of sound\n");
        return 1;
    }
    const double recorded = spans[0].endS - spans[0].startS;
    // 10 ms windows at both ends. A sound that is cut off may lose a little more: its stream
    // starts a moment after the request, but the cut comes on time.
    const double shortBy = steps.size() > 1 ? 0.12 : 0.045;
    if (recorded < expected - shortBy || recorded > expected + 0.045) {
        std::printf("  FAIL: %.0f ms %s\n", std::abs(recorded - expected) * 1000,
                    recorded < expected ? "missing" : "too long");
        return 1;
    }
    return 0;
}

// A unix socket that takes connections into its backlog and never reads or answers them.
class SilentServer {
public:
    bool listen(const QString& path)
    {
        const QByteArray name = path.toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        return fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::listen(fd_, 16) == 0;
    }
    // Whether a client has connected by now; its connection is kept open and left unanswered.
    bool wasCalled()
    {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client >= 0)
            clients_.push_back(client);
        return !clients_.empty();
    }
    ~SilentServer()
    {
        for (int client : clients_)
            ::close(client);
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_ = -1;
    std::vector<int> clients_;
};

// Sounds requested while the sound server hangs: every request returns at once, the event loop
// goes on ticking throughout, and the player tried the server (so the hang was really met).
int silent()
{
    QTemporaryDir folder;
    SilentServer server;
    const QString socketPath = folder.filePath(QStringLiteral("native"));
    if (!folder.isValid() || !server.listen(socketPath)) {
        std::printf("FAIL: cannot listen on %s\n", qPrintable(socketPath));
        return 1;
    }
    // Before the sound module loads, so that it talks to this server only.
    qputenv("PULSE_SERVER", "unix:" + socketPath.toLocal8Bit());

    std::unique_ptr<WavePlayer> player = createWavePlayer({QStringLiteral(KUGELWIRR_SOUND_MODULE)});
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0, longestGap = 0, longestPlay = 0;
    QTimer ticker;
    ticker.callOnTimeout([&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    ticker.start(10);
    // A move, then more sounds while the server hangs, and after the player must have given up.
    const std::vector<Step> steps = {{"move", 50},      {"invalid", 300},   {"move", 1200},
                                     {"Victory", 3000}, {"points", 4000},   {"loosegame", 4500}};
    for (const Step& step : steps) {
        QTimer::singleShot(step.atMs, [&player, &longestPlay, step] {
            QElapsedTimer call;
            call.start();
            player->play(step.name);
            longestPlay = std::max(longestPlay, call.elapsed());
        });
    }
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit);
    qApp->exec();
    const bool called = server.wasCalled();
    std::printf("silent server: called %s, longest play() %lld ms, longest gap between 10 ms ticks %lld ms\n",
                called ? "yes" : "no", longestPlay, longestGap);
    // Generous bounds: a blocked event loop shows as seconds, as long as the server's own timeout.
    int failed = 0;
    if (!called) {
        std::printf("FAIL: the player never tried the sound server\n");
        failed = 1;
    }
    if (longestPlay > 500 || longestGap > 1000) {
        std::printf("FAIL: the sound server held up the event loop\n");
        failed = 1;
    }
    // The player ends promptly even with its thread still stuck in the server.
    clock.restart();
    player.reset();
    std::printf("player ended in %lld ms\n", clock.elapsed());
    if (clock.elapsed() > 3000) {
        std::printf("FAIL: ending the player waited for the sound server\n");
        failed = 1;
    }
    return failed;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == "silent")
        return silent();
    if (command == "play" && argc > 2)
        return play(plan(argc, argv, 2));
    if (command == "measure" && argc > 3)
        return measure(QString::fromLocal8Bit(argv[2]), plan(argc, argv, 3));
    std::fprintf(stderr, "usage: %s play NAME[@MS]... | measure REC.raw NAME[@MS]... | silent\n", argv[0]);
    return 2;
}
