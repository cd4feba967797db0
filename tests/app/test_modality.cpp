// The game's boxes wait for the main window only: the help window beside them stays usable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

#include "app/helpviewer.h"
#include "app/mainwindow.h"
#include "dialogs/dialogs.h"
#include "windowfixture.h"

namespace {

// Counts the presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

// Opens the help window, runs `openBox` (which must show a modal box and return when it is
// answered), and tells whether a click on the help window and its closing got through while
// the box was open. Both go the way a window system delivers them, so modal blocking applies.
bool helpUsableWhile(HelpViewer& help, const std::function<void()>& openBox)
{
    help.helpCommand(HELP_CONTENTS, 0);
    QPointer<QTextBrowser> window = help.window();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return false;
    PressCounter counter;
    window->viewport()->installEventFilter(&counter);

    bool boxSeen = false;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        boxSeen = box && box != window;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
        if (counter.presses > 0) {
            window->close();
            closed = window.isNull() || !window->isVisible();
        }
        if (box)
            box->close();
    });
    openBox();
    if (window)
        window->viewport()->removeEventFilter(&counter);
    return boxSeen && closed;
}

} // namespace

// Catches message and input boxes that block every window of the program instead of their own.
TEST(Modality, HelpWindowStaysUsableWhileABoxIsOpen)
{
    const std::vector<std::pair<const char*, std::function<void(QtDialogs&, QWidget*)>>> boxes = {
        {"confirm", [](QtDialogs& d, QWidget* w) { d.confirm(w, QStringLiteral("Programm beenden?")); }},
        {"information", [](QtDialogs& d, QWidget* w) { d.information(w, QStringLiteral("Information")); }},
        {"error", [](QtDialogs& d, QWidget* w) { d.error(w, QStringLiteral("Datei nicht gefunden")); }},
        {"input", [](QtDialogs& d, QWidget* w) { d.input(w, QStringLiteral("Highscoreeintrag"), QStringLiteral("Bitte Name angeben"), 255); }},
    };
    for (const auto& [name, open] : boxes) {
        SCOPED_TRACE(name);
        QWidget mainWindow;
        mainWindow.resize(300, 200);
        mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
        HelpViewer help;
        QtDialogs dialogs;
        EXPECT_TRUE(helpUsableWhile(help, [&] { open(dialogs, &mainWindow); }));
    }
}

// Catches a highscore dialog or program-info box that blocks the help window.
TEST(Modality, HelpWindowStaysUsableWhileTheGamesDialogsAreOpen)
{
    WindowFixture fixture;
    EXPECT_TRUE(helpUsableWhile(fixture.form->helpViewer(), [&] { fixture.form->Highscoreanzeigen1Click(); }));

    // The real program-info box, as the window opens it when no test replaces it.
    FormServices services;
    services.random = &fixture.random;
    services.player = &fixture.player;
    services.pause = [](int) {};
    TForm1 form(services);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(helpUsableWhile(form.helpViewer(), [&] { form.ber1Click(); }));
}
