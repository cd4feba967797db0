// The main window of Kugelwirr.
#include "app/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

#include "app/accessibility.h"
#include "app/boardcursor.h"
#include "app/boardgeometry.h"
#include "app/eventwait.h"
#include "app/helpviewer.h"
#include "app/infobox.h"
#include "app/mainwindowlayout.h"
#include "app/mouserouter.h"
#include "app/picturebox.h"
#include "app/screencheck.h"
#include "app/waveplayer.h"
#include "controls/bevelpanel.h"
#include "controls/digitspanel.h"
#include "dialogs/appearance.h"
#include "dialogs/dialogs.h"
#include "dialogs/windowsize.h"
#include "highscore/highscoredialog.h"
#include "highscore/highscoreentry.h"
#include "translations/language.h"

namespace {

constexpr int ClientWidth = mainWindowClientWidth;
constexpr int ClientHeight = mainWindowClientHeight;

// The client area: black, and the first to paint, so the digit displays get their strip
// before they draw themselves.
class FormSurface : public QWidget {
public:
    FormSurface(TForm1* form) : QWidget(form), form_(form)
    {
        setObjectName(QStringLiteral("Form1Client"));
        // Qt does not erase the background of an opaque widget, so paintEvent must fill the whole
        // requested area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        form_->FormPaint();
        QPainter(this).fillRect(event->rect(), Qt::black);
    }

private:
    TForm1* form_;
};

Qt::CursorShape cursorFor(PointerShape shape)
{
    switch (shape) {
    case PointerShape::HourGlass: return Qt::WaitCursor;
    case PointerShape::SizeNS: return Qt::SizeVerCursor;
    case PointerShape::SizeWE: return Qt::SizeHorCursor;
    case PointerShape::SizeNESW: return Qt::SizeBDiagCursor;
    case PointerShape::SizeNWSE: return Qt::SizeFDiagCursor;
    // There is no default label, so a compiler can warn when a new shape is left out; until then
    // it would get the arrow.
    case PointerShape::Default: break;
    }
    return Qt::ArrowCursor;
}

QKeySequence keySequence(MenuKey key)
{
    switch (key) {
    case MenuKey::CtrlZ: return QKeySequence(Qt::CTRL | Qt::Key_Z);
    case MenuKey::F1: return QKeySequence(Qt::Key_F1);
    case MenuKey::F2: return QKeySequence(Qt::Key_F2);
    case MenuKey::None: break;
    }
    return QKeySequence();
}

} // namespace

// One object serves four of the shell's five ports; the highscore storage is the fifth. Being
// nested, it reaches the window's private members. It holds a reference to the form and so must
// not outlive it.
class TForm1::Ports : public ShellWindow, public DialogBoxes, public ShellHelp, public ShellSound {
public:
    // Dereferences the dialogs service at once, so the form may build its ports only after the
    // default dialogs are in place.
    explicit Ports(TForm1& form) : DialogBoxes(*form.services_.dialogs, &form), form_(form) {}

    void setItemEnabled(MenuCommand command, bool enabled) override
    {
        if (QAction* action = item(command))
            action->setEnabled(enabled);
    }
    void setItemChecked(MenuCommand command, bool checked) override
    {
        if (QAction* action = item(command))
            action->setChecked(checked);
    }
    // close() leads to closeEvent, where the shell is asked whether the window may really close.
    void requestClose() override { form_.close(); }
    void runOwnCommand(MenuCommand) override {}
    std::optional<ScreenSize> screenSize() override
    {
        // The size is kept because endForSmallScreen takes it from screen_ and does not measure
        // again; this call has to come first.
        screen_ = form_.services_.screenSize();
        return ScreenSize{screen_.width(), screen_.height(), screen_.isValid()};
    }
    void endForSmallScreen(const std::string&) override
    {
        // The text passed in is not used; checkscreen gets the size last read. Before any reading,
        // screen_ is an invalid QSize.
        checkscreen(*form_.services_.dialogs, screen_, form_.services_.exitProcess);
    }

    void programInfoBox() override { form_.services_.infoBox(&form_); }
    void highscoreBox() override
    {
        TForm5 box(*form_.services_.dialogs, &form_);
        waitForParentOnly(box, &form_);
        // A close asked for while the dialog waited for the table comes first.
        if (!form_.shell_->closePending())
            box.exec();
    }

