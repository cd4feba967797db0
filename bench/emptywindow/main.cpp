// The yardstick for start-up: an empty Qt window of a given size that reports, like the game's
// start-up benchmark, the moment of its first paint and its resident memory then.
//   bench_emptywindow WIDTH HEIGHT
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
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
        std::printf("%lld %lld\n", monotonicUs(), residentKb());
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
