// Tests of the highscore dialog: its labels from the file, its read errors, its layout and its keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "highscore/highscoredialog.h"
#include "highscore/highscorefile.h"
#include "highscorefixture.h"
#include "support/screenscale.h"
#include "support/scripteddialogs.h"

namespace {

QStringList labelTexts(const TForm5& form, const char* prefix)
{
    QStringList texts;
    for (int row = 1; row <= 5; ++row) {
        const auto* label = form.findChild<QLabel*>(QLatin1String(prefix) + QString::number(row));
        texts << (label ? label->text() : QStringLiteral("(fehlt)"));
    }
    return texts;
}

const QStringList designNames = {"leer", "leer", "leer", "leer", "leer"};
const QStringList designPoints = {"0", "0", "0", "0", "0"};

} // namespace

// Catches names or points shown in the wrong row, decoded in the wrong code page or without their sign.
TEST_F(HighscoreFolder, DialogShowsTheRowsOfTheFile)
{
    writeFile(records({{"J\xf6rg \x80", 2147483647}, {"", 40}, {"<b>fett</b>", 7}, {"Dora", 0}, {"Emil", -42}}));
    ScriptedDialogs dialogs;
    TForm5 form(dialogs);

    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(labelTexts(form, "n"), (QStringList{QStringLiteral("Jörg €"), "", "<b>fett</b>", "Dora", "Emil"}));
    EXPECT_EQ(labelTexts(form, "p"), (QStringList{"2147483647", "40", "7", "0", "-42"}));
    // A name is shown as it is, never as markup.
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("n3"))->textFormat(), Qt::PlainText);
}

// Catches rows beyond a short file shown as design texts instead of what the table held.
TEST_F(HighscoreFolder, DialogShowsHeldRowsBeyondAShortFile)
{
    setRow(highscoreTable(), 3, "Dora", 20);
    setRow(highscoreTable(), 4, "Emil", 10);
    writeFile(records({{"Anna", 100}, {"Bert", 50}, {"Cleo", 30}}));
    ScriptedDialogs dialogs;
    TForm5 form(dialogs);

    EXPECT_EQ(labelTexts(form, "n"), (QStringList{"Anna", "Bert", "Cleo", "Dora", "Emil"}));
    EXPECT_EQ(labelTexts(form, "p"), (QStringList{"100", "50", "30", "20", "10"}));
}

// Catches a read error that is not reported, reported with the wrong text, stops the dialog, or
// lets the rows read before it reach the labels.
TEST_F(HighscoreFolder, DialogReportsAReadErrorAndKeepsItsDesignTexts)
{
    const struct {
        const char* what;
        QByteArray content; // written as the file unless null
        bool directory;
        QString report;
    } cases[] = {
        {"missing", QByteArray(), false, QStringLiteral("error: Datei nicht gefunden")},
        {"600 bytes", records({{"Anna", 100}, {"Bert", 50}}) + QByteArray(80, 'x'), false,
         QStringLiteral("error: Versuch hinter dem Dateiende zu lesen")},
        {"empty", QByteArray(""), false, QStringLiteral("error: Versuch hinter dem Dateiende zu lesen")},
        {"directory", QByteArray(), true, QStringLiteral("error: Dateizugriff verweigert")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(QString::fromLatin1(highscoreFileName));
        QDir().rmdir(QString::fromLatin1(highscoreFileName));
        if (c.directory)
            ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(highscoreFileName)));
        else if (!c.content.isNull())
            writeFile(c.content);

        ScriptedDialogs dialogs;
        TForm5 form(dialogs);
        // The report comes while the dialog is created, before it is shown.
        EXPECT_EQ(dialogs.shown, QStringList{c.report});
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(labelTexts(form, "n"), designNames);
        EXPECT_EQ(labelTexts(form, "p"), designPoints);
    }
}