    // The page in the program's language.
    void setHelpFile(const std::string&) override { form_.help_->setHelpFile(helpFileName()); }
    void showContents() override { form_.help_->helpCommand(HELP_CONTENTS, 0); }
    void quit() override { form_.help_->helpCommand(HELP_QUIT, 0); }

    void play(const std::string& name) override { form_.services_.player->play(QString::fromStdString(name)); }

private:
    QAction* item(MenuCommand command) const
    {
        // items_ is filled by buildMenu, after the ports and the shell exist. A command without an
        // entry gives nullptr, and the setters above then do nothing.
        const auto found = form_.items_.find(command);
        return found == form_.items_.end() ? nullptr : found->second;
    }

    TForm1& form_;
    QSize screen_;
};

// Members are initialised in the order of their declaration: services_ is taken over first, then
// ownRandom_ looks into it, and game_ binds to whichever source resulted. Moving game_ above
// ownRandom_ in the class would make it use a pointer not yet set.
TForm1::TForm1(FormServices services)
    : services_(std::move(services)),
      ownRandom_(services_.random ? nullptr : std::make_unique<ClockRandom>()),
      help_(std::make_unique<HelpViewer>()),
      game_(*this, services_.random ? *services_.random : *ownRandom_)
{
    // The shell receives its source through services_ further down, so game and shell draw from
    // the same one.
    if (!services_.random)
        services_.random = ownRandom_.get();
    // The rules' boxes speak the language of the rest of the window.
    game_.setTranslator([](const char* german) { return translatedUtf8(GameText::Scope, german); });
    // From here on each service left empty gets its default, and the code after these checks uses
    // services_ without testing for null. Default objects are owned by the own… members, while
    // services_ only points to them.
    if (!services_.player) {
        ownPlayer_ = createWavePlayer();
        services_.player = ownPlayer_.get();
    }
    if (!services_.dialogs) {
        ownDialogs_ = std::make_unique<QtDialogs>();
        services_.dialogs = ownDialogs_.get();
    }
    // The lambda supplies the default clock; a plain pointer to waitHandlingEvents would lose its
    // default argument and not fit a function of one int.
    if (!services_.pause)
        services_.pause = [](int ms) { waitHandlingEvents(ms); };
    if (!services_.infoBox)
        services_.infoBox = [](QWidget* parent) {
            // Built on the stack, so the box is gone as soon as exec returns.
            TForm2 box(parent);
            waitForParentOnly(box, parent);
            box.exec();
        };
    if (!services_.screenSize)
        services_.screenSize = primaryScreenSize;
    if (!services_.exitProcess)
        services_.exitProcess = endProcess;
    ports_ = std::make_unique<Ports>(*this);
    storage_ = std::make_unique<HighscoreFileStorage>();
    // The shell is built last and keeps to objects declared before it in the class, so it is
    // destroyed before the storage, the ports and the game.
    shell_ = std::make_unique<AppShell>(game_, *services_.random,
                                        ShellPorts{*ports_, *ports_, *ports_, *ports_, *storage_},
                                        ShellOptions{Edition::Desktop, StorageFailure::EndsCommand, desktopText});

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kugelwirr V1.3"));
    // The platform's frame, but without maximise: the window keeps its one size, and a window
    // manager that reads the hints then offers no maximise at all.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // While another program holds the highscore table the window goes on repainting and
    // following the pointer, as it does while the points count up. The wait asks after the window,
    // which may be gone before the wait ends or before a wait handed in later is taken back.
    previousTableWait_ = setTableLockWait([window = QPointer<TForm1>(this)](int ms) {
        if (window)
            window->shell_->beginTableWait();
        // Handling events may destroy the window, so the guarded pointer is tested again before
        // the shell is told that the wait is over.
        waitHandlingEvents(ms);
        if (window)
            window->shell_->endTableWait();
    });
    // The controls come first: the lines below need the router, and the help viewer's callback
    // needs Image1.
    buildControls();
    buildMenu();
    // The callback works out the board's screen rectangle when it is called, so it follows a
    // window that has been moved since.
    help_->placeBeside(this, [this] { return QRect(Image1->mapToGlobal(QPoint(0, 0)), Image1->size()); });
    buildKeyboardPlay();
    describeControls();
    router_->watchOutside(menuBar());
    // The client area stays 625 × 447 whatever asks for another size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    keepWindowSize(*this);
}

