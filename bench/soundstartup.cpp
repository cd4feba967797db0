// Start-up cost of sound: time from process start to the first paint of the game's window, the
// processor time spent by then and the resident memory then, for the game as it is (sound module
// loaded after the first paint), the same game with sound removed, the game with the sound module
// loaded before its window shows (what linking Qt Multimedia into the program cost), and an empty
// Qt window of the game's size. Also how long the first sound takes to reach the sound device,
// with the module loaded after the first paint and with the sound asked for before it is loaded.
// Every run is a fresh process; the variants take turns, so that drifts of the machine hit all
// of them alike.
//   bench_soundstartup [RUNS]
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/waveplayer.h"
#include "bench/processfigures.h"
#include "dialogs/dialogs.h"

#include <QDir>
#include <QLibrary>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

class SilentPlayer : public WavePlayer {
public:
    void play(const QString&) override {}
};

// When the sound module's output has taken its first sound, set on the output's thread.
std::atomic<qint64> firstSoundStartedUs{0};

class TimedOutput : public SoundOutput {
public:
    explicit TimedOutput(std::unique_ptr<SoundOutput> real) : real_(std::move(real)) {}
    void start(const PcmSound& sound) override
    {
        if (real_)
            real_->start(sound);
        qint64 unset = 0;
        firstSoundStartedUs.compare_exchange_strong(unset, monotonicUs());
    }
    void stop() override
    {
        if (real_)
            real_->stop();
    }

private:
    std::unique_ptr<SoundOutput> real_;
};

// The game's own player, with the moment its first sound reaches the device recorded.
std::unique_ptr<WavePlayer> timedGamePlayer()
{
    auto output = std::make_unique<BackgroundOutput>([] {
        return std::make_unique<TimedOutput>(loadSoundModule({QStringLiteral(KUGELWIRR_SOUND_MODULE)}));
    });
    output->prepareAfterFirstPaint();
    auto pending = std::make_shared<std::unique_ptr<SoundOutput>>(std::move(output));
    return std::make_unique<SoundPlayer>([pending] { return std::move(*pending); }, [] {});
}

// Notes the first paint of any widget: the moment and the resident memory before it is drawn.
class FirstPaint : public QObject {
public:
    qint64 atUs = 0;
    qint64 residentKbThen = 0;
    qint64 cpuUsThen = 0;
    std::function<void()> then;

    FirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && atUs == 0) {
            atUs = monotonicUs();
            residentKbThen = residentKb();
            cpuUsThen = cpuUs();
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, then);
        }
        return false;
    }
};

