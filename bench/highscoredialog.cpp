// Benchmark: the heap held and the time taken by each opening of the highscore dialog, opened
// and closed by the menu command of the real main window, to tell a leak from Qt's caches filling
// up. Arguments: the number of openings (400), and "alone" to open the dialog without the window.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/application.h"
#include "app/mainwindow.h"
#include "app/waveplayer.h"
#include "dialogs/dialogs.h"
#include "highscore/highscoredialog.h"
#include "highscore/highscorefile.h"

namespace {

// Bytes handed out by malloc and not yet freed.
long long heapInUse()
{
    return static_cast<long long>(mallinfo2().uordblks);
}

long long residentKiB()
{
    long long pages = 0;
    long long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * 4;
}

class SilentPlayer : public WavePlayer {
public:
    void play(const QString&) override {}
};

TForm1* mainWindow = nullptr;
QtDialogs* boxes = nullptr;

// Closed from the event loop as soon as it is shown, as a player's click on "Schließen" would.
void openAndClose()
{
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    closer.start(0);
    if (mainWindow) {
        mainWindow->Highscoreanzeigen1Click();
    } else {
        TForm5 form(*boxes);
        form.exec();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QtDialogs dialogs;
    boxes = &dialogs;
    KugelwirrApplication app(argc, argv, dialogs);
    const int openings = argc > 1 ? std::atoi(argv[1]) : 400;

    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    inithighscore();

    SilentPlayer player;
    FormServices services;
    services.player = &player;
    services.dialogs = &dialogs;
    services.infoBox = [](QWidget*) {};
    std::unique_ptr<TForm1> window;
    if (argc <= 2 || std::strcmp(argv[2], "alone") != 0) {
        window = std::make_unique<TForm1>(services);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        mainWindow = window.get();
    }

    std::printf("platform %s, %s\n", qPrintable(QGuiApplication::platformName()),
                mainWindow ? "opened by the menu command of the main window" : "opened alone");
    std::printf("%8s %14s %12s\n", "openings", "heap in use", "resident KiB");
    std::printf("%8d %14lld %12lld\n", 0, heapInUse(), residentKiB());
    // The first openings fill Qt's caches (fonts, glyphs, the picture, styles).
    for (int i = 1; i <= 20; ++i) {
        openAndClose();
        if (i == 1 || i == 20) {
            QApplication::processEvents();
            std::printf("%8d %14lld %12lld  (filling caches)\n", i, heapInUse(), residentKiB());
        }
    }
    QApplication::processEvents();
    const long long heapStart = heapInUse();
    const long long residentStart = residentKiB();
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= openings; ++i) {
        openAndClose();
        if (i % (openings / 8 > 0 ? openings / 8 : 1) == 0) {
            QApplication::processEvents();
            std::printf("%8d %14lld %12lld\n", i, heapInUse(), residentKiB());
        }
    }
    const double milliseconds = static_cast<double>(clock.elapsed()) / openings;
    QApplication::processEvents();
    std::printf("per opening: %.0f bytes more heap in use, %.1f KiB more resident, %.2f ms\n",
                static_cast<double>(heapInUse() - heapStart) / openings,
                static_cast<double>(residentKiB() - residentStart) / openings, milliseconds);
    return 0;
}