TForm1::~TForm1()
{
    // Runs while the members still exist, and hands back the wait that was in force before this
    // window was built.
    setTableLockWait(std::move(previousTableWait_));
}

void TForm1::buildControls()
{
    surface = new FormSurface(this);
    // This fixed size is what the layout's SetFixedSize constraint later turns into the size of
    // the window, with the menu bar added.
    surface->setFixedSize(ClientWidth, ClientHeight);
    surface->setFont(windowFont(11));
    // Child widgets inherit this palette, so a label without colours of its own writes red on
    // black.
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0xff, 0, 0));
    surface->setPalette(palette);
    setCentralWidget(surface);

    router_ = new MouseRouter(surface,
                              {.formMove = [this] { FormMouseMove(); },
                               .boardMove = [this](QPoint at) { Label5MouseMove(at.x(), at.y()); },
                               .boardRelease =
                                   [this](Qt::MouseButton button) {
                                       // Any button other than left and right, a side button for
                                       // instance, is reported as Middle.
                                       Label5MouseUp(button == Qt::LeftButton    ? MouseButton::Left
                                                     : button == Qt::RightButton ? MouseButton::Right
                                                                                 : MouseButton::Middle);
                                   }});
    router_->setRoute(surface, MouseRoute::Form);
    const QHash<QString, QWidget*> byName = buildMainWindowControls(surface, *router_);

    // An unknown name gives nullptr without a message; the mistake shows only when the pointer is
    // used.
    auto named = [&byName](const QString& name) { return byName.value(name); };
    // The casts here and below are not checked at run time, so the control built under a name must
    // really be of the type asked for.
    auto picture = [&named](const QString& name) { return static_cast<PictureBox*>(named(name)); };
    auto label = [&named](const char* name) { return static_cast<QLabel*>(named(QString::fromLatin1(name))); };
    auto panel = [&named](const char* name) { return static_cast<TPanel*>(named(QString::fromLatin1(name))); };

    Image1 = picture(QStringLiteral("Image1"));
    Image2 = picture(QStringLiteral("Image2"));
    Image3 = picture(QStringLiteral("Image3"));
    Image4 = picture(QStringLiteral("Image4"));
    Image5 = picture(QStringLiteral("Image5"));
    Image8 = picture(QStringLiteral("Image8"));
    igf = picture(QStringLiteral("igf"));
    igg = picture(QStringLiteral("igg"));
    iggut = picture(QStringLiteral("iggut"));
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label4 = label("Label4");
    Label6 = label("Label6");
    Label7 = label("Label7");
    Label8 = label("Label8");
    Label9 = label("Label9");
    Label10 = label("Label10");
    Label11 = label("Label11");
    Label5 = named(QStringLiteral("Label5"));
    Panel2 = panel("Panel2");
    Panel9 = panel("Panel9");
    Panel10 = panel("Panel10");
    // The numbering follows the names and starts at 1; element 0 of each array stays null.
    for (int n = 1; n <= BallCount; ++n) {
        b[n] = picture(QStringLiteral("b%1").arg(n));
        bb[n] = picture(QStringLiteral("bb%1").arg(n));
        p[n] = picture(QStringLiteral("p%1").arg(n));
    }
    for (int n = 1; n <= 7; ++n)
        ledlabel[n] = static_cast<TDigitsPanel*>(named(QStringLiteral("ledlabel%1").arg(n)));
    // The order fixes the indices, arrows[0] being "ho" and arrows[7] "rh"; it has to agree with
    // the list beside the member.
    const char* arrowNames[8] = {"ho", "lr", "lh", "l", "ru", "rr", "r", "rh"};
    for (int i = 0; i < 8; ++i)
        arrows[i] = picture(QString::fromLatin1(arrowNames[i]));
}

