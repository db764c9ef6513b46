// The application icon: a cluster of dark-red city buildings with lit yellow windows. The window
// icon is its 32 x 32 drawing (and that drawing doubled); the desktop's icons lay the same city out
// anew at each size, every edge on a whole pixel, so that none of them is a scaled bitmap.
#include <QPainter>

#include <vector>

#include "drawings.h"
#include "picture_files.h"

namespace pictures {
namespace {

using namespace colour16;

// The buildings, back to front, in units of the 32 x 32 drawing; all stand on its bottom edge.
// Windows are lit but for every `unlit_every`-th, counted along the rows.
struct Building {
    QRect walls;
    int unlit_every;
};
const Building buildings[] = {
    {{11, 2, 10, 30}, 4},
    {{1, 11, 11, 21}, 5},
    {{21, 7, 10, 25}, 3},
    {{7, 19, 13, 13}, 6},
};
const QRect mast{15, 0, 2, 2};  // on the tallest building's roof
constexpr int units = 32;

// What each size draws, in whole pixels: the outline's width, the windows' side, their pitch and
// their margin from the walls' outer edge. From 64 pixels on a window has a frame across it, from
// 128 a sill and the mast an aerial with a red light: details that smaller sizes have no room for.
struct Hints {
    int size;
    int outline, window, pitch, margin;
    int frame = 0, sill = 0, aerial = 0;
};
const Hints hints_by_size[] = {
    {16, 1, 1, 2, 2},
    {24, 1, 2, 3, 2},
    {32, 1, 2, 3, 2},  // the window icon's own drawing
    {48, 1, 3, 5, 3},
    {64, 2, 5, 7, 4, 1},
    {128, 3, 9, 12, 8, 1, 1, 2},
    {256, 5, 18, 24, 16, 2, 2, 4},
};

const Hints& hints_for(int size)
{
    for (const Hints& h : hints_by_size)
        if (h.size == size)
            return h;
    qFatal("no icon is drawn at %d pixels", size);
}

// Flat rectangles, in the order they are painted.
using Parts = std::vector<std::pair<QRect, QColor>>;

struct Window {
    QRect rect;
    bool lit;
};

// The city laid out at one size, in pixels.
struct City {
    const Hints& hints;
    Parts mast;
    std::vector<QRect> walls;
    std::vector<std::vector<Window>> windows;  // of each building
};

City lay_out(const Hints& h)
{
    // Unit edges fall on whole pixels, rounded down, so that buildings that share an edge in the
    // drawing share it at every size.
    const auto px = [&h](int unit) { return unit * h.size / units; };
    City city{h, {}, {}, {}};
    const QRect mast_px(QPoint(px(mast.left()), 0), QPoint(px(mast.right() + 1) - 1, px(mast.bottom() + 1) - 1));
    if (h.aerial == 0) {
        city.mast.emplace_back(mast_px, black);
    } else {
        // A pole on a low base, its red light at the top.
        const int base_top = mast_px.bottom() + 1 - h.aerial;
        const int pole_left = mast_px.center().x() + 1 - h.aerial / 2;
        city.mast.emplace_back(QRect(mast_px.left(), base_top, mast_px.width(), h.aerial), black);
        city.mast.emplace_back(QRect(pole_left, 0, h.aerial, base_top), black);
        city.mast.emplace_back(QRect(pole_left - 1, 0, h.aerial + 2, h.aerial + 1), red);
    }
    for (const Building& b : buildings) {
        const QRect walls(QPoint(px(b.walls.left()), px(b.walls.top())), QPoint(px(b.walls.right() + 1) - 1, h.size - 1));
        city.walls.push_back(walls);
        std::vector<Window>& windows = city.windows.emplace_back();
        // A window and its sill may touch the outline on the right, never the ground.
        int n = 0;
        for (int y = walls.top() + h.margin; y + h.window <= h.size - h.margin; y += h.pitch)
            for (int x = walls.left() + h.margin; x + h.window + h.sill <= walls.right() + 1 - h.outline; x += h.pitch)
                windows.push_back({QRect(x, y, h.window, h.window), ++n % b.unlit_every != 0});
    }
    return city;
}

// A building's walls: an outline on the left, top and right around the wall colour.
Parts wall_parts(const Hints& h, const QRect& walls)
{
    return {{walls, black}, {walls.adjusted(h.outline, h.outline, -h.outline, 0), maroon}};
}

// A window's sill, pane and the two bars of its frame.
Parts window_parts(const Hints& h, const Window& w)
{
    Parts parts;
    if (h.sill > 0)
        parts.emplace_back(QRect(w.rect.left() - h.sill, w.rect.bottom() + 1, w.rect.width() + 2 * h.sill, h.sill), silver);
    parts.emplace_back(w.rect, w.lit ? yellow : black);
    if (h.frame > 0) {
        const int middle = (h.window - h.frame) / 2;
        const QColor bars = w.lit ? olive : grey;
        parts.emplace_back(QRect(w.rect.left() + middle, w.rect.top(), h.frame, h.window), bars);
        parts.emplace_back(QRect(w.rect.left(), w.rect.top() + middle, h.window, h.frame), bars);
    }
    return parts;
}

// Every rectangle of the city: the mast, then each building's walls and its windows.
Parts all_parts(const City& city)
{
    Parts parts = city.mast;
    for (size_t i = 0; i < city.walls.size(); ++i) {
        for (const auto& part : wall_parts(city.hints, city.walls[i]))
            parts.push_back(part);
        for (const Window& w : city.windows[i])
            for (const auto& part : window_parts(city.hints, w))
                parts.push_back(part);
    }
    return parts;
}

// The city painted with every pixel `scale` pixels square.
QImage paint(const City& city, int scale)
{
    const int side = city.hints.size * scale;
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(scale, scale);
    for (const auto& [rect, colour] : all_parts(city))
        p.fillRect(rect, colour);
    return image;
}

QByteArray svg_rect(const QRect& r, const QColor& colour)
{
    return QStringLiteral(R"(<rect x="%1" y="%2" width="%3" height="%4" fill="%5"/>)")
        .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(colour.name())
        .toLatin1();
}

} // namespace

QImage draw_icon(int scale)
{
    return paint(lay_out(hints_for(units)), scale);
}

QImage draw_desktop_icon(int size)
{
    return paint(lay_out(hints_for(size)), 1);
}

QByteArray desktop_icon_svg()
{
    // The largest drawing; its windows are two symbols, a lit and a dark one, placed where each stands.
    const Hints& h = hints_for(256);
    const City city = lay_out(h);
    QByteArray svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
        " width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\" shape-rendering=\"crispEdges\">\n")
        .arg(h.size).toLatin1();
    svg += "<defs>\n";
    for (const bool lit : {true, false}) {
        svg += lit ? "<g id=\"lit\">" : "<g id=\"dark\">";
        for (const auto& [rect, colour] : window_parts(h, {QRect(0, 0, h.window, h.window), lit}))
            svg += svg_rect(rect, colour);
        svg += "</g>\n";
    }
    svg += "</defs>\n";
    for (const auto& [rect, colour] : city.mast)
        svg += svg_rect(rect, colour) + '\n';
    for (size_t i = 0; i < city.walls.size(); ++i) {
        for (const auto& [rect, colour] : wall_parts(h, city.walls[i]))
            svg += svg_rect(rect, colour) + '\n';
        for (const Window& w : city.windows[i])
            svg += QStringLiteral(R"(<use xlink:href="#%1" x="%2" y="%3"/>)")
                       .arg(w.lit ? QStringLiteral("lit") : QStringLiteral("dark"))
                       .arg(w.rect.x()).arg(w.rect.y()).toLatin1() + '\n';
    }
    svg += "</svg>\n";
    return svg;
}

QImage on_olive(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(colour16::olive);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

} // namespace pictures
