// The main window's accessible interfaces and the events that announce its changes.
#include "app/accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <utility>

#include "translations/language.h"

namespace accessibility {

namespace {

// The texts of every described control, looked up when Qt asks for the control's interface.
QHash<const QObject*, Texts>& described()
{
    // Created on first use and shared by describe() and the factory. The keys serve only as
    // addresses; takeOver() arranges that an entry goes when its control is destroyed.
    static QHash<const QObject*, Texts> table;
    return table;
}

QHash<const QObject*, BoardTexts>& boards()
{
    static QHash<const QObject*, BoardTexts> table;
    return table;
}

// Answers from its own copy of the texts. The callbacks run anew at each question, so a reader
// hears the present state without anything being stored here.
class DescribedControl : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    DescribedControl(QWidget* widget, const Texts& texts) : QAccessibleWidget(widget, texts.role), texts_(texts) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // A missing name or description falls back to what Qt reads from the widget itself.
            if (texts_.name)
                return texts_.name();
            break;
        case QAccessible::Value:
            // A text value goes before the number, and with neither the answer is empty; unlike
            // the name, the value has no fallback to the widget.
            if (texts_.value)
                return texts_.value();
            if (texts_.number)
                return QString::number(texts_.number());
            return {};
        case QAccessible::Description:
            if (texts_.description)
                return texts_.description();
            break;
        default:
            break;
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is offered only for controls with a number. announceValue() relies
        // on this to choose between its two kinds of event.
        if (type == QAccessible::ValueInterface && texts_.number)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // A counter is read, never set.
    QVariant currentValue() const override { return texts_.number ? texts_.number() : 0; }
    void setCurrentValue(const QVariant&) override {}
    // An invalid QVariant tells the reader that the counter has no bounds.
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return 1; }

private:
    Texts texts_;
};

class BoardControl;

// One hollow of the board: its place, what lies in it and whose target it is; its axis only while
// it is the focused hollow and the hint is shown.
class HollowControl : public QAccessibleInterface {
public:
    HollowControl(BoardControl* board, Hollow hollow) : board_(board), hollow_(hollow) {}

    bool isValid() const override;
    // A hollow has no QObject of its own, so events about it must be built from its interface, and
    // its validity and window come from the board.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    BoardControl* board_;
    Hollow hollow_;
};