void TForm1::buildMenu()
{
    for (const Menu& menu : mainMenu()) {
        QMenu* bar = menuBar()->addMenu(QCoreApplication::translate(menuTextScope, menu.caption));
        bar->setObjectName(QString::fromLatin1(menu.name));
        for (const MenuItem& entry : menu.items) {
            // An entry not offered on the desktop gets no action and no place in items_.
            if (!entry.offeredOn(Edition::Desktop))
                continue;
            if (entry.separator()) {
                bar->addSeparator()->setObjectName(QString::fromLatin1(entry.name));
                continue;
            }
            QAction* action = bar->addAction(QCoreApplication::translate(menuTextScope, entry.caption));
            action->setObjectName(QString::fromLatin1(entry.name));
            if (entry.shortcut != MenuKey::None)
                action->setShortcut(keySequence(entry.shortcut));
            // A checkable item turns its own check mark when chosen; the shell's switch follows.
            action->setCheckable(entry.checkable);
            action->setChecked(entry.checkedAtStart);
            action->setEnabled(entry.enabledAtStart);
            const MenuCommand command = entry.command;
            connect(action, &QAction::triggered, this, [this, action, command] {
                shell_->menuCommand(command);
                // Qt has already turned the mark by now, so this puts it back if the shell did not
                // follow. setChecked emits toggled, not triggered, so the command does not run a
                // second time.
                if (action->isCheckable())
                    action->setChecked(shell_->itemChecked(command));
            });
            // This is the table Ports::item searches; if two entries shared a command, the later
            // one would replace the earlier.
            items_[command] = action;
        }
    }
    // Found by the object names given above; a menu that is absent leaves nullptr.
    Spiel1 = menuBar()->findChild<QMenu*>(QStringLiteral("Spiel1"));
    Optionen1 = menuBar()->findChild<QMenu*>(QStringLiteral("Optionen1"));
    Hilfe1 = menuBar()->findChild<QMenu*>(QStringLiteral("Hilfe1"));
    // Unlike findChild, at() throws std::out_of_range for a missing command, so the eight commands
    // fetched here have to stay in the desktop menu.
    Neu1 = items_.at(MenuCommand::Neu1);
    Highscoreanzeigen1 = items_.at(MenuCommand::Highscoreanzeigen1);
    NeuesRtsel1 = items_.at(MenuCommand::NeuesRtsel1);
    Beenden1 = items_.at(MenuCommand::Beenden1);
    Soundeffekte1 = items_.at(MenuCommand::Soundeffekte1);
    mnbc = items_.at(MenuCommand::mnbc);
    Hilfe2 = items_.at(MenuCommand::Hilfe2);
    ber1 = items_.at(MenuCommand::ber1);
}

void TForm1::start()
{
    FormCreate();
    // Gives the window its laid-out size before it is first centred, so that it does not appear
    // elsewhere and then jump.
    adjustSize();
    centreOnScreen(*this);
    show();
    // Only now does the platform know the frame that is to be centred.
    centreOnScreen(*this);
    activateWindow();
}

