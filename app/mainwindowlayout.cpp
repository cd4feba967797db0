// The main window's controls built from the control table.
#include "app/mainwindowlayout.h"

#include <QLabel>

#include "app/picturebox.h"
#include "controls/bevelpanel.h"
#include "controls/digitspanel.h"
#include "dialogs/appearance.h"

namespace {

// Turns the control table into live widgets in a single pass. For each entry makeControl creates
// the widget its kind asks for, and buildMainWindowControls then files it under its object name
// and hands it to the router. That name is how later entries find their parent, so a parent must
// stand before its children in the table.
QWidget* makeControl(const ControlEntry& entry, QWidget* parent)
{
    QWidget* control = nullptr;
    switch (entry.kind) {
    case ControlKind::Picture: {
        auto* box = new PictureBox(parent);
        box->setTransparent(entry.transparent);
        box->setStretch(entry.stretch);
        if (entry.picture)
            box->setPicture(embeddedPicture(QString::fromLatin1(entry.picture)));
        control = box;
        break;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(QString::fromUtf8(entry.label.text), parent);
        label->setFont(windowFont(entry.label.pixelSize, entry.label.bold, entry.label.italic));
        label->setAlignment((entry.label.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        // Keeps Qt from guessing at rich text, so a caption with angle brackets appears as
        // written.
        label->setTextFormat(Qt::PlainText);
        QPalette palette = label->palette();
        // fromRgb ignores the alpha byte, so a table colour such as 0x00ff0000 still gives opaque
        // red.
        palette.setColor(QPalette::WindowText, QColor::fromRgb(entry.label.colour));
        label->setPalette(palette);
        control = label;
        break;
    }
    case ControlKind::Display: {
        auto* display = new TDigitsPanel(parent);
        display->setLength(entry.length);
        control = display;
        break;
    }
    case ControlKind::Panel:
        control = new TPanel(parent);
        break;
    case ControlKind::Overlay:
        control = new QWidget(parent);
        break;
    }
    control->setObjectName(QString::fromLatin1(entry.name));
    // A display takes only its position from the table; the entry's width and height are not
    // applied.
    if (entry.kind == ControlKind::Display)
        control->move(entry.geometry.x, entry.geometry.y);
    else
        control->setGeometry(entry.geometry.x, entry.geometry.y, entry.geometry.width, entry.geometry.height);
    // An explicit hide survives the showing of the parent, which would otherwise show this child
    // too.
    if (!entry.visible)
        control->hide();
    return control;
}

} // namespace

// The spacing of 96.5 % offsets the wider face: 1.03 × 0.965 is about 0.994, just under the
// intended width.
QFont windowFont(int pixelSize, bool bold, bool italic)
{
    QFont font = pixelFont(QStringLiteral("MS Sans Serif"), pixelSize, bold, italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    // The free face standing in for the classic dialog font runs about 3 % wider; this keeps
    // every caption inside the box the layout gives it.
    font.setLetterSpacing(QFont::PercentageSpacing, 96.5);
    return font;
}

QHash<QString, QWidget*> buildMainWindowControls(QWidget* surface, MouseRouter& router)
{
    QHash<QString, QWidget*> byName;
    for (const ControlEntry& entry : mainWindowControls()) {
        // A parent name not yet in the hash yields nullptr, and the control would become a window
        // of its own.
        QWidget* parent = entry.parent ? byName.value(QString::fromLatin1(entry.parent)) : surface;
        QWidget* control = makeControl(entry, parent);
        byName.insert(control->objectName(), control);
        router.setRoute(control, entry.route);
    }
    return byName;
}
