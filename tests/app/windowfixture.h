// The real main window on the offscreen platform, with recorded sounds, scripted boxes, a
// scripted chance and no real waiting, in a temporary working folder.
#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>

#include "app/mainwindow.h"
#include "app/waveplayer.h"
#include "engine/boardpixels.h"
#include "support/scripteddialogs.h"

class RecordingPlayer : public WavePlayer {
public:
    QStringList played;
    void play(const QString& name) override { played << name; }
};

struct WindowFixture {
    QTemporaryDir folder;
    QString oldFolder = QDir::currentPath();
    ScriptedDialogs dialogs;
    RecordingPlayer player;
    PresetRandom random{99};
    QList<int> pauses;
    // Runs inside every wait, where the count-up lets other events in.
    std::function<void(int)> onPause;
    int infoBoxes = 0;
    std::unique_ptr<TForm1> form;

    // `boxes` answers the window's boxes instead of `dialogs` when given; `adjust` changes the
    // services before the window is made.
    explicit WindowFixture(Dialogs* boxes = nullptr, const std::function<void(FormServices&)>& adjust = {})
    {
        QDir::setCurrent(folder.path());
        FormServices services;
        services.random = &random;
        services.player = &player;
        services.dialogs = boxes ? boxes : &dialogs;
        services.pause = [this](int ms) {
            pauses << ms;
            if (onPause)
                onPause(ms);
        };
        services.infoBox = [this](QWidget*) { ++infoBoxes; };
        if (adjust)
            adjust(services);
        form = std::make_unique<TForm1>(services);
        form->show();
        form->activateWindow();
        (void)QTest::qWaitForWindowExposed(form.get());
    }
    ~WindowFixture()
    {
        form.reset();
        QDir::setCurrent(oldFolder);
    }

    QWidget* control(const char* name) const { return form->findChild<QWidget*>(QString::fromLatin1(name)); }
    QWidget* board() const { return form->Label5; }
    // The centre of hollow (column, row)'s band on the board overlay.
    static QPoint hollow(int column, int row)
    {
        const BoardPixel at = bandCentre(column, row);
        return {at.x, at.y};
    }
    // The pointer the board shows: the window's own, which the board inherits.
    Qt::CursorShape cursor() const { return board()->cursor().shape(); }
    // Moves onto the hollow from a neighbouring pixel: a move to where the pointer already is
    // is no movement at all, and would leave a wiped hint wiped.
    void hover(int column, int row)
    {
        QTest::mouseMove(board(), hollow(column, row) + QPoint(1, 1));
        QTest::mouseMove(board(), hollow(column, row));
    }
    // Hover, then press and release one button over the same hollow.
    void click(int column, int row, Qt::MouseButton button)
    {
        hover(column, row);
        QTest::mousePress(board(), button, {}, hollow(column, row));
        QTest::mouseRelease(board(), button, {}, hollow(column, row));
    }
};
