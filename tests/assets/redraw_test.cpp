// tools/draw_pictures against the committed pictures.
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "picture_checks.h"

namespace {

using namespace picture_checks;

// Every picture a file holds (an icon file holds several), decoded.
std::vector<QImage> images_in(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    std::vector<QImage> images;
    for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
        images.push_back(image);
        if (!reader.jumpToNextImage())
            break;
    }
    return images;
}

// What a file holds besides its pixels must agree exactly: a bitmap's headers and palette; an
// icon's directory and the header and palette of each of its pictures; for every format the
// number of pictures and their size, depth and pixel format as decoded.
void expect_same_structure(const QString& name, const QByteArray& committed, const QByteArray& fresh)
{
    if (name.endsWith(QLatin1String(".bmp"))) {
        ASSERT_EQ(fresh.size(), committed.size());
        const int pixels_at = static_cast<int>(u32(committed, 10));
        EXPECT_TRUE(fresh.left(pixels_at) == committed.left(pixels_at)) << "bitmap headers or palette differ";
    }
    if (name.endsWith(QLatin1String(".ico"))) {
        ASSERT_EQ(fresh.size(), committed.size());
        const int count = u16(committed, 4);
        EXPECT_TRUE(fresh.left(6 + 16 * count) == committed.left(6 + 16 * count)) << "icon directory differs";
        for (int i = 0; i < count; ++i) {
            const int at = static_cast<int>(u32(committed, 6 + 16 * i + 12));
            EXPECT_TRUE(fresh.mid(at, 40 + 16 * 4) == committed.mid(at, 40 + 16 * 4)) << "icon picture " << i;
        }
    }
    const std::vector<QImage> a = images_in(committed), b = images_in(fresh);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].size(), b[i].size());
        EXPECT_EQ(a[i].depth(), b[i].depth());
        EXPECT_EQ(a[i].format(), b[i].format());
    }
}

const Tolerance& tolerance_for(const QString& name)
{
    static constexpr Tolerance exact_drawing{};
    return name.endsWith(QLatin1String(".jpg")) ? jpeg_tolerance : exact_drawing;
}

// The desktop's icons drawn into `drawn` against those committed in assets/hicolor: the same
// files, each PNG the same pixels (they are drawn on whole pixels, so exactly), the SVG the same text.
void expect_same_desktop_icons(const QString& drawn)
{
    const QString committed = QStringLiteral(HICOLOR_DIR);
    auto files_under = [](const QString& root) {
        QStringList files;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
        files.sort();
        return files;
    };
    const QStringList names = files_under(drawn);
    ASSERT_EQ(names, files_under(committed));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile a(QDir(committed).filePath(name)), b(QDir(drawn).filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray old_bytes = a.readAll(), new_bytes = b.readAll();
        if (name.endsWith(QLatin1String(".png")))
            EXPECT_EQ(stray_pixels(QImage::fromData(old_bytes), QImage::fromData(new_bytes), pixel_exact), "");
        else
            EXPECT_EQ(old_bytes.toStdString(), new_bytes.toStdString());
    }
}

// Drawing the pictures again gives the committed files: their structure exactly, their pixels
// within the tolerance that other machines' arithmetic needs (see Tolerance). Every drawn file
// is embedded; a file an artist replaced is simply no longer drawn. The desktop's icons, drawn
// below hicolor/, are the committed ones.
TEST(DrawPictures, RedrawsTheCommittedFiles)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess tool;
    tool.start(QStringLiteral(DRAW_PICTURES_PATH), {out.path()});
    ASSERT_TRUE(tool.waitForFinished(-1)) << "draw_pictures did not run";
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QStringList drawn = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    const QStringList embedded = QDir(QStringLiteral(":/pictures")).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(drawn.isEmpty());
    for (const QString& name : drawn)
        EXPECT_TRUE(embedded.contains(name)) << name.toStdString() << " is drawn but not embedded";

    for (const QString& name : drawn) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QDir(out.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray fresh = file.readAll();
        const QByteArray committed = resource_bytes(name);
        if (fresh == committed)
            continue;
        expect_same_structure(name, committed, fresh);
        const std::vector<QImage> a = images_in(committed), b = images_in(fresh);
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            EXPECT_EQ(stray_pixels(a[i], b[i], tolerance_for(name)), "") << "picture " << i;
    }
    expect_same_desktop_icons(QDir(out.path()).filePath(QStringLiteral("hicolor")));
}

