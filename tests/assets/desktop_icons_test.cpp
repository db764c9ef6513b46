// The desktop's icons (assets/hicolor, installed into the hicolor icon theme): the application
// icon drawn anew at each size, sharp, in its colours, and the same city at every size.
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "picture_checks.h"

namespace {

using namespace picture_checks;

QString icon_path(const QString& folder, const QString& extension)
{
    return QStringLiteral(HICOLOR_DIR "/%1/apps/org.velmora.brusvel.%2").arg(folder, extension);
}

QImage png_icon(int size)
{
    return QImage(icon_path(QStringLiteral("%1x%1").arg(size), QStringLiteral("png"))).convertToFormat(QImage::Format_ARGB32);
}

constexpr int sizes[] = {16, 24, 32, 48, 64, 128, 256};

// The pixels of `icon` (per mille) that are covered where `reference` is clear all around the same
// place, or clear where it is covered all around: a building moved or missing, not an edge that
// falls a pixel further in one size than in the other.
int silhouette_difference(const QImage& icon, const QImage& reference)
{
    const int n = icon.width(), m = reference.width();
    auto covered = [](QRgb px) { return qAlpha(px) != 0; };
    int different = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool here = covered(icon.pixel(x, y));
            bool matched = false;
            for (int ry = std::max(0, (y - 1) * m / n); ry < std::min(m, ((y + 2) * m + n - 1) / n) && !matched; ++ry)
                for (int rx = std::max(0, (x - 1) * m / n); rx < std::min(m, ((x + 2) * m + n - 1) / n) && !matched; ++rx)
                    matched = covered(reference.pixel(rx, ry)) == here;
            different += !matched;
        }
    return different * 1000 / (n * n);
}

// Every size is a PNG of its own size, each pixel either clear or an opaque colour of the
// standard 16 (drawn on whole pixels, so nothing is blurred), with the buildings' dark red walls,
// lit yellow windows and black outlines, on a transparent ground.
TEST(DesktopIcons, EverySizeIsSharpInTheIconsColours)
{
    const std::array<QRgb, 16> palette = {
        black, maroon, 0xff008000, olive, navy, 0xff800080, 0xff008080, silver,
        grey,  red,    0xff00ff00, yellow, blue, 0xffff00ff, 0xff00ffff, white,
    };
    for (int size : sizes) {
        SCOPED_TRACE(size);
        QFile file(icon_path(QStringLiteral("%1x%1").arg(size), QStringLiteral("png")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing";
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(static_cast<quint8>(bytes.at(25)), 6) << "colour type RGBA";
        const QImage icon = QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(size, size));

        std::map<QRgb, int> count;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb px = icon.pixel(x, y);
                if (qAlpha(px) == 0) {
                    ++count[0];
                    continue;
                }
                ASSERT_EQ(qAlpha(px), 255) << "half-covered pixel at " << x << ", " << y;
                ASSERT_NE(std::find(palette.begin(), palette.end(), px), palette.end())
                    << "a colour outside the 16 at " << x << ", " << y;
                ++count[px];
            }
        const int all = size * size;
        EXPECT_GT(count[0], all / 10) << "the ground is transparent";
        EXPECT_GT(count[maroon], all / 5) << "dark red walls";
        EXPECT_GT(count[yellow], all / 20) << "lit windows";
        EXPECT_GT(count[black], all / 20) << "outlines and dark windows";
    }
}

// The 32-pixel icon is the window icon's own picture; every other size shows the same buildings
// in the same places, within what laying them out on whole pixels moves their edges.
TEST(DesktopIcons, EverySizeShowsTheWindowIconsCity)
{
    const QImage window_icon = resource_image(QStringLiteral("icon.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(stray_pixels(window_icon, png_icon(32), pixel_exact), "");
    for (int size : sizes) {
        SCOPED_TRACE(size);
        const QImage icon = png_icon(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        // The large sizes' mast is a thin aerial where the small ones have a block: 1 per mille.
        EXPECT_LE(silhouette_difference(icon, window_icon), 2);
    }
}

// The SVG icon, painted by its rectangles (plain or placed through <use> from <defs>), is the
// largest PNG pixel for pixel.
TEST(DesktopIcons, ScalableIconIsTheLargestDrawing)
{
    QFile file(icon_path(QStringLiteral("scalable"), QStringLiteral("svg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing";
    QXmlStreamReader svg(&file);
    std::map<QString, std::vector<std::pair<QRect, QRgb>>> symbols;
    std::vector<std::pair<QRect, QRgb>>* group = nullptr;
    QImage painted;
    auto number = [&svg](const char* name) { return svg.attributes().value(QLatin1String(name)).toInt(); };
    auto paint = [&painted](QRect rect, QRgb colour) {
        rect &= painted.rect();
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                painted.setPixel(x, y, colour);
    };
    while (!svg.atEnd()) {
        svg.readNext();
        if (svg.isEndElement() && svg.name() == QLatin1String("g"))
            group = nullptr;
        if (!svg.isStartElement())
            continue;
        const auto name = svg.name();
        if (name == QLatin1String("svg")) {
            EXPECT_EQ(svg.attributes().value(QLatin1String("viewBox")), QLatin1String("0 0 256 256"));
            painted = QImage(256, 256, QImage::Format_ARGB32);
            painted.fill(Qt::transparent);
        } else if (name == QLatin1String("g")) {
            group = &symbols[svg.attributes().value(QLatin1String("id")).toString()];
        } else if (name == QLatin1String("rect")) {
            const QRect rect(number("x"), number("y"), number("width"), number("height"));
            const QRgb colour = QColor::fromString(svg.attributes().value(QLatin1String("fill"))).rgba();
            if (group)
                group->emplace_back(rect, colour);
            else
                paint(rect, colour);
        } else if (name == QLatin1String("use")) {
            const QString id = svg.attributes().value(QLatin1String("xlink:href")).toString().mid(1);
            ASSERT_TRUE(symbols.count(id)) << "unknown symbol " << id.toStdString();
            for (const auto& [rect, colour] : symbols[id])
                paint(rect.translated(number("x"), number("y")), colour);
        }
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    ASSERT_FALSE(painted.isNull());
    EXPECT_EQ(stray_pixels(png_icon(256), painted, pixel_exact), "");
}

} // namespace
