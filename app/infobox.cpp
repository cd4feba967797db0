// The program-info box, built afresh at every opening.
#include "app/infobox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QShowEvent>
#include <QToolButton>

#include "common/boxlayout.h"
#include "controls/devicepicture.h"
#include "dialogs/appearance.h"
#include "dialogs/windowsize.h"
#include "translations/language.h"

namespace {

QRect rectOf(const ControlRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

void fillBlack(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowFrame(*this, WindowFrame::CaptionOnly);
    setWindowTitle(QCoreApplication::translate("TForm2", infobox::caption));
    setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11));
    fillBlack(this);
    setFixedSize(infobox::clientWidth, infobox::clientHeight);
    keepWindowSize(*this);

    auto* image = new PictureLabel(this);
    Image1 = image;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rectOf(infobox::Image1));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A missing picture leaves the black background, nothing else.
    // The picture carries the game's name in its lettering.
    Image1->setAccessibleName(QStringLiteral("Kugelwirr"));
    if (image->setEmbeddedPicture(pictureForLanguage(QStringLiteral("info.bmp"))))
        Image1->resize(Image1->pixmap().size());

    // Opaque on purpose: its black rectangle covers the corner of the picture behind the text.
    Label1 = new QLabel(QString::fromLatin1(infobox::version), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11, true));
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::white);
    labelPalette.setColor(QPalette::Window, Qt::black);
    Label1->setPalette(labelPalette);
    Label1->setAutoFillBackground(true);
    Label1->setMargin(0);
    Label1->move(infobox::Label1.x, infobox::Label1.y);
    Label1->adjustSize();
    Label1->raise();

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setGeometry(rectOf(infobox::Panel1));
    fillBlack(Panel1);

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("OK"));
    SpeedButton1->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 24, true));
    SpeedButton1->setGeometry(rectOf(infobox::SpeedButton1));
    // A speed button never takes the keyboard focus: only a click closes the box.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setAutoRaise(true);
    // Flat: black with green text; a raised edge appears while the pointer is over it, a sunken
    // one while it is held down.
    SpeedButton1->setStyleSheet(QStringLiteral(
        "QToolButton { color: #00FF00; background-color: black; border: 1px solid black; }"
        "QToolButton:hover { border-style: solid; border-color: #FFFFFF #808080 #808080 #FFFFFF; }"
        "QToolButton:pressed { border-style: solid; border-color: #808080 #FFFFFF #FFFFFF #808080; }"));
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);

    centreOnScreen(*this);
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void TForm2::SpeedButton1Click()
{
    close();
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
