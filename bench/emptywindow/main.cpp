// The yardstick for start-up: an empty Qt window of a given size that reports, like the game's
// start-up benchmark, the moment of its first paint, its resident memory and its processor time then.
//   bench_emptywindow WIDTH HEIGHT
#include "bench/processfigures.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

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
