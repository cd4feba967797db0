// Plays the game's sounds through the real player, and measures what a sound server recorded of them.
//   soundcheck play NAME[@MS]...           plays each NAME at MS milliseconds after the start
//   soundcheck measure REC.raw NAME[@MS]... checks a recording (signed 16-bit mono 22050 Hz) of that plan
#include "app/waveplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <cmath>
#include <cstdio>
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
    std::unique_ptr<WavePlayer> player = createWavePlayer();
    int lastEndMs = 0;
    for (const Step& step : steps) {
        QTimer::singleShot(step.atMs, [&player, step] { player->play(step.name); });
        lastEndMs = std::max(lastEndMs, step.atMs + int(audibleSeconds(step.name) * 1000));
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
        samples.push_back(qint16(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8) / 32768.0);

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (command == "play" && argc > 2)
        return play(plan(argc, argv, 2));
    if (command == "measure" && argc > 3)
        return measure(QString::fromLocal8Bit(argv[2]), plan(argc, argv, 3));
    std::fprintf(stderr, "usage: %s play NAME[@MS]... | measure REC.raw NAME[@MS]...\n", argv[0]);
    return 2;
}
