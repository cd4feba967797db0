// The main window without a mouse: the keyboard's frame on the board and what a screen reader is
// told about every control a player needs, in the shell's words.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

#include "app/accessibility.h"
#include "app/boardcursor.h"
#include "app/mainwindow.h"
#include "app/picturebox.h"
#include "controls/digitspanel.h"

void TForm1::buildKeyboardPlay()
{
    boardCursor_ = new BoardCursor(
        Label5, this,
        {.hoverHollow = [this](Hollow hollow) { game_.hoverHollow(hollow.column, hollow.row); },
         .release = [this](MouseButton button) { Label5MouseUp(button); },
         // The shell's rule, and the boxes and menus Qt opens beside the shell's: the event loop's
         // error report, an open menu.
         .keysAllowed =
             [this] {
                 return shell_->boardKeysAllowed() && !QApplication::activeModalWidget() &&
                        !QApplication::activePopupWidget();
             },
         .pointedHollow = [this]() -> std::optional<Hollow> {
             // The hover fields alone don't tell whether the pointer is there, so they count only
             // while it is over the board's label.
             if (!Label5->underMouse())
                 return std::nullopt;
             return Hollow{game_.state().HoverColumn, game_.state().HoverRow};
         },
         .changed = {}});
    // The axis first: a screen reader that reads the newly focused hollow then finds it in place.
    connect(boardCursor_, &BoardCursor::changed, this, [this] {
        const std::optional<Hollow> gone = boardCursor_->lastChange().leftBehind;
        if (gone)
            accessibility::announceAxisGone(Label5, *gone);
        // With no hollow left behind, the test for gone short-circuits and the axis is announced.
        // If the cursor left (3,2) and now shows on (4,2), both the loss and the new axis are
        // told; if it still shows on (3,2), only the loss is.
        if (!gone || !boardCursor_->shown() || !(*gone == boardCursor_->hollow()))
            accessibility::announceAxis(Label5);
        accessibility::announceFocus(Label5);
    });
}

void TForm1::describeControls()
{
    using accessibility::describe;
    using accessibility::toQString;
    using accessibility::words;

    accessibility::describeBoard(
        Label5,
        {.name = toQString(words().boardName()),
         .hollowName = [this](Hollow hollow) { return toQString(words().hollowName(game_.state(), hollow)); },
         .focused = [this]() -> std::optional<Hollow> {
             // A hidden frame means no focused hollow, even though the cursor object still exists.
             if (!boardCursor_->shown())
                 return std::nullopt;
             return boardCursor_->hollow();
         },
         .focusedAxis =
             [this] {
                 const std::optional<CellAxis> axis = boardCursor_->axisShown();
                 return axis ? accessibility::axisName(*axis) : QString();
             },
         .hollowRect = &BoardCursor::frameRect});

    // The sign comes from Label8, not from the display's value. isHidden looks at the label's own
    // flag, so a window not yet shown does not change the answer.
    describe(ledlabel[1], {.name = [] { return toQString(words().scoreName()); },
                           .number = [this] { return ReaderWords::signedScore(ledlabel[1]->Value(), !Label8->isHidden()); }});
    describe(ledlabel[2], {.name = [] { return toQString(words().livesName()); }, .number = [this] { return ledlabel[2]->Value(); }});
    for (int ball = 1; ball <= BallCount; ++ball) {
        TDigitsPanel* display = budgetDisplay(ball);
        describe(display, {.name = [ball] { return toQString(words().budgetName(ball)); },
                           .number = [display] { return display->Value(); }});
        describe(bb[ball], {.role = QAccessible::Graphic, .name = [ball] { return toQString(words().ballName(ball)); }});
        describe(b[ball], {.role = QAccessible::Graphic,
                           .name = [this, ball] { return toQString(words().ballPictureName(game_.state(), ball)); }});
        describe(p[ball], {.role = QAccessible::Graphic,
                           .name = [this, ball] { return toQString(words().pinName(game_.state(), ball)); }});
    }

    const auto status = [this] { return statusText_; };
    describe(Image2, {.role = QAccessible::StatusBar, .name = [] { return toQString(words().statusName()); },
                      .value = status, .description = status});
    const auto targets = [this] { return toQString(words().previewText(game_.state())); };
    describe(Image3, {.role = QAccessible::Graphic, .name = [] { return toQString(words().previewName()); },
                      .value = targets, .description = targets});

    // The pictures that only show: named by what they show.
    const auto named = [](QWidget* control, const QString& text) {
        // Unlike the lambdas above, this one keeps a copy of a text fetched once, so it suits only
        // names that don't depend on the game.
        describe(control, {.role = QAccessible::Graphic, .name = [text] { return text; }});
    };
    named(Image1, toQString(words().boardPictureName()));
    named(Image8, QStringLiteral("Kugelwirr"));
    named(Image4, toQString(words().mouseName()));
    for (int i = 0; i < 8; ++i)
        named(arrows[i], toQString(words().legendArrowName(i)));
}
