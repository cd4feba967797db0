// The real message and input boxes: captions, German buttons, default and Escape answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include "dialogs/dialogs.h"

namespace {

// Runs `answer` on the modal box as soon as it is shown.
void whenShown(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        answer(box);
    });
}

QStringList buttonTexts(QWidget* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        texts << b->text();
    texts.sort();
    return texts;
}

} // namespace

// Catches a confirmation box with English buttons, the wrong caption, "&Nein" as the default,
// or an Escape that answers "&Ja".
TEST(RealDialogs, ConfirmationBox)
{
    QtDialogs dialogs;
    QStringList seen;
    whenShown([&](QWidget* box) {
        seen << box->windowTitle() << buttonTexts(box);
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->defaultButton(), message->button(QMessageBox::Yes));
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_TRUE(dialogs.confirm(nullptr, QStringLiteral("Programm beenden?")));
    EXPECT_EQ(seen, (QStringList{"Bestätigung", "&Ja", "&Nein"}));

    whenShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_FALSE(dialogs.confirm(nullptr, QStringLiteral("Programm beenden?")));
}

// Catches information and error boxes with the wrong caption or button.
TEST(RealDialogs, InformationAndErrorBoxes)
{
    QtDialogs dialogs;
    QStringList seen;
    auto record = [&](QWidget* box) {
        seen << box->windowTitle() << buttonTexts(box) << qobject_cast<QMessageBox*>(box)->text();
        QTest::keyClick(box, Qt::Key_Return);
    };
    whenShown(record);
    dialogs.information(nullptr, QStringLiteral("Aber Sie haben noch einen Versuch."));
    whenShown(record);
    dialogs.error(nullptr, QStringLiteral("Datei nicht gefunden"));
    EXPECT_EQ(seen, (QStringList{"Information", "OK", "Aber Sie haben noch einen Versuch.", "Fehler", "OK",
                                 "Datei nicht gefunden"}));
}

// Catches an input box that keeps more than the limit, offers an old answer, or gives text on
// "Abbrechen".
TEST(RealDialogs, InputBox)
{
    QtDialogs dialogs;
    QStringList seen;
    whenShown([&](QWidget* box) {
        seen << box->windowTitle() << buttonTexts(box);
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->text().isEmpty());
        QTest::keyClicks(edit, QStringLiteral("Anna Langname"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.input(nullptr, QStringLiteral("Highscoreeintrag"), QStringLiteral("Bitte Name angeben"), 6),
              QStringLiteral("Anna L"));
    EXPECT_EQ(seen, (QStringList{"Highscoreeintrag", "Abbrechen", "OK"}));

    whenShown([](QWidget* box) {
        QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("Bert"));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.input(nullptr, QStringLiteral("Highscoreeintrag"), QStringLiteral("Bitte Name angeben"), 255),
              QString());
}

// Catches a question whose text runs out of its box or its box out of the screen: a name of 255
// letters without a blank made an 800-pixel box that showed only the name's start.
TEST(RealDialogs, LongQuestionWrapsWithinTheScreen)
{
    const QString name = QString(254, QLatin1Char('W'));
    const QString questions[] = {
        (QLatin1Char('"') + name + QStringLiteral("\" übernehmen?")).left(255),
        (QLatin1Char('"') + QString(120, QChar(0x00C4)) + QLatin1Char(' ') + QString(100, QLatin1Char('m')) + QStringLiteral("\" übernehmen?")).left(255),
        QStringLiteral("\"Anna\" übernehmen?"),
    };
    for (const QString& question : questions) {
        SCOPED_TRACE(question.left(20).toStdString());
        QtDialogs dialogs;
        whenShown([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr);
            const QRect screen = box->screen()->availableGeometry();
            EXPECT_LE(box->frameGeometry().width(), screen.width());
            EXPECT_LE(box->frameGeometry().height(), screen.height());
            EXPECT_TRUE(screen.contains(box->frameGeometry())) << box->frameGeometry().x() << "," << box->frameGeometry().y();
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            // Every letter is shown: wrapped at the label's width, the text fits into the label.
            const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000),
                                                                   Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.width(), label->width());
            EXPECT_LE(needed.height(), label->height());
            // Only break opportunities are added: the text reads as the question.
            EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), question);
            if (question.size() < 40) {
                EXPECT_EQ(label->text(), question);
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_TRUE(dialogs.confirm(nullptr, question));
    }
}

// Catches a name field that takes characters the highscore table would store as "?", typed or
// pasted, so that the question would show a name other than the one stored.
TEST(RealDialogs, InputBoxTakesOnlyWhatTheTableKeeps)
{
    QtDialogs dialogs;
    QString shownAfterTyping;
    QString shownAfterPaste;
    int cursorAfterPaste = -1;
    whenShown([&](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Typed character by character, as a keyboard layout delivers them (the emoji as one).
        for (const QString& typed : {QStringLiteral("Ł"), QStringLiteral("u"), QStringLiteral("kasz "), QStringLiteral("😀")}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(edit, &press);
        }
        shownAfterTyping = edit->text();
        edit->setCursorPosition(0);
        edit->insert(QStringLiteral("Ωmega Jörg€ 中 "));
        shownAfterPaste = edit->text();
        cursorAfterPaste = edit->cursorPosition();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.input(nullptr, QStringLiteral("Highscoreeintrag"), QStringLiteral("Bitte Name angeben"), 255),
              QStringLiteral("mega Jörg€  ukasz "));
    EXPECT_EQ(shownAfterTyping, QStringLiteral("ukasz "));
    EXPECT_EQ(shownAfterPaste, QStringLiteral("mega Jörg€  ukasz "));
    EXPECT_EQ(cursorAfterPaste, 12);
}

// Catches a box that reads a name or an error text as markup: a typed name could then load
// files ("<img src=...>") or change the look of the question.
TEST(PlainTextBoxes, OutsideTextIsShownAsTyped)
{
    const QStringList texts = {
        QStringLiteral("\"<b>Fett</b>\" übernehmen?"),
        QStringLiteral("\"<img src=\"/nonexistent/picture.png\">\" übernehmen?"),
        QStringLiteral("<a href=\"x\">Link</a> &amp; <br>"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QtDialogs dialogs;
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        auto look = [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == text) {
                    shown = label->text();
                    format = label->textFormat();
                }
            }
            box->close();
        };
        QTimer::singleShot(0, look);
        dialogs.confirm(nullptr, text);
        EXPECT_EQ(shown, text);
        EXPECT_EQ(format, Qt::PlainText);

        shown.clear();
        format = Qt::AutoText;
        QTimer::singleShot(0, look);
        dialogs.error(nullptr, text);
        EXPECT_EQ(shown, text);
        EXPECT_EQ(format, Qt::PlainText);
    }
}
