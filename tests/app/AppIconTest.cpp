// The window icon comes from PNGs inside the program: it shows without an installed icon theme
// and without Qt's SVG support.
#include "AppIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace pindlo {
namespace {

// How many pixels of the image are not fully transparent.
int VisiblePixels(const QImage& image) {
    int visible = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                ++visible;
        }
    }
    return visible;
}

TEST(AppIcon, TheProgramCarriesTheIconAtEveryThemeSize) {
    const QIcon icon = AppIcon::BuiltIn();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int edge : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(edge);
        EXPECT_TRUE(sizes.contains(QSize(edge, edge)));
        const QImage image = icon.pixmap(QSize(edge, edge)).toImage();
        ASSERT_EQ(image.size(), QSize(edge, edge));
        // The sheet covers most of the square; an empty or failed rendering covers nothing.
        EXPECT_GT(VisiblePixels(image), edge * edge / 2);
        EXPECT_LT(VisiblePixels(image), edge * edge);
    }
}

TEST(AppIcon, WithoutAThemeIconTheWindowsStillGetOne) {
    const QStringList themePaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({});
    const QIcon icon = AppIcon::ForWindows();
    QIcon::setThemeSearchPaths(themePaths);
    EXPECT_FALSE(icon.pixmap(QSize(48, 48)).isNull());
}

} // namespace
} // namespace pindlo