// Moves the pixels inside `area` `dx` to the right, as a limb drawn one pixel further would be.
void shift_right(QImage& image, QRect area, int dx)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.right(); x >= area.left() + dx; --x)
            image.setPixel(x, y, image.pixel(x - dx, y));
}

// Paints every pixel of colour `from` in colour `to`.
void recolour(QImage& image, QRgb from, QRgb to)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (from & 0xffffff))
                image.setPixel(x, y, to);
}

// Nudges single pixels, none next to another, by a few shades: what another CPU's rounding
// does to a few antialiased edge pixels.
void nudge_lone_pixels(QImage& image, int how_many, int shades)
{
    for (int i = 0; i < how_many; ++i) {
        const int x = 4 + 7 * i % (image.width() - 8), y = 5 + 9 * i % (image.height() - 10);
        const QRgb p = image.pixel(x, y);
        image.setPixel(x, y, qRgb(qMin(255, qRed(p) + shades), qMax(0, qGreen(p) - shades), qBlue(p)));
    }
}

// Moves every pixel's red by one shade: what another encoder build may do to a JPEG's blocks.
void shade_every_pixel(QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            image.setPixel(x, y, qRgb(qRed(p) ^ 1, qGreen(p), qBlue(p)));
        }
}

struct ChangeCase {
    const char* what;
    const char* file;
    std::function<void(QImage&)> change;
    bool within_tolerance;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.what;
}

constexpr QRgb sweater = qRgb(38, 92, 214);

const ChangeCase change_cases[] = {
    {"the hero unchanged", "hero.bmp", [](QImage&) {}, true},
    {"five lone edge pixels of the hero a few shades off", "hero.bmp", [](QImage& i) { nudge_lone_pixels(i, 5, 6); }, true},
    {"three lone pixels of the hero turned to background", "hero.bmp",
     [](QImage& i) { for (int k = 0; k < 3; ++k) i.setPixel(12 + 8 * k, 20 + 3 * k, qRgb(0, 0, 0)); }, true},
    {"two lone pixels of the large hero a few shades off", "hero@2x.bmp", [](QImage& i) { nudge_lone_pixels(i, 2, 6); }, true},
    {"the hero's left leg one pixel to the right", "hero.bmp", [](QImage& i) { shift_right(i, {10, 26, 11, 9}, 1); }, false},
    {"the large hero's left leg one pixel to the right", "hero@2x.bmp", [](QImage& i) { shift_right(i, {20, 52, 22, 18}, 1); }, false},
    {"the hero's sweater a little darker", "hero.bmp", [](QImage& i) { recolour(i, sweater, qRgb(38, 92, 190)); }, false},
    {"the large hero's sweater green", "hero@2x.bmp", [](QImage& i) { recolour(i, sweater, qRgb(38, 160, 90)); }, false},
    {"an arrow's glyph one pixel to the right", "arrow_up.bmp", [](QImage& i) { shift_right(i, {0, 0, 16, 16}, 1); }, false},
    {"the map of district 1 every pixel a shade off", "district1.jpg", shade_every_pixel, true},
    {"a tree of district 1 three pixels to the right", "district1.jpg", [](QImage& i) { shift_right(i, {40, 40, 30, 30}, 3); }, false},
};

class ToleranceTest : public testing::TestWithParam<ChangeCase> {};

// The tolerance lets through what other machines do to a few antialiased pixels, and nothing a
// person would call a change of the drawing: a part moved by one pixel, a colour changed.
TEST_P(ToleranceTest, PassesRoundingAndCatchesARealChange)
{
    const ChangeCase& c = GetParam();
    const QImage committed = resource_image(QString::fromLatin1(c.file)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(committed.isNull());
    QImage changed = committed;
    c.change(changed);
    const std::string verdict = stray_pixels(committed, changed, tolerance_for(QString::fromLatin1(c.file)));
    if (c.within_tolerance)
        EXPECT_EQ(verdict, "");
    else
        EXPECT_NE(verdict, "") << "a real change passed as rounding";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ToleranceTest, testing::ValuesIn(change_cases),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return std::to_string(info.index); });

} // namespace
