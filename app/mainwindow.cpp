// The main window of Kugelwirr.
#include "app/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/application.h"
#include "app/boardgeometry.h"
#include "app/dialogs.h"
#include "app/helpviewer.h"
#include "app/infobox.h"
#include "app/pause.h"
#include "app/picturebox.h"
#include "app/screencheck.h"
#include "app/waveplayer.h"
#include "controls/bevelpanel.h"
#include "controls/digitspanel.h"
#include "highscore/highscoredialog.h"
#include "highscore/highscoreentry.h"
#include "highscore/highscorefile.h"

namespace {

constexpr int ClientWidth = 625;
constexpr int ClientHeight = 447;

// The client area: black, and the first to paint, so the digit displays get their strip
// before they draw themselves.
class FormSurface : public QWidget {
public:
    FormSurface(TForm1* form) : QWidget(form), form_(form)
    {
        setObjectName(QStringLiteral("Form1Client"));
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

QFont sansSerif(int pixelSize, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    // The free face standing in for the classic dialog font runs about 3 % wider; this keeps
    // every caption inside the box the layout gives it.
    font.setLetterSpacing(QFont::PercentageSpacing, 96.5);
    return font;
}

Qt::CursorShape cursorFor(PointerShape shape)
{
    switch (shape) {
    case PointerShape::HourGlass: return Qt::WaitCursor;
    case PointerShape::SizeNS: return Qt::SizeVerCursor;
    case PointerShape::SizeWE: return Qt::SizeHorCursor;
    case PointerShape::SizeNESW: return Qt::SizeBDiagCursor;
    case PointerShape::SizeNWSE: return Qt::SizeFDiagCursor;
    case PointerShape::Default: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

TForm1::TForm1(FormServices services)
    : services_(std::move(services)),
      ownRandom_(services_.random ? nullptr : std::make_unique<ClockRandom>()),
      help_(std::make_unique<HelpViewer>()),
      game_(*this, services_.random ? *services_.random : *ownRandom_)
{
    if (!services_.random)
        services_.random = ownRandom_.get();
    if (!services_.player) {
        ownPlayer_ = createWavePlayer();
        services_.player = ownPlayer_.get();
    }
    if (!services_.pause)
        services_.pause = [](int ms) { ::pause(ms); };
    if (!services_.infoBox)
        services_.infoBox = [](QWidget* parent) {
            TForm2 box(parent);
            // It waits for the main window only; an open help window stays usable.
            box.setWindowModality(Qt::WindowModal);
            box.exec();
        };

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kugelwirr V1.3"));
    buildControls();
    buildMenu();
    // The client area stays 625 × 447 whatever asks for another size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TForm1::~TForm1()
{
    // An axis shape must not outlive the window that set it.
    setPointer(PointerShape::Default);
}

void TForm1::buildControls()
{
    surface = new FormSurface(this);
    surface->setFixedSize(ClientWidth, ClientHeight);
    surface->setFont(sansSerif(11));
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, QColor(0xff, 0, 0));
    surface->setPalette(palette);
    setCentralWidget(surface);

    auto picture = [](QWidget* parent, const char* name, const QString& file, QRect geometry, bool transparent) {
        auto* box = new PictureBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(geometry);
        box->setTransparent(transparent);
        if (!file.isEmpty())
            box->setPicture(embeddedPicture(file));
        return box;
    };
    auto label = [](QWidget* parent, const char* name, const QString& text, QRect geometry, const QFont& font,
                    QColor colour) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        l->setFont(font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setTextFormat(Qt::PlainText);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
        return l;
    };
    auto display = [this](const char* name, int length, QPoint at) {
        auto* d = new TDigitsPanel(surface);
        d->setObjectName(QString::fromLatin1(name));
        d->setLength(length);
        d->move(at);
        return d;
    };
    const QColor white(0xff, 0xff, 0xff);
    const QColor red(0xff, 0, 0);

    // Bottom to top, as they overlap.
    Image1 = picture(surface, "Image1", QStringLiteral("board.bmp"), {0, 69, 380, 378}, false);
    ledlabel[1] = display("ledlabel1", 5, {443, 132});
    for (int n : {2, 3, 4, 5})
        bb[n] = picture(surface, QStringLiteral("bb%1").arg(n).toLatin1().constData(), QStringLiteral("bb%1.bmp").arg(n),
                        {383 + 48 * (n - 1), 28, 50, 50}, false);
    Image8 = picture(surface, "Image8", QStringLiteral("logo.bmp"), {15, 0, 350, 74}, true);
    Label1 = label(surface, "Label1", QStringLiteral("Ein Logikspiel mit verborgenen Achsen"), {99, 56, 210, 13},
                   sansSerif(11, true), white);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2 = label(surface, "Label2", QStringLiteral("Züge"), {471, 4, 42, 20}, sansSerif(16, true), white);
    bb[1] = picture(surface, "bb1", QStringLiteral("bb1.bmp"), {383, 28, 50, 50}, false);
    igf = picture(surface, "igf", QStringLiteral("igf.bmp"), {0, 0, 100, 100}, false);
    igg = picture(surface, "igg", QStringLiteral("igg.bmp"), {0, 0, 100, 100}, false);
    Label7 = label(surface, "Label7", QStringLiteral("Status:"), {511, 172, 33, 13}, sansSerif(11), white);
    iggut = picture(surface, "iggut", QStringLiteral("iggut.bmp"), {0, 0, 96, 96}, false);
    Image5 = picture(surface, "Image5", QStringLiteral("digits.bmp"), {0, 0, 154, 19}, false);
    for (PictureBox* hidden : {igf, igg, iggut, Image5})
        hidden->hide();
    Label8 = label(surface, "Label8", QStringLiteral("-"), {452, 133, 8, 24}, sansSerif(19, true), red);
    Label8->hide();
    Label3 = label(surface, "Label3", QStringLiteral("Punkte:"), {387, 140, 52, 16}, sansSerif(13, true), white);
    Label4 = label(surface, "Label4", QStringLiteral("Leben:"), {535, 140, 48, 16}, sansSerif(13, true), white);
    Label6 = label(surface, "Label6", QStringLiteral("Aufgabe:"), {399, 172, 43, 13}, sansSerif(11), white);
    Label9 = label(surface, "Label9", QStringLiteral("Maustasten-Belegungen:"), {399, 300, 118, 13}, sansSerif(11), white);
    for (int n = 3; n <= 7; ++n)
        ledlabel[n] = display(QStringLiteral("ledlabel%1").arg(n).toLatin1().constData(), 1, {395 + 48 * (n - 3), 84});
    ledlabel[2] = display("ledlabel2", 1, {587, 132});
    // The balls stay empty until a puzzle places them.
    const int ballStartLeft[6] = {0, 11, 83, 163, 235, 307};
    for (int n = 5; n >= 1; --n)
        b[n] = picture(surface, QStringLiteral("b%1").arg(n).toLatin1().constData(), QString(),
                       {ballStartLeft[n], 80, 50, 50}, true);
    Label5 = new QWidget(surface);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(0, 69, 380, 378);

    auto panel = [this](const char* name, QRect geometry) {
        auto* p = new TPanel(surface);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(geometry);
        return p;
    };
    Panel10 = panel("Panel10", {399, 188, 104, 104});
    Image3 = picture(Panel10, "Image3", QStringLiteral("preview.bmp"), {4, 4, 96, 96}, false);
    Image3->setStretch(true);
    const int pinStartLeft[6] = {0, 8, 32, 48, 80, 64};
    for (int n : {1, 2, 3, 5, 4}) {
        p[n] = picture(Panel10, QStringLiteral("p%1").arg(n).toLatin1().constData(), QStringLiteral("p%1.bmp").arg(n),
                       {pinStartLeft[n], 8, 15, 15}, true);
        p[n]->hide();
    }
    Panel9 = panel("Panel9", {511, 188, 104, 104});
    Image2 = picture(Panel9, "Image2", QString(), {4, 4, 96, 96}, false);
    Panel2 = panel("Panel2", {399, 316, 216, 129});
    Label10 = label(Panel2, "Label10", QStringLiteral("links"), {8, 8, 33, 13}, sansSerif(11, true, true), red);
    Label11 = label(Panel2, "Label11", QStringLiteral("rechts"), {168, 8, 42, 13}, sansSerif(11, true, true), red);
    Image4 = picture(Panel2, "Image4", QStringLiteral("mouse.bmp"), {75, 6, 62, 115}, true);
    const char* arrowNames[8] = {"ho", "lr", "lh", "l", "ru", "rr", "r", "rh"};
    for (int i = 0; i < 8; ++i)
        arrows[i] = picture(Panel2, arrowNames[i], QString::fromLatin1(arrowNames[i]) + QStringLiteral(".bmp"),
                            {i < 4 ? 53 : 141, 16 + 24 * (i % 4), 20, 20}, true);

    // Pointer movement: the board tracks hollows, the listed controls and the bare window give
    // the default pointer, everything else swallows the movement and leaves the pointer as it is.
    for (QWidget* w : surface->findChildren<QWidget*>())
        routeMouse(w, Route::Swallow);
    routeMouse(surface, Route::Form);
    for (QWidget* w : std::initializer_list<QWidget*>{Image8, Label1, Label3, Label4, Label6, Label7, Label9, Panel9,
                                                     Image2, Panel10, Image3, Panel2, Image4, Label10, Label11})
        routeMouse(w, Route::Form);
    for (PictureBox* arrow : arrows)
        routeMouse(arrow, Route::Form);
    routeMouse(Label5, Route::Board);
}

void TForm1::routeMouse(QWidget* control, Route route)
{
    if (!routes_.contains(control)) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    routes_.insert(control, route);
}

TForm1::Route TForm1::routeOf(const QWidget* control) const
{
    return routes_.value(control, Route::Swallow);
}

void TForm1::buildMenu()
{
    auto item = [this](QMenu* menu, const char* name, const QString& text, void (TForm1::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(action, &QAction::triggered, this, [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); };

    Spiel1 = menuBar()->addMenu(QStringLiteral("&Spiel"));
    Spiel1->setObjectName(QStringLiteral("Spiel1"));
    Neu1 = item(Spiel1, "Neu1", QStringLiteral("&Neu"), &TForm1::Neu1Click);
    Highscoreanzeigen1 = item(Spiel1, "Highscoreanzeigen1", QStringLiteral("&Highscore anzeigen"), &TForm1::Highscoreanzeigen1Click);
    NeuesRtsel1 = item(Spiel1, "NeuesRtsel1", QStringLiteral("&Neues Rätsel"), &TForm1::NeuesRtsel1Click);
    separator(Spiel1, "N1");
    Beenden1 = item(Spiel1, "Beenden1", QStringLiteral("&Beenden"), &TForm1::Beenden1Click);

    Optionen1 = menuBar()->addMenu(QStringLiteral("&Optionen"));
    Optionen1->setObjectName(QStringLiteral("Optionen1"));
    // A checkable item turns its own check mark when chosen, which is all the sound switch does.
    Soundeffekte1 = item(Optionen1, "Soundeffekte1", QStringLiteral("Soundeffekte"), nullptr);
    Soundeffekte1->setCheckable(true);
    Soundeffekte1->setChecked(true);
    separator(Optionen1, "bungsmodus1");
    mnbc = item(Optionen1, "mnbc", QStringLiteral("Zug &zurücknehmen"), &TForm1::mnbcClick);
    mnbc->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnbc->setEnabled(false);

    Hilfe1 = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Hilfe2 = item(Hilfe1, "Hilfe2", QStringLiteral("&Hilfe"), &TForm1::Hilfe2Click);
    Hilfe2->setShortcut(QKeySequence(Qt::Key_F1));
    separator(Hilfe1, "N3");
    ber1 = item(Hilfe1, "ber1", QStringLiteral("&Programminfo"), &TForm1::ber1Click);
    ber1->setShortcut(QKeySequence(Qt::Key_F2));
}

void TForm1::start()
{
    FormCreate();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    adjustSize();
    move(screen.center() - rect().center());
    show();
    activateWindow();
}

void TForm1::FormCreate()
{
    checkscreen();
    // A highscore file that cannot be made is reported; the game still starts in full.
    try {
        inithighscore();
    } catch (const std::exception& error) {
        reportError(error);
    }
    FirstActivation = true;
    help_->setHelpFile(QStringLiteral("kgwr13.hlp"));
    services_.random->randomize();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    services_.infoBox(this);
}

void TForm1::FormPaint()
{
    const QImage& strip = Image5->picture();
    for (int n = 1; n <= 7; ++n)
        ledlabel[n]->setDigits(strip);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A close during the count-up waits for its end, so the sequence is never cut in half.
    if (game_.busy()) {
        closePending_ = true;
        event->ignore();
        return;
    }
    setPointer(PointerShape::Default);
    if (Dialogs::current().confirm(this, QStringLiteral("Programm beenden?"))) {
        help_->helpCommand(HELP_QUIT, 0);
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::Beenden1Click()
{
    close();
}

void TForm1::Neu1Click()
{
    game_.newGame();
}

void TForm1::NeuesRtsel1Click()
{
    game_.newPuzzleCommand();
}

void TForm1::mnbcClick()
{
    game_.undo();
}

void TForm1::Soundeffekte1Click()
{
    Soundeffekte1->setChecked(!Soundeffekte1->isChecked());
}

void TForm1::Highscoreanzeigen1Click()
{
    TForm5 form(this);
    form.setWindowModality(Qt::WindowModal);
    form.exec();
}

void TForm1::Hilfe2Click()
{
    help_->helpCommand(HELP_CONTENTS, 0);
}

void TForm1::ber1Click()
{
    services_.infoBox(this);
}

void TForm1::FormMouseMove()
{
    setPointer(PointerShape::Default);
}

void TForm1::Label5MouseMove(int x, int y)
{
    game_.hover(x, y);
}

void TForm1::Label5MouseUp(MouseButton button)
{
    runCommand([this, button] {
        game_.release(button);
        if (closePending_ && !game_.busy()) {
            closePending_ = false;
            close();
        }
    });
}

QWidget* TForm1::controlAt(const QPoint& globalPos) const
{
    const QPoint local = surface->mapFromGlobal(globalPos);
    if (!surface->rect().contains(local))
        return nullptr;
    QWidget* w = surface->childAt(local);
    return w ? w : surface;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QMainWindow::eventFilter(watched, event);
    if (!routes_.contains(static_cast<QWidget*>(watched)))
        return QMainWindow::eventFilter(watched, event);

    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    // The left button holds the mouse for the control it was pressed on; the other buttons and
    // plain movement go to the control under the pointer.
    const bool leftHeld = (mouse->buttons() & Qt::LeftButton) && leftPressed_;
    switch (type) {
    case QEvent::MouseMove: {
        QWidget* target = leftHeld ? leftPressed_.data() : controlAt(global);
        if (!target)
            return true;
        const Route route = routeOf(target);
        if (route == Route::Board) {
            const QPoint at = Label5->mapFromGlobal(global);
            Label5MouseMove(at.x(), at.y());
        } else if (route == Route::Form) {
            FormMouseMove();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton)
            leftPressed_ = controlAt(global);
        return true;
    case QEvent::MouseButtonRelease: {
        QWidget* target = nullptr;
        MouseButton button = MouseButton::Middle;
        if (mouse->button() == Qt::LeftButton) {
            target = leftPressed_.data();
            leftPressed_ = nullptr;
            button = MouseButton::Left;
        } else {
            target = controlAt(global);
            button = mouse->button() == Qt::RightButton ? MouseButton::Right : MouseButton::Middle;
        }
        if (target == Label5)
            Label5MouseUp(button);
        return true;
    }
    default:
        return true;
    }
}

void TForm1::runCommand(const std::function<void()>& command)
{
    // An error (a highscore file that cannot be written, say) ends the command where it
    // happened and is shown here; it must never unwind through Qt's own event handling.
    try {
        command();
    } catch (const std::exception& error) {
        reportError(error, this);
    } catch (...) {
        reportError(std::runtime_error("Unbekannter Fehler"), this);
    }
}

TDigitsPanel* TForm1::budgetDisplay(int ball) const
{
    return ball >= 1 && ball <= BallCount ? ledlabel[ball + 2] : nullptr;
}

void TForm1::setball(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    b[ball]->move(ballPosition(column, row));
    b[ball]->setPicture(bb[ball]->picture());
}

void TForm1::setpuzzle(int ball, int column, int row)
{
    if (ball < 1 || ball > BallCount)
        return;
    p[ball]->move(pinPosition(column, row));
    p[ball]->show();
}

void TForm1::showStatus(StatusPicture picture)
{
    const PictureBox* source = picture == StatusPicture::Cross ? igf : picture == StatusPicture::Tick ? igg : iggut;
    Image2->setPicture(source->picture());
}

void TForm1::showBudget(int ball, int value)
{
    if (TDigitsPanel* d = budgetDisplay(ball))
        d->setValue(value);
}

void TForm1::showLives(int value)
{
    ledlabel[2]->setValue(value);
}

void TForm1::showScore(int value)
{
    ledlabel[1]->setValue(value);
}

void TForm1::showMinus(bool visible)
{
    Label8->setVisible(visible);
}

void TForm1::repaintScoreAndBudget(int ball)
{
    ledlabel[1]->repaint();
    if (TDigitsPanel* d = budgetDisplay(ball))
        d->repaint();
}

void TForm1::repaintWindow()
{
    repaint();
}

bool TForm1::undoEnabled() const
{
    return mnbc->isEnabled();
}

void TForm1::setUndoEnabled(bool enabled)
{
    mnbc->setEnabled(enabled);
}

PointerShape TForm1::pointer() const
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return PointerShape::Default;
    switch (cursor->shape()) {
    case Qt::WaitCursor: return PointerShape::HourGlass;
    case Qt::SizeVerCursor: return PointerShape::SizeNS;
    case Qt::SizeHorCursor: return PointerShape::SizeWE;
    case Qt::SizeBDiagCursor: return PointerShape::SizeNESW;
    case Qt::SizeFDiagCursor: return PointerShape::SizeNWSE;
    default: return PointerShape::Default;
    }
}

void TForm1::setPointer(PointerShape shape)
{
    // The application-wide pointer: the default shape means no override at all.
    if (shape == PointerShape::Default) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursorFor(shape));
    else
        QGuiApplication::setOverrideCursor(cursorFor(shape));
}

void TForm1::playwave(const std::string& name)
{
    if (!Soundeffekte1->isChecked())
        return;
    services_.player->play(QString::fromStdString(name));
}

bool TForm1::confirm(const std::string& text)
{
    return Dialogs::current().confirm(this, QString::fromStdString(text));
}

void TForm1::inform(const std::string& text)
{
    Dialogs::current().information(this, QString::fromStdString(text));
}

void TForm1::pause(int ms)
{
    services_.pause(ms);
}

void TForm1::enterhighscore(int points)
{
    ::enterhighscore(points);
}
