// The boxes' icons: drawn for every resolution they are shown at, and what the style hands out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include "dialogs/boxicons.h"

namespace {

struct Case {
    QStyle::StandardPixmap which;
    const char* theme;
    const char* own;
    int size;
};

constexpr Case cases[] = {
    {QStyle::SP_MessageBoxQuestion, "dialog-question", "question", 32},
    {QStyle::SP_MessageBoxInformation, "dialog-information", "information", 32},
    {QStyle::SP_MessageBoxCritical, "dialog-error", "error", 32},
    {QStyle::SP_DialogYesButton, "dialog-ok", "yes", 16},
    {QStyle::SP_DialogOkButton, "dialog-ok", "yes", 16},
    {QStyle::SP_DialogNoButton, "dialog-cancel", "no", 16},
    {QStyle::SP_DialogCancelButton, "dialog-cancel", "no", 16},
};

QImage pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// Catches an icon blown up from its small picture on a scaled screen (the soft question mark at
// 200 %), a missing picture of either resolution, and an icon that is not the one drawn for it.
TEST(BoxIcons, EachResolutionHasItsOwnPicture)
{
    for (const Case& c : cases) {
        const QIcon icon = boxIcon(c.which);
        ASSERT_FALSE(icon.isNull()) << c.own;
        if (QIcon::hasThemeIcon(QString::fromLatin1(c.theme)))
            continue; // the installed theme's icon: scalable or drawn at its sizes by the theme
        const QImage small(QStringLiteral(":/boxicons/%1.png").arg(QLatin1String(c.own)));
        const QImage large(QStringLiteral(":/boxicons/%1@2x.png").arg(QLatin1String(c.own)));
        ASSERT_EQ(small.size(), QSize(c.size, c.size)) << c.own;
        ASSERT_EQ(large.size(), QSize(2 * c.size, 2 * c.size)) << c.own;
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap shown = icon.pixmap(QSize(c.size, c.size), ratio);
            EXPECT_EQ(shown.size(), QSize(c.size, c.size) * ratio) << c.own << " at " << ratio;
            EXPECT_EQ(pixels(shown), (ratio == 1.0 ? small : large).convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << c.own << " at " << ratio;
        }
        // The larger picture is drawn anew, not the smaller one enlarged.
        EXPECT_NE(large.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  small.scaled(large.size()).convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << c.own;
    }
}

// Catches boxes that still take the style's own small pictures: once installed, the style hands
// out the boxes' icons, and leaves the ones the program draws none of to the style.
TEST(BoxIcons, TheApplicationStyleHandsThemOut)
{
    const QString previous = QApplication::style()->name();
    installBoxIcons(*qApp);
    for (const Case& c : cases) {
        const QIcon expected = boxIcon(c.which);
        const QIcon given = QApplication::style()->standardIcon(c.which);
        EXPECT_EQ(pixels(given.pixmap(QSize(c.size, c.size), 2.0)), pixels(expected.pixmap(QSize(c.size, c.size), 2.0)))
            << c.own;
    }
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_TrashIcon).isNull());
    QApplication::setStyle(QStyleFactory::create(previous));
}
