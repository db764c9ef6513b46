// The embedded picture files: formats, sizes, colour depths, transparent colours and content.
#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "picture_checks.h"

namespace {

using namespace picture_checks;

// Selects the header checks in the test's switch; Format::png is also the one case where the
// decoded image must have an alpha channel.
enum class Format { jpeg, bmp, png };

struct PictureFile {
    const char* file;
    Format format;
    int width, height;
    int bits;                        // colour depth of a bitmap or PNG; JPEGs are 24-bit colour
    // Left empty for the JPEGs, which skips the corner check. A value with alpha 0 asks for a
    // transparent corner of whatever colour; another value must match exactly.
    std::optional<QRgb> bottom_left;  // the transparent colour, where the picture has one
};

// GoogleTest finds this through the namespace of PictureFile and prints the file name in failure
// messages instead of the struct's raw bytes, so it must stay beside the type.
void PrintTo(const PictureFile& p, std::ostream* os)
{
    *os << p.file;
}

// Its zero alpha is what matters: it sends the corner check down the branch that compares alpha
// alone.
constexpr QRgb clear = 0x00000000;

// Each @2x row has twice the width and height of the row above it. The arrows, quit and save are
// twice as wide as high because they hold two square images side by side, enabled on the left and
// disabled on the right.
const PictureFile picture_files[] = {
    {"district1.jpg", Format::jpeg, 860, 440, 24, {}},
    {"district1@2x.jpg", Format::jpeg, 1720, 880, 24, {}},
    {"district2.jpg", Format::jpeg, 860, 440, 24, {}},
    {"district2@2x.jpg", Format::jpeg, 1720, 880, 24, {}},
    {"title.jpg", Format::jpeg, 496, 410, 24, {}},
    {"title@2x.jpg", Format::jpeg, 992, 820, 24, {}},
    {"hero.bmp", Format::bmp, 40, 40, 24, black},
    {"hero@2x.bmp", Format::bmp, 80, 80, 24, black},
    {"arrow_up.bmp", Format::bmp, 32, 16, 4, olive},
    {"arrow_up@2x.bmp", Format::bmp, 64, 32, 4, olive},
    {"arrow_down.bmp", Format::bmp, 32, 16, 4, olive},
    {"arrow_down@2x.bmp", Format::bmp, 64, 32, 4, olive},
    {"arrow_left.bmp", Format::bmp, 32, 16, 4, olive},
    {"arrow_left@2x.bmp", Format::bmp, 64, 32, 4, olive},
    {"arrow_right.bmp", Format::bmp, 32, 16, 4, olive},
    {"arrow_right@2x.bmp", Format::bmp, 64, 32, 4, olive},
    {"quit.bmp", Format::bmp, 32, 16, 4, olive},
    {"quit@2x.bmp", Format::bmp, 64, 32, 4, olive},
    {"save.bmp", Format::bmp, 32, 16, 4, olive},
    {"save@2x.bmp", Format::bmp, 64, 32, 4, olive},
    {"icon.bmp", Format::bmp, 32, 32, 4, olive},
    {"icon@2x.bmp", Format::bmp, 64, 64, 4, olive},
    {"icon.png", Format::png, 32, 32, 32, clear},
    {"icon@2x.png", Format::png, 64, 64, 32, clear},
};

// The standard 16-colour palette in bitmap index order, as blue, green, red, 0 quads.
const std::array<QRgb, 16> standard_palette = {
    black, maroon, 0xff008000, olive, navy, 0xff800080, 0xff008080, silver,
    grey,  red,    0xff00ff00, yellow, blue, 0xffff00ff, 0xff00ffff, white,
};

class PictureFileTest : public testing::TestWithParam<PictureFile> {};

// Each picture has its size, file format and colour depth (read from the file's own header),
// and its bottom-left pixel is the picture's transparent colour.
TEST_P(PictureFileTest, HasItsFormatSizeDepthAndTransparentColour)
{
    const PictureFile& want = GetParam();
    const QByteArray bytes = resource_bytes(QString::fromLatin1(want.file));
    // Ends the test on an empty or tiny array, before the header reads at fixed offsets below.
    ASSERT_GT(bytes.size(), 64) << "missing from the resource";

    switch (want.format) {
    case Format::jpeg: {
        EXPECT_TRUE(bytes.startsWith("\xff\xd8\xff"));
        EXPECT_TRUE(bytes.endsWith("\xff\xd9"));
        // The frame header (baseline or progressive) names three colour components.
        qsizetype sof = bytes.indexOf("\xff\xc0");
        if (sof < 0)
            sof = bytes.indexOf("\xff\xc2");
        ASSERT_GE(sof, 0);
        // From the marker, skip 2 marker bytes, 2 of length, 1 of precision, 2 of height and 2 of
        // width: 2 + 2 + 1 + 2 + 2 = 9, the component count.
        EXPECT_EQ(static_cast<quint8>(bytes.at(sof + 9)), 3);
        break;
    }
    case Format::bmp:
        EXPECT_TRUE(bytes.startsWith("BM"));
        // The file header stores the whole file's length at offset 2, so a truncated or padded
        // bitmap fails here even if it still decodes.
        EXPECT_EQ(u32(bytes, 2), static_cast<quint32>(bytes.size()));
        EXPECT_EQ(u32(bytes, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(static_cast<qint32>(u32(bytes, 18)), want.width);
        // Read as signed because the sign carries the row order: a positive height means the
        // bottom row is stored first, while a top-down bitmap would give a negative number here.
        EXPECT_EQ(static_cast<qint32>(u32(bytes, 22)), want.height) << "bottom-up rows";
        EXPECT_EQ(u16(bytes, 28), want.bits);
        EXPECT_EQ(u32(bytes, 30), 0u) << "uncompressed";
        if (want.bits == 4) {
            for (int i = 0; i < 16; ++i) {
                const QRgb rgb = standard_palette[i];
                // The palette follows the 14-byte file header and the 40-byte info header, 14 + 40
                // = 54, at four bytes an entry. Entry 2 is at 62, where the bytes 00 80 00 00 read
                // as blue, green, red give 0xff008000.
                const int at = 54 + 4 * i;
                const QRgb entry = qRgb(static_cast<quint8>(bytes.at(at + 2)), static_cast<quint8>(bytes.at(at + 1)),
                                        static_cast<quint8>(bytes.at(at)));
                EXPECT_EQ(entry, rgb) << "palette entry " << i;
            }
        }
        break;
    case Format::png:
        EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        // The 8-byte signature, 4 bytes of chunk length, 4 of chunk type, 4 of width, 4 of height
        // and 1 of bit depth come first: 8 + 4 + 4 + 4 + 4 + 1 = 25.
        EXPECT_EQ(static_cast<quint8>(bytes.at(25)), 6) << "colour type RGBA";
        break;
    }

    const QImage image = QImage::fromData(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(want.width, want.height));
    EXPECT_EQ(image.hasAlphaChannel(), want.format == Format::png);
    // Three components in the frame header do not prove colour, since they can still encode
    // nothing but greys; this looks at the decoded pixels.
    if (want.format == Format::jpeg) {
        EXPECT_FALSE(image.isGrayscale());
    }
    if (want.bottom_left) {
        // QImage counts rows from the top whatever order the file stores them in, so the bottom
        // row is height - 1.
        const QRgb corner = image.pixel(0, image.height() - 1);
        // A fully transparent pixel may carry any red, green and blue, so those are not compared.
        if (qAlpha(*want.bottom_left) == 0) {
            EXPECT_EQ(qAlpha(corner), 0);
        } else {
            EXPECT_EQ(corner, *want.bottom_left);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFileTest, testing::ValuesIn(picture_files),
                         [](const testing::TestParamInfo<PictureFile>& info) {
                             std::string name = info.param.file;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

struct IconEntry {
    int size;
    const char* png;
};

// The application icon file holds the 16-colour icon at 32 x 32 and at 64 x 64, each with a
// transparency mask, and shows the same pixels as the PNG icon of that size.
TEST(IconFile, HoldsBothSizesInSixteenColoursMatchingThePngIcons)
{
    const QByteArray bytes = resource_bytes(QStringLiteral("icon.ico"));
    ASSERT_GT(bytes.size(), 22);
    EXPECT_EQ(u16(bytes, 0), 0);
    EXPECT_EQ(u16(bytes, 2), 1) << "icon, not cursor";
    ASSERT_EQ(u16(bytes, 4), 2);

    // The order must be that of the icon file's directory, because the index serves both for the
    // directory entry and for the picture the reader jumps to.
    const IconEntry entries[] = {{32, "icon.png"}, {64, "icon@2x.png"}};
    QBuffer buffer;
    buffer.setData(bytes);
    // The reader opens the buffer itself, read-only, as it is not open yet. The buffer is declared
    // first so that it outlives the reader using it.
    QImageReader reader(&buffer, "ico");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(entries[i].png);
        // The directory starts with a 6-byte header followed by 16-byte entries, so the two
        // entries begin at 6 and 22.
        const int entry = 6 + 16 * i;
        EXPECT_EQ(static_cast<quint8>(bytes.at(entry)), entries[i].size);
        EXPECT_EQ(static_cast<quint8>(bytes.at(entry + 1)), entries[i].size);
        EXPECT_EQ(static_cast<quint8>(bytes.at(entry + 2)), 16) << "colours";
        EXPECT_EQ(u16(bytes, entry + 6), 4) << "bits per pixel";
        // The last field of a directory entry is the offset of its picture's data from the start
        // of the file. For the second entry it is read at 22 + 12 = 34.
        const quint32 header = u32(bytes, entry + 12);
        // In the picture's own info header the bit count follows 4 bytes each of header size,
        // width and height and 2 of planes, hence 14. It is stored apart from the directory's
        // value, so both are checked.
        EXPECT_EQ(u16(bytes, static_cast<int>(header) + 14), 4) << "the image's own bit count";

        ASSERT_TRUE(reader.jumpToImage(i));
        // Both pictures go to the same 32-bit format with alpha, so the mask and the PNG's alpha
        // can be compared pixel by pixel.
        const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage png = resource_image(QString::fromLatin1(entries[i].png)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(entries[i].size, entries[i].size));
        // Equal sizes are required before the loop, which uses the icon's coordinates to read the
        // PNG too.
        ASSERT_EQ(png.size(), icon.size());
        int transparent = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb a = icon.pixel(x, y), b = png.pixel(x, y);
                // The PNG decides which pixels are transparent. There the icon needs just alpha 0;
                // elsewhere the comparison includes alpha, so a hole in the icon's mask where the
                // PNG is opaque fails.
                if (qAlpha(b) == 0) {
                    ++transparent;
                    EXPECT_EQ(qAlpha(a), 0) << "at " << x << ", " << y;
                } else {
                    EXPECT_EQ(a, b) << "at " << x << ", " << y;
                    // The palette entries are opaque, so this also rejects a half-transparent PNG
                    // pixel, not just a colour outside the sixteen.
                    EXPECT_NE(std::find(standard_palette.begin(), standard_palette.end(), b), standard_palette.end())
                        << "at " << x << ", " << y;
                }
            }
        }
        // More than 102 of the 1024 pixels at 32 x 32, and more than 409 of 4096 at 64 x 64.
        // Without this, two fully opaque pictures would pass the loop.
        EXPECT_GT(transparent, icon.width() * icon.height() / 10) << "the ground is transparent";
    }
}

// The bitmap icon the game's windows take shows the PNG icon's pixels, with olive where the PNG is transparent.
TEST(IconFile, BitmapIconIsThePngIconOnOlive)
{
    // std::pair deduces const char* from the literals, so names of different lengths still give
    // one element type for the list.
    for (const auto& [bmp, png] : {std::pair{"icon.bmp", "icon.png"}, std::pair{"icon@2x.bmp", "icon@2x.png"}}) {
        SCOPED_TRACE(bmp);
        const QImage keyed = resource_image(QString::fromLatin1(bmp)).convertToFormat(QImage::Format_ARGB32);
        const QImage icon = resource_image(QString::fromLatin1(png)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(keyed.size(), icon.size());
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb want = qAlpha(icon.pixel(x, y)) == 0 ? olive : icon.pixel(x, y);
                // An assertion that stops at the first wrong pixel, so a shifted picture does not
                // report hundreds of failures.
                ASSERT_EQ(keyed.pixel(x, y), want) << "at " << x << ", " << y;
            }
    }
}

// The icon shows dark-red buildings with lit yellow windows.
TEST(IconFile, ShowsDarkRedBuildingsWithYellowWindows)
{
    for (const char* file : {"icon.png", "icon@2x.png"}) {
        SCOPED_TRACE(file);
        const QImage icon = resource_image(QString::fromLatin1(file)).convertToFormat(QImage::Format_ARGB32);
        int walls = 0, windows = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                // The comparison adds 1 or 0. It includes alpha, so a transparent pixel does not
                // count whatever colour it carries.
                walls += icon.pixel(x, y) == maroon;
                windows += icon.pixel(x, y) == yellow;
            }
        const int area = icon.width() * icon.height();
        // At 32 x 32 the area is 1024, so there must be more than 204 wall pixels and more than
        // 102 window pixels; the shares carry over to the larger icon.
        EXPECT_GT(walls, area / 5);
        EXPECT_GT(windows, area / 10);
    }
}

class HeroTest : public testing::TestWithParam<const char*> {};

// Pure black is only the background: every black pixel reaches the picture's border through
// black pixels, so nothing inside the man turns transparent.
TEST_P(HeroTest, BlackIsOnlyTheBackground)
{
    const QImage hero = resource_image(QString::fromLatin1(GetParam())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(hero.isNull());
    const int w = hero.width(), h = hero.height();
    // Drops the alpha byte, which is 0xff for pixels of an RGB32 image, so that black compares as
    // 0.
    auto is_black = [&](int x, int y) { return (hero.pixel(x, y) & 0xffffff) == 0; };
    // Elements are char, not bool, because the loop below takes a reference to one and
    // std::vector<bool> has no addressable elements.
    std::vector<char> reached(static_cast<size_t>(w * h), 0);
    // Stack of a flood fill that starts from the four borders. Corners are pushed twice, which
    // does no harm because a reached pixel is skipped.
    std::vector<QPoint> todo;
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1})
            todo.emplace_back(x, y);
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 1})
            todo.emplace_back(x, y);
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        // Neighbours are pushed without a range check, so this must come before the index into
        // `reached` is computed.
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
            continue;
        char& r = reached[static_cast<size_t>(p.y() * w + p.x())];
        // A pixel is expanded at most once, which makes the loop end; a pixel of the figure stops
        // the fill.
        if (r || !is_black(p.x(), p.y()))
            continue;
        r = 1;
        // Spreads to the four side neighbours, not diagonally: black that touches the background
        // just at a corner counts as inside the man.
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    int figure = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            figure += !is_black(x, y);
            EXPECT_TRUE(!is_black(x, y) || reached[static_cast<size_t>(y * w + x)]) << "black inside the man at " << x << ", " << y;
        }
    // Guards against an empty or all-covering picture, which could pass the fill check. At 40 x 40
    // the figure must have more than 320 and fewer than 1200 pixels.
    EXPECT_GT(figure, w * h / 5);
    EXPECT_LT(figure, w * h * 3 / 4);
}