class BoardControl : public QAccessibleWidget {
public:
    // Creates all hollows at once and hands them to Qt's registry, keeping only their ids. Each
    // hollow points back to this object.
    BoardControl(QWidget* widget, const BoardTexts& texts) : QAccessibleWidget(widget, QAccessible::List), texts_(texts)
    {
        for (int row = 0; row < BoardSize; ++row)
            for (int column = 0; column < BoardSize; ++column) {
                auto* hollow = new HollowControl(this, {column, row});
                ids_[index({column, row})] = QAccessible::registerAccessibleInterface(hollow);
            }
    }
    ~BoardControl() override
    {
        // The registry owns the hollows, and deleting by id frees them. They must go with the
        // board, as their pointer to it would dangle otherwise.
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Numbers hollows row by row. With a BoardSize of 5, column 2 in row 3 is 3 * 5 + 2 = 17;
    // childAt() goes back with 17 % 5 = 2 and 17 / 5 = 3.
    static int index(Hollow h) { return h.row * BoardSize + h.column; }

    const BoardTexts& texts() const { return texts_; }
    bool hasFocus() const { return widget()->hasFocus(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return texts_.name;
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return BoardSize * BoardSize; }
    QAccessibleInterface* child(int i) const override
    {
        return i >= 0 && i < BoardSize * BoardSize ? QAccessible::accessibleInterface(ids_[i]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < BoardSize * BoardSize; ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt asks in screen coordinates, while hollowRect answers in those of the board control.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < BoardSize * BoardSize; ++i)
            if (texts_.hollowRect({i % BoardSize, i / BoardSize}).contains(local))
                return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const std::optional<Hollow> focused = texts_.focused();
        // Needs both a visible frame and the keyboard focus on the board; otherwise no child
        // counts as focused.
        return focused && hasFocus() ? child(index(*focused)) : nullptr;
    }

private:
    BoardTexts texts_;
    std::array<QAccessible::Id, BoardSize * BoardSize> ids_{};
};

bool HollowControl::isValid() const
{
    return board_->isValid();
}

QWindow* HollowControl::window() const
{
    return board_->window();
}

QAccessibleInterface* HollowControl::parent() const
{
    return board_;
}

QString HollowControl::text(QAccessible::Text t) const
{
    const BoardTexts& texts = board_->texts();
    switch (t) {
    case QAccessible::Name:
        return texts.hollowName(hollow_);
    case QAccessible::Description:
        // An empty optional never equals a hollow, so without a frame no hollow describes an axis.
        if (texts.focused() == std::optional<Hollow>(hollow_))
            return texts.focusedAxis();
        return {};
    default:
        return {};
    }
}

QRect HollowControl::rect() const
{
    const QRect local = board_->texts().hollowRect(hollow_);
    const QWidget* board = static_cast<QWidget*>(board_->object());
    // Only the corner is mapped to the screen; the size is the same in both coordinate systems.
    return QRect(board->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State HollowControl::state() const
{
    QAccessible::State s;
    s.focusable = true;
    s.selectable = true;
    // The framed hollow stays selected when the board loses the keyboard focus, but is reported as
    // focused only while the board has it.
    const bool focused = board_->texts().focused() == std::optional<Hollow>(hollow_);
    s.focused = focused && board_->hasFocus();
    s.selected = focused;
    return s;
}

// Ignores the class name Qt passes and goes by the object's address alone. Null leaves the object
// to Qt's other factories, so undescribed widgets keep their usual interface.
QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto it = described().constFind(object); it != described().constEnd())
        return new DescribedControl(widget, *it);
    if (auto it = boards().constFind(object); it != boards().constEnd())
        return new BoardControl(widget, *it);
    return nullptr;
}

// Hooks the factory in once, and makes sure a control whose interface Qt already made before it
// was described (a screen reader asks as soon as a window appears) gets the described one.
template <typename Interface>
void takeOver(QWidget* control)
{
    // This static exists once for each Interface type, so the installation can run for both; Qt
    // skips a factory it already has.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
    // Without this, a new widget at the same address would inherit the texts of the destroyed one.
    // The pointer is only used as a key here, never followed.
    QObject::connect(control, &QObject::destroyed, [control] {
        described().remove(control);
        boards().remove(control);
    });
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(control);
    // An interface of another type was made before the description existed. Deleting it empties
    // Qt's cache, and the next query reaches the factory, which now finds the entry.
    if (existing && !dynamic_cast<Interface*>(existing)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
        QAccessible::queryAccessibleInterface(control);
    }
}

EventSink& sink()
{
    // Starts out with Qt's own function, so announcements work without any call to setEventSink().
    static EventSink current = &QAccessible::updateAccessibility;
    return current;
}

void send(QAccessibleEvent& event)
{
    sink()(&event);
}

BoardControl* boardControl(QWidget* board)
{
    // Null for a board that was never described, which the announcing functions treat as nothing
    // to tell.
    return dynamic_cast<BoardControl*>(QAccessible::queryAccessibleInterface(board));
}

} // namespace

EventSink setEventSink(EventSink replacement)
{
    return std::exchange(sink(), replacement);
}

void describe(QWidget* control, Texts texts)
{
    // The entry must be in the table before takeOver() runs, because that may call the factory
    // straight away.
    described().insert(control, std::move(texts));
    takeOver<DescribedControl>(control);
}

void describeBoard(QWidget* board, BoardTexts texts)
{
    boards().insert(board, std::move(texts));
    takeOver<BoardControl>(board);
}

void announceValue(QWidget* control)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface)
        return;
    // Only numbers travel as value changes to the desktop's screen readers; a text value is
    // announced as a change of the description, which carries the same text.
    if (QAccessibleValueInterface* number = iface->valueInterface()) {
        // The event lives on the stack, so a sink may use the pointer only during the call.
        QAccessibleValueChangeEvent event(control, number->currentValue());
        send(event);
    } else {
        QAccessibleEvent event(control, QAccessible::DescriptionChanged);
        send(event);
    }
}

QAccessibleInterface* hollowInterface(QWidget* board, Hollow hollow)
{
    BoardControl* control = boardControl(board);
    return control ? control->child(BoardControl::index(hollow)) : nullptr;
}

void announceFocus(QWidget* board)
{
    // A frame that moves while another control has the keyboard must not pull the reader's focus
    // to the board.
    if (!board->hasFocus())
        return;
    BoardControl* control = boardControl(board);
    if (!control)
        return;
    QAccessibleInterface* focused = control->focusChild();
    // Without a frame the event names the board itself, so the reader does not stay on the hollow
    // that was left.
    QAccessibleEvent event(focused ? focused : control, QAccessible::Focus);
    send(event);
}

void announceHollow(QWidget* board, Hollow hollow)
{
    if (QAccessibleInterface* iface = hollowInterface(board, hollow)) {
        // What lies in a hollow is part of its name, so a ball coming or going is a change of
        // name.
        QAccessibleEvent event(iface, QAccessible::NameChanged);
        send(event);
    }
}

void announceAxis(QWidget* board)
{
    BoardControl* control = boardControl(board);
    if (!control)
        return;
    // Speaks only for the hollow under the frame; the one left behind needs announceAxisGone().
    if (const std::optional<Hollow> focused = control->texts().focused()) {
        QAccessibleEvent event(control->child(BoardControl::index(*focused)), QAccessible::DescriptionChanged);
        send(event);
    }
}

const ReaderWords& words()
{
    static const ReaderWords table(&translatedUtf8);
    return table;
}

QString toQString(const std::string& text)
{
    return QString::fromStdString(text);
}

void announceAxisGone(QWidget* board, Hollow hollow)
{
    if (QAccessibleInterface* iface = hollowInterface(board, hollow)) {
        // Same event as for a new axis. When the reader asks again, text() answers with an empty
        // description, provided the frame or its hint is already gone by now.
        QAccessibleEvent event(iface, QAccessible::DescriptionChanged);
        send(event);
    }
}

QString axisName(CellAxis axis)
{
    return toQString(words().axisName(axis));
}

QString ballName(int ball)
{
    return toQString(words().ballName(ball));
}

QString ballGenitive(int ball)
{
    return toQString(words().ballGenitive(ball));
}

} // namespace accessibility
