// The real message and input boxes.
#include "dialogs/dialogs.h"

#include "dialogs/appearance.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

#include "common/highscorerecord.h"
#include "dialogs/windowsize.h"
#include "shell/frontend.h"

namespace {

// The main window, also for a box that one of its dialogs asks.
const QWidget& outermostWindow(const QWidget& widget)
{
    const QWidget* window = widget.window();
    while (window->parentWidget())
        window = window->parentWidget()->window();
    return *window;
}

// A box wears a caption with a close button only and stands in the middle of the main window.
void frameAndPlace(QDialog& box, QWidget* parent)
{
    setWindowFrame(box, WindowFrame::CaptionAndClose);
    if (parent)
        centreOnWindow(box, outermostWindow(*parent));
    else
        centreOnScreen(box);
}

// Names, file names and error texts come from outside: never read them as markup.
void prepareMessageBox(QMessageBox& box, QWidget* parent)
{
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    waitForParentOnly(box, parent);
    keepWindowSize(box);
    frameAndPlace(box, parent);
}

// The box wraps its text at blanks only, so a word wider than the box (a long name without a
// blank) would stretch it across the screen and still be cut. Such a word is given a break
// opportunity (an invisible zero-width space) after each of its characters; the rest of the
// text is left as it is.
QString breakableText(const QString& text, const QFontMetrics& metrics, int widest)
{
    QString result;
    result.reserve(text.size() * 2);
    const auto flush = [&](const QString& word) {
        if (metrics.horizontalAdvance(word) <= widest) {
            result += word;
            return;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
            result += word.mid(from, to - from);
            if (to < word.size())
                result += QChar(0x200B);
            from = to;
        }
    };
    QString word;
    for (const QChar c : text) {
        if (c.isSpace()) {
            flush(word);
            word.clear();
            result += c;
        } else {
            word += c;
        }
    }
    flush(word);
    return result;
}

// Sets the box's text so that it wraps within the width the box allows itself: half the screen,
// 500 pixels at most.
void setWrappedText(QMessageBox& box, const QString& text)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? std::min(500, screen->availableGeometry().width() / 2) : 500;
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    box.setText(breakableText(text, label ? label->fontMetrics() : box.fontMetrics(), widest));
}

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    prepareMessageBox(box, parent);
    setWrappedText(box, text);
    box.exec();
}

// The name field takes only the characters the highscore table keeps as they are: whatever else is
// typed or pasted is left out, so the question shows the name that will be stored.
class NameCharacters : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override
    {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (qsizetype at = 0; at < input.size();) {
            const qsizetype length = at + 1 < input.size() && input[at].isHighSurrogate() && input[at + 1].isLowSurrogate() ? 2 : 1;
            const char32_t character = length == 2 ? QChar::surrogateToUcs4(input[at], input[at + 1]) : input[at].unicode();
            if (highscoreNameKeeps(character)) {
                kept.append(input.mid(at, length));
                if (at < position)
                    keptBeforeCursor += int(length);
            }
            at += length;
        }
        if (kept.size() != input.size()) {
            input = kept;
            position = keptBeforeCursor;
        }
        return Acceptable;
    }
};

} // namespace

void waitForParentOnly(QDialog& box, QWidget* parent)
{
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    if (!parent)
        return;
    // Without a window manager the X server hands the keyboard to no window when a box that has
    // it goes away, while Qt goes on taking the window for the active one: keys would do nothing
    // until the next click. The window the box belonged to takes the keyboard back; with a
    // window manager this asks for what it does anyway.
    QObject::connect(&box, &QDialog::finished, parent, [window = QPointer<QWidget>(parent->window())] {
        if (window && window->isVisible())
            window->activateWindow();
    });
}

bool QtDialogs::confirm(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate(boxTextScope, boxtext::confirmCaption), text, QMessageBox::Yes | QMessageBox::No, parent);
    prepareMessageBox(box, parent);
    setWrappedText(box, text);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::information(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Information, QCoreApplication::translate(boxTextScope, boxtext::informCaption), text);
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, QCoreApplication::translate(boxTextScope, boxtext::errorCaption), text);
}

QString QtDialogs::input(QWidget* parent, const QString& caption, const QString& prompt, int maxLength)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputBox"));
    waitForParentOnly(dialog, parent);
    keepWindowSize(dialog);
    frameAndPlace(dialog, parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(maxLength);
        edit->setValidator(new NameCharacters(edit));
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // A text set without typing (by an input method, say) keeps to the same rule.
    return QString::fromStdString(keepableHighscoreName(dialog.textValue().toStdString())).left(maxLength);
}