// The man is an orange head over a blue sweater, a yellow belt and blue trousers with white
// stripes, from top to bottom.
TEST_P(HeroTest, ShowsHeadSweaterBeltAndStripedTrousersTopToBottom)
{
    const QImage hero = resource_image(QString::fromLatin1(GetParam())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(hero.isNull());
    // These ranges accept shades, unlike the exact constants blue, yellow and white, from which
    // the trailing underscores set them apart. They capture nothing, so they convert to the plain
    // function pointer in Band.
    auto orange = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 190 && qBlue(c) < 110; };
    auto blue_ = [](QRgb c) { return qBlue(c) > 130 && qBlue(c) > qRed(c) + 80 && qBlue(c) > qGreen(c) + 50; };
    auto yellow_ = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 170 && qBlue(c) < 90; };
    auto white_ = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; };
    struct Band {
        const char* what;
        bool (*colour)(QRgb);
        // Neighbouring bands overlap, so a border between two parts may lie a little higher or
        // lower. The head's 0.0 to 0.35 covers rows 0 to 13 at 40 pixels and 0 to 27 at 80.
        qreal from, to;  // rows as fractions of the height
        int least;       // pixels at 1x
    };
    const Band bands[] = {
        {"orange head", orange, 0.0, 0.35, 40},
        {"blue sweater", blue_, 0.3, 0.6, 60},
        {"yellow belt", yellow_, 0.55, 0.7, 10},
        {"blue trousers", blue_, 0.65, 0.9, 30},
        {"white stripes", white_, 0.62, 0.88, 6},
    };
    // 1 for the 40-pixel picture and 2 for the 80-pixel one. Pixel counts grow with the area, so
    // the limit is multiplied by the square: 40 orange pixels become 160.
    const int scale = hero.width() / 40;
    for (const Band& band : bands) {
        int count = 0;
        for (int y = static_cast<int>(band.from * hero.height()); y < band.to * hero.height(); ++y)
            for (int x = 0; x < hero.width(); ++x)
                count += band.colour(hero.pixel(x, y));
        EXPECT_GE(count, band.least * scale * scale) << band.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Hero, HeroTest, testing::Values("hero.bmp", "hero@2x.bmp"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The file names contain characters GoogleTest does not allow in test
                             // names. Any name but "hero.bmp" yields "x2", so a third picture
                             // would need a name of its own here.
                             return std::string(info.param) == "hero.bmp" ? "x1" : "x2";
                         });

