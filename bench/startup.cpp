// Start-up cost of the main window: time from the program's entry to the first paint of the real
// window with all its pictures, the whole process's run, and its memory (resident and peak) at that
// moment. Each run is a fresh process in a fresh folder (the window writes its highscore file
// there); the info box and the sound player are left out, they have their own costs.
//   bench_startup [RUNS]        the scale comes from QT_SCALE_FACTOR, as for the game
#include "app/application.h"
#include "app/mainwindow.h"
#include "app/waveplayer.h"
#include "dialogs/dialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QElapsedTimer sinceStart;

class SilentPlayer : public WavePlayer {
public:
    void play(const QString&) override {}
};

// Notes the first paint of the window's client area and ends the run right after it.
class FirstPaint : public QObject {
public:
    qint64 us = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && us < 0) {
            us = sinceStart.nsecsElapsed() / 1000;
            // exit, not quit: quit would close the window, which asks before it closes.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }
};

// A figure from /proc/self/status in kB, e.g. "VmRSS".
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').front().toLong();
    return -1;
}

// One run in this process; prints "paint_us rss_kb peak_kb anonymous_kb file_kb".
int child(int argc, char** argv)
{
    QtDialogs dialogs;
    KugelwirrApplication app(argc, argv, dialogs);
    SilentPlayer player;
    FormServices services;
    services.player = &player;
    services.dialogs = &dialogs;
    services.infoBox = [](QWidget*) {};
    TForm1 form(services);
    FirstPaint paint;
    form.surface->installEventFilter(&paint);
    form.start();
    app.exec();
    std::printf("%lld %ld %ld %ld %ld\n", paint.us, statusKb("VmRSS:"), statusKb("VmHWM:"), statusKb("RssAnon:"),
                statusKb("RssFile:"));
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
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 15;
    std::vector<double> paintMs, processMs, rssKb, peakKb, anonKb, fileKb;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir folder;
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        if (!process.waitForFinished(60000)) {
            process.kill();
            std::printf("run %d did not finish\n", run);
            continue;
        }
        processMs.push_back(clock.nsecsElapsed() / 1e6);
        const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 5)
            continue;
        paintMs.push_back(figures[0].toDouble() / 1000);
        rssKb.push_back(figures[1].toDouble());
        peakKb.push_back(figures[2].toDouble());
        anonKb.push_back(figures[3].toDouble());
        fileKb.push_back(figures[4].toDouble());
    }
    std::printf("median of %zu fresh processes, QT_SCALE_FACTOR=%s, QT_QPA_PLATFORM=%s\n", paintMs.size(),
                qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").constData() : "(unset)",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "(unset)");
    std::printf("first paint %.1f ms, whole process %.1f ms, resident %.0f kB (anonymous %.0f, files %.0f), peak %.0f kB\n",
                median(paintMs), median(processMs), median(rssKb), median(anonKb), median(fileKb), median(peakKb));
    return 0;
}
