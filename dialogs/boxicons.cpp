// The boxes' icons from the icon theme or the program's own set.
#include "dialogs/boxicons.h"

#include <QApplication>
#include <QProxyStyle>

namespace {

// Puts a proxy style over the application's own, so that Qt's boxes reach boxIcon through the
// standardIcon call they make anyway. boxIcon looks the picture up in a fixed table of theme names
// and own drawings. What has no row there falls through to the style beneath.
struct BoxIconName {
    QStyle::StandardPixmap which;
    const char* theme;
    const char* own;
    int size; // the size the boxes show it at, in units of the screen
};

constexpr BoxIconName boxIconNames[] = {
    {QStyle::SP_MessageBoxQuestion, "dialog-question", "question", 32},
    {QStyle::SP_MessageBoxInformation, "dialog-information", "information", 32},
    {QStyle::SP_MessageBoxCritical, "dialog-error", "error", 32},
    {QStyle::SP_DialogYesButton, "dialog-ok", "yes", 16},
    {QStyle::SP_DialogOkButton, "dialog-ok", "yes", 16},
    {QStyle::SP_DialogNoButton, "dialog-cancel", "no", 16},
    {QStyle::SP_DialogCancelButton, "dialog-cancel", "no", 16},
};

class BoxIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // Null for a picture without a row, such as SP_MessageBoxWarning, which the base style
        // then supplies.
        const QIcon icon = boxIcon(which);
        return icon.isNull() ? QProxyStyle::standardIcon(which, option, widget) : icon;
    }
};

} // namespace

QIcon boxIcon(QStyle::StandardPixmap which)
{
    for (const BoxIconName& name : boxIconNames) {
        if (name.which != which)
            continue;
        const QString theme = QString::fromLatin1(name.theme);
        if (QIcon::hasThemeIcon(theme))
            return QIcon::fromTheme(theme);
        const QString own = QStringLiteral(":/boxicons/%1").arg(QLatin1String(name.own));
        QIcon icon;
        icon.addFile(own + QStringLiteral(".png"), QSize(name.size, name.size));
        // For size 32 this is the 64-pixel drawing, so a screen at scale 2 need not enlarge the
        // small one.
        icon.addFile(own + QStringLiteral("@2x.png"), QSize(2 * name.size, 2 * name.size));
        return icon;
    }
    return QIcon();
}

void installBoxIcons(QApplication& app)
{
    // The application takes ownership of the style, so nothing here deletes it.
    app.setStyle(new BoxIconStyle);
}