struct Glyph {
    // Without scale or extension; both_scales() appends ".bmp" and "@2x.bmp".
    const char* file;
    std::vector<QRgb> enabled_colours;  // each must appear in the left image
};

void PrintTo(const Glyph& g, std::ostream* os)
{
    *os << g.file;
}

const Glyph glyphs[] = {
    {"arrow_up", {red, black}},   {"arrow_down", {red, black}}, {"arrow_left", {red, black}},
    {"arrow_right", {red, black}}, {"quit", {red, white, grey}}, {"save", {red, blue, white, black}},
};

class GlyphTest : public testing::TestWithParam<Glyph> {
protected:
    // Returns the normal picture first, then the double one. Loading is not checked here, so the
    // caller has to test for null images.
    std::vector<QImage> both_scales() const
    {
        std::vector<QImage> images;
        for (const char* suffix : {".bmp", "@2x.bmp"})
            images.push_back(resource_image(QString::fromLatin1(GetParam().file) + QString::fromLatin1(suffix))
                                 .convertToFormat(QImage::Format_RGB32));
        return images;
    }
};

// The left image shows the glyph in its colours; the right, disabled one only in grey and
// white on olive, with as much grey as an outline needs.
TEST_P(GlyphTest, EnabledInColourDisabledInGreyAndWhite)
{
    for (const QImage& glyph : both_scales()) {
        ASSERT_FALSE(glyph.isNull());
        // Width of one image, 16 or 32; in the trace it tells which scale failed.
        const int half = glyph.width() / 2;
        SCOPED_TRACE(half);
        for (QRgb colour : GetParam().enabled_colours) {
            int count = 0;
            for (int y = 0; y < glyph.height(); ++y)
                for (int x = 0; x < half; ++x)
                    count += glyph.pixel(x, y) == colour;
            EXPECT_GT(count, 0) << "colour " << std::hex << colour << " missing from the enabled image";
        }
        int greys = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = half; x < glyph.width(); ++x) {
                const QRgb c = glyph.pixel(x, y);
                EXPECT_TRUE(c == grey || c == white || c == olive) << "at " << x << ", " << y << ": " << std::hex << c;
                greys += c == grey;
            }
        // The minimum grows with the side and not the area, as an outline does: 32 grey pixels in
        // the 16 x 16 image, 64 in the 32 x 32 one.
        EXPECT_GE(greys, 2 * half);
    }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphTest, testing::ValuesIn(glyphs),
                         [](const testing::TestParamInfo<Glyph>& info) { return std::string(info.param.file); });

