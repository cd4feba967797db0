// The main window without a mouse: the keyboard's frame on the board and what a screen reader is
// told about every control a player needs.
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

#include "app/accessibility.h"
#include "app/boardcursor.h"
#include "app/mainwindow.h"
#include "app/picturebox.h"
#include "controls/digitspanel.h"

namespace {

QString place(Hollow hollow)
{
    return QCoreApplication::translate("Accessibility", "Spalte %1, Zeile %2").arg(hollow.column + 1).arg(hollow.row + 1);
}

} // namespace

void TForm1::buildKeyboardPlay()
{
    boardCursor_ = new BoardCursor(
        Label5, this,
        {.hoverHollow = [this](int column, int row) { game_.hoverHollow(column, row); },
         .release = [this](MouseButton button) { Label5MouseUp(button); },
         .keysAllowed =
             [this] {
                 return !game_.busy() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
             },
         .pointedHollow = [this]() -> std::optional<Hollow> {
             if (!Label5->underMouse())
                 return std::nullopt;
             return Hollow{game_.state().HoverColumn, game_.state().HoverRow};
         }});
    // The axis first: a screen reader that reads the newly focused hollow then finds it in place.
    connect(boardCursor_, &BoardCursor::changed, this, [this] {
        accessibility::announceAxis(Label5);
        accessibility::announceFocus(Label5);
    });
}

void TForm1::describeControls()
{
    using accessibility::ballGenitive;
    using accessibility::ballName;
    using accessibility::describe;

    accessibility::describeBoard(
        Label5,
        {.name = QCoreApplication::translate("Accessibility", "Spielbrett"),
         .hollowName =
             [this](Hollow hollow) {
                 const GameState& s = game_.state();
                 const int ball = s.BallGrid[hollow.column][hollow.row];
                 const int target = s.TargetGrid[hollow.column][hollow.row];
                 QString text = place(hollow) + QStringLiteral(", ") + (ball ? ballName(ball) : QCoreApplication::translate("Accessibility", "leer"));
                 if (target)
                     text += QCoreApplication::translate("Accessibility", ", Ziel %1").arg(ballGenitive(target));
                 return text;
             },
         .focused = [this]() -> std::optional<Hollow> {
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

    describe(ledlabel[1], {.name = [] { return QCoreApplication::translate("Accessibility", "Punkte"); },
                           .number = [this] { return Label8->isHidden() ? ledlabel[1]->Value() : -ledlabel[1]->Value(); }});
    describe(ledlabel[2], {.name = [] { return QCoreApplication::translate("Accessibility", "Leben"); }, .number = [this] { return ledlabel[2]->Value(); }});
    for (int ball = 1; ball <= BallCount; ++ball) {
        TDigitsPanel* display = budgetDisplay(ball);
        describe(display, {.name = [ball] { return QCoreApplication::translate("Accessibility", "Züge %1").arg(ballGenitive(ball)); },
                           .number = [display] { return display->Value(); }});
        describe(bb[ball], {.role = QAccessible::Graphic, .name = [ball] { return ballName(ball); }});
        describe(b[ball], {.role = QAccessible::Graphic, .name = [this, ball] {
                               const std::optional<Hollow> at = game_.state().BallGrid.find(ball);
                               return at ? ballName(ball) + QStringLiteral(", ") + place(*at) : QString();
                           }});
        describe(p[ball], {.role = QAccessible::Graphic, .name = [this, ball] {
                               const std::optional<Hollow> at = game_.state().TargetGrid.find(ball);
                               return at ? QCoreApplication::translate("Accessibility", "Ziel %1: %2").arg(ballGenitive(ball), place(*at))
                                         : QString();
                           }});
    }

    const auto status = [this] { return statusText_; };
    describe(Image2, {.role = QAccessible::StatusBar, .name = [] { return QCoreApplication::translate("Accessibility", "Status"); },
                      .value = status, .description = status});
    const auto targets = [this] {
        QStringList parts;
        for (int ball = 1; ball <= BallCount; ++ball)
            if (const std::optional<Hollow> at = game_.state().TargetGrid.find(ball))
                parts << ballName(ball) + QStringLiteral(": ") + place(*at);
        return parts.isEmpty() ? QCoreApplication::translate("Accessibility", "keine") : parts.join(QStringLiteral("; "));
    };
    describe(Image3, {.role = QAccessible::Graphic, .name = [] { return QCoreApplication::translate("Accessibility", "Aufgabe"); },
                      .value = targets, .description = targets});

    // The pictures that only show: named by what they show.
    const auto named = [](QWidget* control, const QString& text) {
        describe(control, {.role = QAccessible::Graphic, .name = [text] { return text; }});
    };
    named(Image1, QCoreApplication::translate("Accessibility", "Holzbrett mit 25 Mulden"));
    named(Image8, QStringLiteral("Kugelwirr"));
    named(Image4, QCoreApplication::translate("Accessibility", "Maus"));
    const char* const directions[8] = {
        QT_TRANSLATE_NOOP("Accessibility", "nach oben"),  QT_TRANSLATE_NOOP("Accessibility", "nach links unten"),
        QT_TRANSLATE_NOOP("Accessibility", "nach links"), QT_TRANSLATE_NOOP("Accessibility", "nach links oben"),
        QT_TRANSLATE_NOOP("Accessibility", "nach unten"), QT_TRANSLATE_NOOP("Accessibility", "nach rechts unten"),
        QT_TRANSLATE_NOOP("Accessibility", "nach rechts"), QT_TRANSLATE_NOOP("Accessibility", "nach rechts oben")};
    for (int i = 0; i < 8; ++i)
        named(arrows[i], (i < 4 ? QCoreApplication::translate("Accessibility", "Linke Taste: %1") : QCoreApplication::translate("Accessibility", "Rechte Taste: %1"))
                             .arg(QCoreApplication::translate("Accessibility", directions[i])));
}