// Catches controls placed, sized, aligned or lettered differently from the dialog's design.
TEST_F(HighscoreFolder, DialogLayout)
{
    writeFile(records({{"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}}));
    ScriptedDialogs dialogs;
    TForm5 form(dialogs);
    form.show();
    QApplication::processEvents();

    EXPECT_EQ(form.objectName(), QStringLiteral("Form5"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Highscore"));
    EXPECT_EQ(form.size(), QSize(449, 449));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    // The whole window, frame and caption included, centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPoint offset = form.frameGeometry().center() - screen->geometry().center();
        EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
    }

    const struct {
        const char* name;
        QRect geometry;
        QString text;
        Qt::Alignment horizontal;
    } labels[] = {
        {"Label1", {128, 280, 12, 13}, "1.", Qt::AlignLeft}, {"Label5", {128, 400, 12, 13}, "5.", Qt::AlignLeft},
        {"n1", {152, 280, 89, 13}, "leer", Qt::AlignLeft},   {"n2", {152, 310, 89, 13}, "leer", Qt::AlignLeft},
        {"n3", {152, 340, 89, 13}, "leer", Qt::AlignLeft},   {"n4", {152, 370, 89, 13}, "leer", Qt::AlignLeft},
        {"n5", {152, 400, 89, 13}, "leer", Qt::AlignLeft},   {"p1", {248, 280, 72, 13}, "0", Qt::AlignRight},
        {"p3", {248, 340, 72, 13}, "0", Qt::AlignRight},     {"p5", {248, 400, 72, 13}, "0", Qt::AlignRight},
        {"Label3", {128, 340, 12, 13}, "3.", Qt::AlignLeft},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.name);
        const auto* label = form.findChild<QLabel*>(QLatin1String(l.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), l.geometry);
        EXPECT_EQ(label->text(), l.text);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, l.horizontal);
        EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(label->font().pixelSize(), 13);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        EXPECT_FALSE(label->autoFillBackground());
    }

    const auto* button = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(358, 416, 81, 25));
    EXPECT_EQ(button->text(), QStringLiteral("Schließen"));
    EXPECT_TRUE(button->autoRaise());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(button->font().pixelSize(), 13);
    EXPECT_TRUE(button->font().bold());

    const auto* picture = form.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pos(), QPoint(0, 0));
    if (QFile::exists(QStringLiteral(":/pictures/highscore.bmp")))
        EXPECT_EQ(picture->pixmap().size(), QSize(449, 449));
    else
        EXPECT_TRUE(picture->pixmap().isNull());
}

// Catches a label that grows with a long name instead of cutting it at its edge, and a points
// label that cuts the sign or a digit of a number the file can hold.
TEST_F(HighscoreFolder, DialogLabelsKeepTheirSize)
{
    const QByteArray wide(255, 'W');
    const std::int32_t values[] = {-2147483647 - 1, 2147483647, -999999999, -5, 0};
    writeFile(records({{wide, values[0]}, {wide, values[1]}, {wide, values[2]}, {wide, values[3]}, {"leer", values[4]}}));
    ScriptedDialogs dialogs;
    TForm5 form(dialogs);
    form.show();
    QApplication::processEvents();

    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(values[row]);
        const auto* name = form.findChild<QLabel*>(QStringLiteral("n%1").arg(row + 1));
        const auto* points = form.findChild<QLabel*>(QStringLiteral("p%1").arg(row + 1));
        const int top = 280 + 30 * row;
        EXPECT_EQ(points->text(), QString::number(values[row]));
        // The whole number within its label, which ends at x = 320 and is at least the column's width.
        EXPECT_LE(points->fontMetrics().boundingRect(points->text()).width(), points->width());
        EXPECT_LE(points->fontMetrics().horizontalAdvance(points->text()), points->width());
        EXPECT_GE(points->width(), 72);
        EXPECT_EQ(points->geometry().right() + 1, 320);
        EXPECT_EQ(points->y(), top);
        EXPECT_EQ(points->height(), 13);
        // The name stays cut at its label's edge, which ends before the number begins.
        EXPECT_EQ(name->geometry().topLeft(), QPoint(152, top));
        EXPECT_EQ(name->height(), 13);
        EXPECT_LE(name->width(), 89);
        EXPECT_LT(name->geometry().right(), points->x());
        if (row < 4) {
            EXPECT_EQ(name->text(), QString::fromLatin1(wide));
        }
        // Numbers that fit keep the design's places.
        if (points->fontMetrics().horizontalAdvance(points->text()) < 72) {
            EXPECT_EQ(points->geometry(), QRect(248, top, 72, 13));
            EXPECT_EQ(name->geometry(), QRect(152, top, 89, 13));
        }
    }
}

// Catches Enter or Escape closing the dialog, and "Schließen" not closing it.
TEST_F(HighscoreFolder, DialogClosesOnlyWithItsButton)
{
    writeFile(records({{"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}}));
    ScriptedDialogs dialogs;
    TForm5 form(dialogs);
    QStringList stillOpen;
    QTimer::singleShot(0, &form, [&] {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            clickKey(&form, key);
            clickKey(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key);
            if (form.isVisible())
                stillOpen << QString::number(key);
        }
        auto* button = form.findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
        clickMouse(button);
        // Should the button fail, end the test's modal loop anyway.
        if (form.isVisible())
            form.done(-1);
    });
    const int result = form.exec();

    EXPECT_EQ(stillOpen.size(), 3);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
}

// Catches a highscore picture that a screen at 200 % shows blown up into 2 × 2 blocks, and one
// that at 100 % is not the bitmap itself, pixel for pixel, where no row is written over it.
TEST_F(HighscoreFolder, DialogPictureAtDeviceResolution)
{
    writeFile(records({{"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}, {"leer", 0}}));
    ScriptedDialogs dialogs;
    TForm5 form(dialogs);
    const QImage plain = screenscale::render(form, 1.0);
    const QImage doubled = screenscale::render(form, 2.0);
    const QImage bitmap = QImage(":/pictures/highscore.bmp").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bitmap.size(), QSize(449, 449));
    // Above the rows and the button, the picture alone.
    const QRect sky(0, 0, 449, 270);
    for (int y = sky.top(); y <= sky.bottom(); ++y)
        for (int x = sky.left(); x <= sky.right(); ++x)
            ASSERT_EQ(plain.pixel(x, y), bitmap.pixel(x, y)) << "at " << x << "," << y;
    const screenscale::BlockCount count = screenscale::uniformBlocks(plain, doubled, sky);
    ASSERT_GT(count.edges, 1000);
    EXPECT_LT(count.share(), 0.35) << count.uniform << " of " << count.edges << " blocks uniform";
}
