// The real message and input boxes.
#include "dialogs/dialogs.h"

#include "dialogs/appearance.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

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

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    prepareMessageBox(box, parent);
    box.exec();
}

} // namespace

void waitForParentOnly(QDialog& box, QWidget* parent)
{
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
}

bool QtDialogs::confirm(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate(boxTextScope, boxtext::confirmCaption), text, QMessageBox::Yes | QMessageBox::No, parent);
    prepareMessageBox(box, parent);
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
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue().left(maxLength);
}