void TForm1::FormCreate()
{
    shell_->formCreate();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event when the window gains activation and when it loses it; the second test
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::FormActivate()
{
    shell_->formActivate();
}

void TForm1::FormPaint()
{
    // Image5 holds the digit strip. It is handed over at each paint of the surface, so the
    // displays follow a change of that picture.
    const QImage& strip = Image5->picture();
    for (int n = 1; n <= 7; ++n)
        ledlabel[n]->setDigits(strip);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The shell alone decides; an ignored event leaves the window open.
    if (shell_->closeRequested())
        event->accept();
    else
        event->ignore();
}

void TForm1::Beenden1Click()
{
    shell_->menuCommand(MenuCommand::Beenden1);
}

void TForm1::Neu1Click()
{
    shell_->menuCommand(MenuCommand::Neu1);
}

void TForm1::NeuesRtsel1Click()
{
    shell_->menuCommand(MenuCommand::NeuesRtsel1);
}

void TForm1::mnbcClick()
{
    // This path bypasses the QAction, so the handler in buildMenu does not run, and the check mark
    // changes only if the shell sets it through the ports.
    shell_->menuCommand(MenuCommand::mnbc);
}

void TForm1::Soundeffekte1Click()
{
    shell_->menuCommand(MenuCommand::Soundeffekte1);
}

void TForm1::Highscoreanzeigen1Click()
{
    shell_->menuCommand(MenuCommand::Highscoreanzeigen1);
}

void TForm1::Hilfe2Click()
{
    shell_->menuCommand(MenuCommand::Hilfe2);
}

void TForm1::ber1Click()
{
    shell_->menuCommand(MenuCommand::ber1);
}

void TForm1::FormMouseMove()
{
    // Unlike a move over the board, this leaves the keyboard's frame as it is.
    game_.pointerReset();
}

void TForm1::Label5MouseMove(int x, int y)
{
    // Hidden before the game hears of the move: setPointer asks whether the frame is shown, and
    // would otherwise clear the mouse pointer's hint instead of setting it.
    boardCursor_->hide();
    game_.hover(x, y);
}

void TForm1::Label5MouseUp(MouseButton button)
{
    // No position goes with the button; the game has it from the hover calls before.
    shell_->release(button);
}

TDigitsPanel* TForm1::budgetDisplay(int ball) const
{
    // Ball 1 has ledlabel[3] and ball 5 has ledlabel[7]. Any other number gives nullptr, which
    // callers must test for.
    return ball >= 1 && ball <= BallCount ? ledlabel[ball + 2] : nullptr;
}

void TForm1::setball(int ball, int column, int row)
{
    // The arrays have six elements with element 0 null, so 0 would reach a null pointer and 6
    // would read past the end.
    if (ball < 1 || ball > BallCount)
        return;
    b[ball]->move(ballPosition(column, row));
    // The picture is taken afresh from bb at each placement, so whatever b showed before does not
    // stay.
    b[ball]->setPicture(bb[ball]->picture());
    accessibility::announceHollow(Label5, {column, row});
    // The ball may have left the hollow under the keyboard's frame, and that hollow is not passed
    // in, so it is announced too.
    if (boardCursor_->shown())
        accessibility::announceHollow(Label5, boardCursor_->hollow());
}

void TForm1::setpuzzle(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    // Moved before it is shown, so a hidden pin does not appear at its former place.
    p[ball]->move(pinPosition(column, row));
    p[ball]->show();
    accessibility::announceValue(Image3);
}

void TForm1::showStatus(StatusPicture picture)
{
    // Any status other than Cross and Tick shows the picture of iggut.
    const PictureBox* source = picture == StatusPicture::Cross ? igf : picture == StatusPicture::Tick ? igg : iggut;
    Image2->setPicture(source->picture());
    // Set before the announcement, so a screen reader that asks for the value at once gets the new
    // words.
    statusText_ = accessibility::toQString(accessibility::words().statusText(picture));
    accessibility::announceValue(Image2);
}

void TForm1::showBudget(int ball, int value)
{
    if (TDigitsPanel* d = budgetDisplay(ball)) {
        d->setValue(value);
        accessibility::announceValue(d);
    }
}

void TForm1::showLives(int value)
{
    ledlabel[2]->setValue(value);
    accessibility::announceValue(ledlabel[2]);
}

void TForm1::showScore(int value)
{
    ledlabel[1]->setValue(value);
    accessibility::announceValue(ledlabel[1]);
}

void TForm1::showMinus(bool visible)
{
    // isHidden is the opposite of visible when nothing changes: a shown label has isHidden false,
    // and a request for true returns here without an announcement. isVisible would not do, as it
    // is also false while the window itself is not shown.
    if (Label8->isHidden() != visible)
        return;
    Label8->setVisible(visible);
    // The minus sign belongs to the score, so the score display is what gets announced.
    accessibility::announceValue(ledlabel[1]);
}

void TForm1::repaintScoreAndBudget(int ball)
{
    // repaint draws at once, where update would wait for the event loop; each step is thus on
    // screen before the caller goes on.
    ledlabel[1]->repaint();
    if (TDigitsPanel* d = budgetDisplay(ball))
        d->repaint();
}

void TForm1::repaintWindow()
{
    repaint();
}

void TForm1::setPointer(PointerShape shape)
{
    // With the keyboard's frame on the board the hint is drawn in the frame, not by the pointer,
    // which may rest on another hollow or off the board.
    const std::optional<CellAxis> axis = axisOf(shape);
    // Passed on even while the frame is hidden, and an empty axis clears the former hint.
    boardCursor_->setAxis(axis);
    if (boardCursor_->shown() && axis) {
        // Removes a pointer shape set earlier, which would otherwise stay beside the hint in the
        // frame. A shape without an axis does not come here and is still shown by the pointer.
        unsetCursor();
        return;
    }
    // The game's pointer belongs to its own window: the help window, the menus and the boxes keep
    // theirs. The default shape means no pointer of the window's own.
    if (shape == PointerShape::Default)
        unsetCursor();
    else
        setCursor(cursorFor(shape));
}

void TForm1::pause(int ms)
{
    // The default service handles events while it waits, so mouse, menu and close events can reach
    // this window before the game's call returns.
    services_.pause(ms);
}
