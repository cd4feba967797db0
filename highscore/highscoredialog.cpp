// The dialog that shows the five best results over the highscore picture.
#include "highscore/highscoredialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>
#include <string>

#include "common/boxlayout.h"
#include "controls/devicepicture.h"
#include "dialogs/appearance.h"
#include "dialogs/windowsize.h"
#include "translations/language.h"
#include "dialogs/errorreport.h"
#include "highscore/fileerror.h"
#include "highscore/highscorefile.h"
#include "shell/readerwords.h"

namespace {

using highscorebox::clientSize;
using highscorebox::textHeight;
// The name column, and the points column that ends at x = 320 whatever the number's length.
constexpr int nameLeft = highscorebox::nameLabel(0).x;
constexpr int nameWidth = highscorebox::nameLabel(0).width;
constexpr int pointsLeft = highscorebox::pointsLabel(0).x;
constexpr int pointsWidth = highscorebox::pointsLabel(0).width;
constexpr int pointsRight = pointsLeft + pointsWidth;

void writeInBlack(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    widget->setPalette(palette);
}

// A fixed, transparent label of plain text: a name wider than the label is cut at its edge.
QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text, const ControlRect& place,
                  Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setFont(pixelFont(QStringLiteral("Arial"), 13, true));
    writeInBlack(label);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(false);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setGeometry(place.x, place.y, place.width, place.height);
    label->setFixedSize(place.width, place.height);
    return label;
}

} // namespace

TForm5::TForm5(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Highscore"));
    setWindowFrame(*this, WindowFrame::CaptionOnly);
    setFixedSize(clientSize, clientSize);
    keepWindowSize(*this);

    auto* image = new PictureLabel(this);
    Image1 = image;
    Image1->setObjectName(QStringLiteral("Image1"));
    if (image->setEmbeddedPicture(pictureForLanguage(QStringLiteral("highscore.bmp")))) {
        Image1->setGeometry(0, 0, Image1->pixmap().width(), Image1->pixmap().height());
    } else {
        Image1->setGeometry(0, 0, clientSize, clientSize);
    }

    // The picture carries the table's heading.
    const ReaderWords words(&translatedUtf8);
    Image1->setAccessibleName(QString::fromStdString(words.highscoreHeading()));
    static const char* const rankNames[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    static const char* const nameNames[] = {"n1", "n2", "n3", "n4", "n5"};
    static const char* const pointNames[] = {"p1", "p2", "p3", "p4", "p5"};
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        rankLabels[row] = makeLabel(this, rankNames[row], QString::number(row + 1) + QLatin1Char('.'),
                                    highscorebox::placeLabel(row), Qt::AlignLeft);
        nameLabels[row] = makeLabel(this, nameNames[row], QStringLiteral("leer"), highscorebox::nameLabel(row), Qt::AlignLeft);
        pointLabels[row] =
            makeLabel(this, pointNames[row], QStringLiteral("0"), highscorebox::pointsLabel(row), Qt::AlignRight);
        // Read row by row as "Platz 1", the name, "0 Punkte".
        rankLabels[row]->setAccessibleName(QString::fromStdString(words.highscorePlace(row + 1)));
        pointLabels[row]->setAccessibleName(QString::fromStdString(words.highscorePoints("0")));
    }

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QCoreApplication::translate("TForm5", highscorebox::closeCaption));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Flat: the border shows only while the pointer rests on it.
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 13, true));
    writeInBlack(SpeedButton1);
    SpeedButton1->setGeometry(highscorebox::SpeedButton1.x, highscorebox::SpeedButton1.y,
                              highscorebox::SpeedButton1.width, highscorebox::SpeedButton1.height);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm5::SpeedButton1Click);

    centreOnScreen(*this);
    FormCreate();
}

void TForm5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void TForm5::FormCreate()
{
    HighscoreTable& table = highscoreTable();
    try {
        readHighscoreTable(table);
    } catch (const FileError& error) {
        // The dialog opens all the same, with the texts of its design.
        reportError(dialogs_, QApplication::activeWindow(), error);
        return;
    }
    const ReaderWords words(&translatedUtf8);
    for (int row = 0; row < HighscoreTable::rowCount; ++row) {
        nameLabels[row]->setText(entryName(table.rows[row]));
        pointLabels[row]->setText(QString::number(table.rows[row].points));
        pointLabels[row]->setAccessibleName(QString::fromStdString(words.highscorePoints(std::to_string(table.rows[row].points))));
        fitPoints(row);
    }
}

void TForm5::fitPoints(int row)
{
    // A number wider than its column (only a crafted file holds one: ten digits and a sign) grows
    // to the left, still ending at the column's edge, and the name beside it ends that much
    // earlier: a name may be cut, a number never.
    QLabel* points = pointLabels[row];
    const int needed = std::max(pointsWidth, points->fontMetrics().horizontalAdvance(points->text()) + 1);
    const int left = pointsRight - needed;
    points->setFixedSize(needed, textHeight);
    points->move(left, points->y());
    const int gap = pointsLeft - (nameLeft + nameWidth);
    nameLabels[row]->setFixedSize(std::min(nameWidth, left - gap - nameLeft), textHeight);
}

void TForm5::SpeedButton1Click()
{
    accept();
}

void TForm5::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