struct Arrow {
    const char* file;
    // Selects the scan direction: lines are columns for these arrows and rows for the others.
    bool across;   // points left or right
    bool forward;  // points right or down
};

// Each arrow points the way its file names: its widest red line, the head, lies on that side.
TEST(ArrowGlyphs, HeadsPointTheNamedWay)
{
    const Arrow arrows[] = {
        {"arrow_up", false, false},
        {"arrow_down", false, true},
        {"arrow_left", true, false},
        {"arrow_right", true, true},
    };
    for (const Arrow& arrow : arrows) {
        for (const char* suffix : {".bmp", "@2x.bmp"}) {
            const QString file = QString::fromLatin1(arrow.file) + QString::fromLatin1(suffix);
            SCOPED_TRACE(file.toStdString());
            const QImage glyph = resource_image(file).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(glyph.isNull());
            // Limiting both loops to the height keeps the scan in the left, enabled image.
            const int size = glyph.height();  // the enabled image is size x size
            int widest = -1, widest_count = 0;
            for (int line = 0; line < size; ++line) {
                int count = 0;
                for (int along = 0; along < size; ++along)
                    count += (arrow.across ? glyph.pixel(line, along) : glyph.pixel(along, line)) == red;
                // Strictly greater, so the first of equally wide lines wins. With no red at all
                // `widest` stays -1, and the shaft check below then fails.
                if (count > widest_count) {
                    widest = line;
                    widest_count = count;
                }
            }
            // For size 16, an arrow pointing right or down needs its widest line in 8 to 15, the
            // others in 0 to 7.
            EXPECT_EQ(widest >= size / 2, arrow.forward) << "widest red line " << widest;
            // The shaft is narrower than the head.
            const int shaft_line = arrow.forward ? size / 8 : size - 1 - size / 8;
            int shaft = 0;
            for (int along = 0; along < size; ++along)
                shaft += (arrow.across ? glyph.pixel(shaft_line, along) : glyph.pixel(along, shaft_line)) == red;
            EXPECT_GT(shaft, 0);
            // The shaft must be less than half the head's width: a head 11 pixels wide allows at
            // most 5.
            EXPECT_LT(shaft * 2, widest_count);
        }
    }
}

} // namespace