// Waits in the event loop until the first sound has reached the device; its delay after `askedUs`.
qint64 firstSoundDelayUs(qint64 askedUs)
{
    while (firstSoundStartedUs == 0 && monotonicUs() - askedUs < 5000000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return firstSoundStartedUs ? firstSoundStartedUs - askedUs : -1;
}

// One start-up in this process; prints "paint_us rss_kb width height first_sound_delay_us cpu_us".
int child(const QString& variant)
{
    static QtDialogs dialogs;
    KugelwirrApplication app(*new int(1), new char* [2] { const_cast<char*>("bench_soundstartup"), nullptr }, dialogs);
    FirstPaint paint;
    std::unique_ptr<WavePlayer> player;
    if (variant == "silent") {
        player = std::make_unique<SilentPlayer>();
    } else {
        if (variant == "linked") {
            QLibrary module(QStringLiteral(KUGELWIRR_SOUND_MODULE));
            module.load();
        }
        player = timedGamePlayer();
    }
    FormServices services;
    services.player = player.get();
    services.dialogs = &dialogs;
    services.infoBox = [](QWidget*) {};
    TForm1 form(services);
    qint64 soundDelayUs = 0;
    paint.then = [&] {
        const int waitMs = variant == "early" ? 0 : 1000;
        if (variant == "silent")
            return QCoreApplication::exit(0);
        QTimer::singleShot(waitMs, [&] {
            const qint64 asked = monotonicUs();
            form.playwave("move");
            soundDelayUs = firstSoundDelayUs(asked);
            QCoreApplication::exit(0);
        });
    };
    form.start();
    app.exec();
    std::printf("%lld %lld %d %d %lld %lld\n", paint.atUs, paint.residentKbThen, form.width(), form.height(),
                soundDelayUs, paint.cpuUsThen);
    return 0;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Variant {
    const char* name;
    const char* meaning;
};

const Variant kVariants[] = {
    {"game", "the game: sound module loaded after the first paint"},
    {"silent", "the same game with sound removed"},
    {"linked", "the game with the sound module loaded before its window"},
    {"empty", "an empty Qt window of the game's size"},
    {"early", "the game, first sound asked for at the first paint"},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLatin1(argv[2]));

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QCoreApplication app(argc, argv);
    QTemporaryDir folder; // the game makes its highscore file in its working folder
    QString size[2] = {QStringLiteral("625"), QStringLiteral("467")};
    std::map<std::string, std::vector<double>> paintMs, cpuMs, residentMb, soundMs;
    for (int run = 0; run < runs; ++run) {
        for (size_t k = 0; k < std::size(kVariants); ++k) {
            const Variant& v = kVariants[(k + size_t(run)) % std::size(kVariants)];
            const bool empty = QByteArray(v.name) == "empty";
            QProcess process;
            process.setWorkingDirectory(folder.path());
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const qint64 spawnedUs = monotonicUs();
            if (empty)
                process.start(QStringLiteral(KUGELWIRR_EMPTY_WINDOW), {size[0], size[1]});
            else
                process.start(QCoreApplication::applicationFilePath(), {"--child", v.name});
            if (!process.waitForFinished(30000)) {
                process.kill();
                process.waitForFinished();
                std::printf("%s: run %d did not finish\n", v.name, run);
                continue;
            }
            const QStringList figures =
                QString::fromLocal8Bit(process.readAllStandardOutput()).simplified().split(' ');
            if (figures.size() < 2) {
                std::printf("%s: run %d printed nothing\n", v.name, run);
                continue;
            }
            paintMs[v.name].push_back((figures[0].toLongLong() - spawnedUs) / 1000.0);
            residentMb[v.name].push_back(figures[1].toDouble() / 1024);
            if (figures.size() >= 6)
                cpuMs[v.name].push_back(figures[5].toDouble() / 1000);
            if (figures.size() >= 6 && !empty) {
                size[0] = figures[2];
                size[1] = figures[3];
                if (figures[4].toLongLong() > 0)
                    soundMs[v.name].push_back(figures[4].toDouble() / 1000);
            }
        }
    }
    std::printf("median of %d fresh processes each, platform %s, game window %s x %s\n", runs,
                qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "default" : qgetenv("QT_QPA_PLATFORM").constData(),
                qPrintable(size[0]), qPrintable(size[1]));
    std::printf("%-7s %15s %10s %14s %10s %13s %15s\n", "variant", "start-paint ms", "vs silent", "CPU to paint ms",
                "vs silent", "RSS at paint", "first sound ms");
    const double silentPaint = median(paintMs["silent"]);
    const double silentCpu = median(cpuMs["silent"]);
    for (const Variant& v : kVariants) {
        const double paint = median(paintMs[v.name]);
        const double cpu = median(cpuMs[v.name]);
        const double sound = median(soundMs[v.name]);
        std::printf("%-7s %15.2f %+9.1f%% %15.2f %+9.1f%% %10.1f MB %15s   %s\n", v.name, paint,
                    (paint / silentPaint - 1) * 100, cpu, (cpu / silentCpu - 1) * 100, median(residentMb[v.name]),
                    sound < 0 ? "-" : qPrintable(QString::number(sound, 'f', 2)), v.meaning);
    }
    return 0;
}
