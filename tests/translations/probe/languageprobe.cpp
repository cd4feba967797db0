// The program's own start-up (application object, main window, real message boxes) under whatever
// locale the environment gives, printing every text a player meets, one per line, for the
// language tests to read. Runs offscreen; the boxes are answered as soon as they open.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <cstdio>

#include "app/accessibility.h"
#include "app/application.h"
#include "app/helpviewer.h"
#include "app/infobox.h"
#include "app/mainwindow.h"
#include "dialogs/dialogs.h"
#include "engine/game.h"
#include "highscore/highscoredialog.h"
#include "highscore/highscorefile.h"
#include "translations/language.h"

namespace {

// The value goes out as UTF-8 whatever the locale, while the key passes through the local
// encoding. Line breaks inside a value are not escaped, so a text of several lines continues
// without a key.
void print(const QString& key, const QString& value)
{
    std::printf("%s=%s\n", qPrintable(key), value.toUtf8().constData());
}

// Reads the box that is about to open, then answers it with its escape button ("&Nein").
void readNextBox(const QString& key)
{
    // The timer cannot fire here, only in the next event loop to run. main() never calls exec()
    // itself, so that is a loop started by the command called afterwards. The key is captured by
    // value because this function has returned by then.
    QTimer::singleShot(0, [key] {
        // The cast also gives null for a modal widget of another kind, which is then reported as
        // no box and left open.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            print(key, QStringLiteral("<no box>"));
            return;
        }
        QStringList buttons;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        print(key + QStringLiteral(".title"), box->windowTitle());
        print(key + QStringLiteral(".text"), box->text());
        // Labels keep their mnemonic marks: "&Ja" and "&Nein" are printed as "&Ja|&Nein".
        print(key + QStringLiteral(".buttons"), buttons.join(QLatin1Char('|')));
        // Comes last, as it ends the wait of the command that opened the box.
        box->reject();
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is built, which is when Qt picks its platform. A
    // value from the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareProcess();
    // Declared before the application and the form so that it outlives both; the form's services
    // hold its address.
    QtDialogs dialogs;
    KugelwirrApplication app(argc, argv, dialogs);
    FormServices services;
    services.dialogs = &dialogs;
    services.infoBox = [](QWidget*) {};
    TForm1 form(services);
    form.FormCreate();
    form.show();

    print(QStringLiteral("language"), programLanguage() == Language::English ? QStringLiteral("en") : QStringLiteral("de"));
    // Goes one level deep and relies on each menu bar entry having a submenu.
    for (QAction* menu : form.menuBar()->actions()) {
        print(QStringLiteral("menu.") + menu->menu()->objectName(), menu->text());
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            print(QStringLiteral("item.") + item->objectName(), item->text());
            // NativeText gives the key names in translated form, so Ctrl may read Strg.
            if (!item->shortcut().isEmpty())
                print(QStringLiteral("shortcut.") + item->objectName(), item->shortcut().toString(QKeySequence::NativeText));
        }
    }
    // A label that is not found leaves its line out instead of printing an empty value.
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label6", "Label7", "Label9", "Label10", "Label11"})
        if (auto* label = form.findChild<QLabel*>(QString::fromLatin1(name)))
            print(QStringLiteral("label.") + QString::fromLatin1(name), label->text());
    print(QStringLiteral("help"), form.helpViewer().helpFile());
    print(QStringLiteral("picture.iggut"), pictureForLanguage(QStringLiteral("iggut.bmp")));
    print(QStringLiteral("picture.highscore"), pictureForLanguage(QStringLiteral("highscore.bmp")));
    print(QStringLiteral("error.notfound"), QString::fromUtf8(fileErrorFor(ENOENT).what()));
    print(QStringLiteral("error.io"), QString::fromUtf8(fileErrorFor(EIO).what()));
    print(QStringLiteral("lostround.2"), QString::fromStdString(lostRoundText(2, [](const char* german) {
              return translatedUtf8(GameText::Scope, german);
          })));

    print(QStringLiteral("a11y.ball"), accessibility::ballName(1));
    print(QStringLiteral("a11y.genitive"), accessibility::ballGenitive(5));
    print(QStringLiteral("a11y.axis"), accessibility::axisName(CellAxis::RisingDiagonal));

    // These two forms are only constructed, never shown.
    TForm2 info;
    print(QStringLiteral("info.title"), info.windowTitle());
    TForm5 highscore(dialogs);
    print(QStringLiteral("highscore.title"), highscore.windowTitle());
    print(QStringLiteral("highscore.button"), highscore.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->text());

    // Real boxes, opened by the commands themselves.
    form.Neu1Click();
    // Armed before the command, which does not return until its box is answered.
    readNextBox(QStringLiteral("box.newpuzzle"));
    form.NeuesRtsel1Click();
    readNextBox(QStringLiteral("box.newgame"));
    form.Neu1Click();
    readNextBox(QStringLiteral("box.quit"));
    form.close();
    // Flushed before the forms and the application are destroyed.
    std::fflush(stdout);
    return 0;
}
