// Start-up cost of the sound player: time to the first paint of a window without a player, with
// the player made (as the game does), and with the sound system loaded before the window shows;
// then the cost of the first and of a later play(). Each run is a fresh process, so one-time
// loading is measured every time.
//   bench_soundstartup [RUNS]
#include "app/waveplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPaintEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QElapsedTimer sinceStart;

class FirstPaint : public QWidget {
public:
    qint64 firstPaintUs = -1;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (firstPaintUs < 0) {
            firstPaintUs = sinceStart.nsecsElapsed() / 1000;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }
};

qint64 microseconds(const std::function<void()>& step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    return clock.nsecsElapsed() / 1000;
}

// One run in this process; prints "paint_us create_us first_play_us second_play_us".
int child(const QString& variant)
{
    std::unique_ptr<WavePlayer> player;
    qint64 createUs = 0, firstPlayUs = 0, secondPlayUs = 0;
    if (variant != "none")
        createUs = microseconds([&] { player = createWavePlayer(); });
    if (variant == "eager")
        firstPlayUs = microseconds([&] { player->play(QStringLiteral("move")); });
    FirstPaint window;
    window.resize(400, 300);
    window.show();
    qApp->exec();
    if (variant == "lazy") {
        firstPlayUs = microseconds([&] { player->play(QStringLiteral("move")); });
        secondPlayUs = microseconds([&] { player->play(QStringLiteral("invalid")); });
    }
    std::printf("%lld %lld %lld %lld\n", window.firstPaintUs, createUs, firstPlayUs, secondPlayUs);
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    sinceStart.start();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2 && args[1] == "--child")
        return child(args[2]);

    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 7;
    std::printf("median of %d fresh processes (platform %s), microseconds\n", runs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-8s %12s %12s %14s %14s\n", "player", "first paint", "create", "first play", "second play");
    const struct {
        const char* variant;
        const char* meaning;
    } variants[] = {{"none", "no player"},
                    {"lazy", "player made, sounds loaded at the first play (the game)"},
                    {"eager", "first sound played before the window shows"}};
    for (const auto& v : variants) {
        std::vector<double> columns[4];
        for (int run = 0; run < runs; ++run) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.start(QCoreApplication::applicationFilePath(), {"--child", v.variant});
            if (!process.waitForFinished(30000)) {
                process.kill();
                std::printf("%s: run %d did not finish\n", v.variant, run);
                continue;
            }
            const QStringList figures = QString::fromLocal8Bit(process.readAllStandardOutput()).split(' ');
            for (int c = 0; c < 4 && c < figures.size(); ++c)
                columns[c].push_back(figures[c].toDouble());
        }
        std::printf("%-8s %12.0f %12.0f %14.0f %14.0f   %s\n", v.variant, median(columns[0]), median(columns[1]),
                    median(columns[2]), median(columns[3]), v.meaning);
    }
    std::printf("sound devices seen here: %d\n", int(QMediaDevices::audioOutputs().size()));
    return 0;
}
