// The yardstick for start-up: an empty Qt window of a given size that reports, like the game's
// start-up benchmark, the moment of its first paint, its resident memory and its processor time then.
//   bench_emptywindow WIDTH HEIGHT
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Processor time of all the process's threads so far: unlike the time on the clock, hardly
// touched by other programs competing for the processors.
qint64 cpuUs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (painted_)
            return;
        painted_ = true;
        const qint64 at = monotonicUs();
        std::printf("%lld %lld 0 0 0 %lld\n", at, residentKb(), cpuUs());
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.resize(argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 625,
                  argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 447);
    window.show();
    return app.exec();
}
