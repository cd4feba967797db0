// Benchmark: processor time of one full count-up of a solved puzzle (6.25 s of waiting) on the
// real window, and the time one board release takes to handle and repaint.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <deque>

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/waveplayer.h"
#include "bench/processfigures.h"
#include "dialogs/dialogs.h"
#include "engine/boardpixels.h"

namespace {

class SilentPlayer : public WavePlayer {
public:
    void play(const QString&) override {}
};

// Lost rounds open boxes; here they are answered at once.
class AutoDialogs : public Dialogs {
public:
    bool confirm(QWidget*, const QString&) override { return false; }
    void information(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    QString input(QWidget*, const QString&, const QString&, int) override { return {}; }
};

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AutoDialogs dialogs;
    KugelwirrApplication app(argc, argv, dialogs);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());

    SilentPlayer player;
    PresetRandom random{99};
    FormServices services;
    services.player = &player;
    services.random = &random;
    services.dialogs = &dialogs;
    services.infoBox = [](QWidget*) {};
    TForm1 form(services);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);

    // Ball 1 one right click from its target; every other ball on its own.
    random.values = {0, 0, 0, 3, 0, 2, 2, 2, 3, 3, 1, 1, 0, 3, 0, 2, 2, 2, 3, 3};
    form.Neu1Click();
    form.Label5MouseMove(37, 37);
    const double cpuBefore = cpuUs() / 1e6;
    QElapsedTimer wall;
    wall.start();
    form.Label5MouseUp(MouseButton::Right);
    const double cpu = cpuUs() / 1e6 - cpuBefore;
    const double seconds = wall.elapsed() / 1000.0;
    std::printf("count-up: %.3f s wall, %.3f s processor, %.2f %% of one core\n", seconds, cpu, 100.0 * cpu / seconds);

    // Refused and executed releases, each followed by an immediate repaint of the window.
    const int rounds = 2000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        const BoardPixel at = bandCentre(i % 5, (i / 5) % 5);
        form.Label5MouseMove(at.x, at.y);
        form.Label5MouseUp(i % 2 ? MouseButton::Left : MouseButton::Right);
        form.repaint();
        if (form.game().state().Lives < 3) {
            form.game().state().Lives = 9;
            form.game().state().GameActive = true;
        }
    }
    std::printf("board release with repaint: %.1f us each (%d releases)\n", timer.nsecsElapsed() / 1000.0 / rounds, rounds);
    return 0;
}
