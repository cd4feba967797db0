// What a screen reader learns about the main window: names, values and descriptions worked out
// when asked, the board as one control with a child for every hollow, and the events that tell
// the reader what changed.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

#include "engine/axis.h"
#include "shell/readerwords.h"

class QWidget;

namespace accessibility {

struct Texts {
    QAccessible::Role role = QAccessible::StaticText;
    std::function<QString()> name = {};
    std::function<QString()> value = {};       // none when not given
    std::function<QString()> description = {}; // none when not given
    std::function<int()> number = {};     // a numeric value, for counters
};

// `control` answers a screen reader with these texts from now on.
void describe(QWidget* control, Texts texts);

struct BoardTexts {
    QString name;
    std::function<QString(Hollow)> hollowName;
    // The hollow the keyboard's frame stands on, if it is shown.
    std::function<std::optional<Hollow>()> focused;
    // The axis of the focused hollow while its hint is shown; empty otherwise. No other hollow
    // ever tells its axis.
    std::function<QString()> focusedAxis;
    std::function<QRect(Hollow)> hollowRect; // in the board control's coordinates
};

// The board control with one child per hollow, row by row from the top left.
void describeBoard(QWidget* board, BoardTexts texts);

// Where the announcements go: Qt's accessibility, which passes them to the desktop's screen
// reader while one listens. Tests put their own listener here and get the previous one back.
using EventSink = void (*)(QAccessibleEvent* event);
EventSink setEventSink(EventSink sink);

// Tell the screen reader that a control's value changed; `value` is what it now reads.
void announceValue(QWidget* control);
// The frame moved to another hollow, appeared or went.
void announceFocus(QWidget* board);
// What a hollow says changed (a ball came or went) or its axis came or went.
void announceHollow(QWidget* board, Hollow hollow);
void announceAxis(QWidget* board);
// The hollow the frame left, or whose hint was wiped, no longer tells its axis: a reader that
// keeps what it heard must forget it.
void announceAxisGone(QWidget* board, Hollow hollow);

// The child interface of hollow (column, row) of a described board, for tests and events.
QAccessibleInterface* hollowInterface(QWidget* board, Hollow hollow);

// The shell's words for the screen reader, in the language of Qt's catalogue.
const ReaderWords& words();
QString toQString(const std::string& text);

// The German words of the help page for an axis, and the balls by their colour.
QString axisName(CellAxis axis);
QString ballName(int ball);         // "blaue Kugel"
QString ballGenitive(int ball);     // "der blauen Kugel"

} // namespace accessibility
