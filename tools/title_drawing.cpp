// The main menu's title scene: a brick wall between marble pillars under spotlights,
// the maker's name and the game's title on the wall, a dark floor below.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

#include "drawings.h"

namespace pictures {
namespace {

// Everything is laid out in these units; draw_title scales the painter, so no drawing function
// deals with output pixels.
constexpr qreal width = 496;
constexpr qreal height = 410;
constexpr qreal floor_top = 274;  // the floor fills the lower third
constexpr qreal pillar_width = 58;
// The wall runs from 76 to 420. The 18 is the margin outside each pillar and must match the
// positions that draw_title passes to draw_pillar.
constexpr qreal wall_left = 18 + pillar_width;
constexpr qreal wall_right = width - 18 - pillar_width;

// The three spotlights: where each hangs and where its beam lands on the wall.
struct Spotlight {
    QPointF lamp;
    QPointF spot;
    // Used twice: as the reach of the light on the wall, and as the base from which draw_beams
    // takes the width of its cones.
    qreal radius;
};
constexpr std::array<Spotlight, 3> spotlights = {{
    {{150, 4}, {160, 120}, 120},
    {{346, 4}, {336, 120}, 120},
    {{248, 4}, {248, 200}, 150},
}};

// Stands in for a random number, so a brick gets the same shade on every run and at every scale.
// The arithmetic is unsigned, so overflow and the column -1 simply wrap.
unsigned brick_hash(int column, int row)
{
    unsigned h = static_cast<unsigned>(column * 2654435761u) ^ static_cast<unsigned>(row * 40503u);
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

void draw_wall(QPainter& p)
{
    const QRectF wall(wall_left, 0, wall_right - wall_left, floor_top);
    p.fillRect(wall, QColor(34, 22, 20));  // mortar
    constexpr qreal brick_w = 30, brick_h = 13, joint = 2;
    p.setPen(Qt::NoPen);
    for (int row = 0; row * brick_h < floor_top; ++row) {
        // Odd rows shift by half a brick. Starting at column -1 fills the gap this leaves: that
        // brick's cell begins at 76 - 30 + 15 = 61 and is cut off at the wall's edge. In even rows
        // the same column lies wholly outside and vanishes in the intersection.
        const qreal offset = row % 2 ? brick_w / 2 : 0;
        for (int column = -1; wall_left + column * brick_w + offset < wall_right; ++column) {
            const unsigned h = brick_hash(column, row);
            // A shade of 0 to 17 moves the colour from (112, 44, 34) up to (129, 52, 39), with red
            // changing most so that the hue stays brick-like.
            const int shade = static_cast<int>(h % 18);
            p.setBrush(QColor(112 + shade, 44 + shade / 2, 34 + shade / 3));
            const QRectF brick(wall_left + column * brick_w + offset + joint / 2, row * brick_h + joint / 2,
                               brick_w - joint, brick_h - joint);
            p.drawRect(brick.intersected(wall));
            p.setBrush(QColor(255, 220, 200, 18));  // a lit upper edge on every brick
            p.drawRect(QRectF(brick.topLeft(), QSizeF(brick.width(), 2)).intersected(wall));
        }
    }
    // Darkness over the whole wall, taken back where the spotlights fall.
    p.fillRect(wall, QColor(0, 0, 0, 175));
    p.save();
    p.setClipRect(wall);
    // Plus adds the light to the darkened bricks, and overlapping spots add up. Each gradient ends
    // in black, which adds nothing, so filling the whole wall leaves no visible rim at the radius.
    // The restore below ends both this mode and the clip.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const Spotlight& s : spotlights) {
        QRadialGradient light(s.spot, s.radius);
        light.setColorAt(0, QColor(136, 106, 78));
        light.setColorAt(0.45, QColor(66, 50, 36));
        light.setColorAt(1, QColor(0, 0, 0));
        p.fillRect(wall, light);
    }
    p.restore();
}

// Fills the height from the top edge to floor_top: a dark block down to 20, the capital to 34, the
// shaft to 252 and the base to 274. The slabs stand on each other's edges, so a changed height
// must be carried through to its neighbours.
void draw_pillar(QPainter& p, qreal left)
{
    const qreal right = left + pillar_width;
    const qreal shaft_top = 34, shaft_bottom = floor_top - 22;

    // A rounded shaft: dark at both sides, lit a little left of the middle.
    QLinearGradient round(left, 0, right, 0);
    round.setColorAt(0, QColor(70, 68, 66));
    round.setColorAt(0.35, QColor(200, 196, 188));
    round.setColorAt(0.55, QColor(168, 164, 158));
    round.setColorAt(1, QColor(56, 54, 52));
    const QRectF shaft(left + 6, shaft_top, pillar_width - 12, shaft_bottom - shaft_top);
    p.fillRect(shaft, round);

    // Marble veins and flutes.
    p.save();
    // The veins need this clip: the fourth starts at y = 195 and runs 110 further down, past the
    // shaft's end at 252.
    p.setClipRect(shaft);
    p.setPen(QPen(QColor(120, 116, 124, 70), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        QPainterPath vein;
        const qreal x0 = left + 10 + i * 11;
        const qreal y0 = shaft_top + 20 + i * 47;
        vein.moveTo(x0, y0);
        vein.cubicTo(x0 + 14, y0 + 22, x0 - 8, y0 + 44, x0 + 10, y0 + 70);
        vein.cubicTo(x0 + 16, y0 + 80, x0 + 4, y0 + 96, x0 + 12, y0 + 110);
        p.drawPath(vein);
    }
    p.setPen(QPen(QColor(0, 0, 0, 45), 1));
    for (qreal x = left + 13; x < right - 8; x += 8)
        p.drawLine(QPointF(x, shaft_top), QPointF(x, shaft_bottom));
    p.restore();

    // Capital and base: wider slabs in the same marble.
    QLinearGradient slab(left - 4, 0, right + 4, 0);
    slab.setColorAt(0, QColor(80, 78, 76));
    slab.setColorAt(0.35, QColor(210, 206, 198));
    slab.setColorAt(1, QColor(62, 60, 58));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    for (const QRectF& r : {QRectF(left - 2, shaft_top - 14, pillar_width + 4, 8),
                            QRectF(left + 2, shaft_top - 6, pillar_width - 4, 6),
                            QRectF(left + 2, shaft_bottom, pillar_width - 4, 8),
                            QRectF(left - 2, shaft_bottom + 8, pillar_width + 4, 14)}) {
        p.setBrush(slab);
        p.drawRect(r);
    }
    p.fillRect(QRectF(left - 4, 0, pillar_width + 8, shaft_top - 14), QColor(24, 22, 22));
}

void draw_floor(QPainter& p)
{
    QLinearGradient depth(0, floor_top, 0, height);
    depth.setColorAt(0, QColor(46, 42, 44));
    depth.setColorAt(1, QColor(10, 10, 12));
    p.fillRect(QRectF(0, floor_top, width, height - floor_top), depth);

    // Tiles in perspective, their lines running to a point on the horizon.
    const QPointF vanish(width / 2, floor_top - 120);
    p.save();
    p.setClipRect(QRectF(0, floor_top, width, height - floor_top));
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    for (int i = -12; i <= 12; ++i) {
        const QPointF foot(width / 2 + i * 70, height);
        // Cuts the line from the vanishing point to the foot where it crosses floor_top, a
        // fraction of 120 / 256 = 0.47 along. A foot 70 from the middle therefore meets the wall
        // about 33 from it.
        const QPointF at_top = vanish + (foot - vanish) * ((floor_top - vanish.y()) / (height - vanish.y()));
        p.drawLine(at_top, foot);
    }
    // Growing steps make the tiles look nearer towards the viewer. Six lines result, from t = 0.06
    // (y about 282) to 0.63 (y about 360); the next value passes 1.
    for (qreal t = 0.06; t < 1; t *= 1.6) {
        const qreal y = floor_top + (height - floor_top) * t;
        p.drawLine(QPointF(0, y), QPointF(width, y));
    }
    // Pools of light under the spotlights.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const Spotlight& s : spotlights) {
        const QPointF pool(s.spot.x(), floor_top + 38);
        QRadialGradient light(pool, 90);
        light.setColorAt(0, QColor(90, 74, 60));
        light.setColorAt(1, QColor(0, 0, 0));
        p.save();
        // Flattens the round light about its own centre: the last translate applies first, moving
        // the centre to the origin for the scaling. The radius of 90 becomes 31.5 in height, so
        // the pool starts at about 280 and stays clear of the wall's foot.
        p.translate(pool);
        p.scale(1, 0.35);
        p.translate(-pool);
        p.fillRect(QRectF(pool.x() - 90, pool.y() - 90, 180, 180), light);
        p.restore();
    }
    // Returns to normal painting; still in Plus mode, the dark strip below would brighten the
    // floor instead of covering it.
    p.restore();
    p.fillRect(QRectF(0, floor_top, width, 3), QColor(16, 14, 14));  // the wall's foot
}

void draw_beams(QPainter& p)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    // Nested cones of faint light give each beam a soft edge.
    for (const Spotlight& s : spotlights) {
        // The cones overlap in Plus mode, so the middle receives all four layers and the outer
        // edge just one. At floor level the first lamp's widest cone reaches 120 * 0.8 = 96 to
        // either side of its spot.
        for (qreal spread : {0.8, 0.62, 0.44, 0.26}) {
            QPainterPath cone;
            cone.moveTo(s.lamp + QPointF(-4, 6));
            cone.lineTo(s.spot.x() - s.radius * spread, floor_top);
            cone.lineTo(s.spot.x() + s.radius * spread, floor_top);
            cone.lineTo(s.lamp + QPointF(4, 6));
            cone.closeSubpath();
            QRadialGradient beam(s.lamp, floor_top);
            beam.setColorAt(0, QColor(26, 23, 18));
            beam.setColorAt(1, QColor(0, 0, 0));
            p.setBrush(beam);
            p.drawPath(cone);
        }
    }
    p.restore();
    // The lamps come after the restore so that they are painted opaque, over the tips of the
    // cones.
    for (const Spotlight& s : spotlights) {
        p.setPen(QPen(QColor(10, 10, 10), 1));
        p.setBrush(QColor(60, 60, 64));
        p.drawRoundedRect(QRectF(s.lamp.x() - 8, s.lamp.y() - 8, 16, 14), 3, 3);
        p.setBrush(QColor(255, 240, 200));
        p.drawEllipse(QPointF(s.lamp.x(), s.lamp.y() + 6), 5, 2.2);
    }
}

// Text as a path, so it scales with the picture and takes a gradient and an outline.
QPainterPath centred_text(const QString& text, const QString& family, qreal pixel_size, qreal max_width,
                          qreal baseline)
{
    QFont font(family);
    font.setPixelSize(static_cast<int>(pixel_size));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Keeps the outlines from being fitted to the pixel grid at the unscaled size, which would
    // show once the picture is enlarged.
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // Only ever narrows: a 400 wide text with 320 available gets 0.8 across and keeps its height.
    // Empty text has width 0 and takes the 1.0 branch, so nothing is divided by zero.
    const qreal squeeze = box.width() > max_width ? max_width / box.width() : 1.0;
    // The calls apply to the path in reverse: its centre moves to x = 0, it is squeezed there,
    // then it is placed. The vertical position is not centred, so the letters stand on the given
    // baseline.
    QTransform t;
    t.translate(width / 2, baseline);
    t.scale(squeeze, 1);
    t.translate(-box.center().x(), 0);
    return t.map(path);
}

void draw_lettering(QPainter& p)
{
    const qreal max_width = wall_right - wall_left - 24;

    const QPainterPath maker = centred_text(QStringLiteral("VELMORA"), QStringLiteral("Liberation Serif"), 46,
                                            max_width, 112);
    const QRectF mb = maker.boundingRect();
    // Spans the measured letters, so the colour stops fall at the same heights whatever font size
    // is used. The quick change between 0.45 and 0.55 gives the metallic band.
    QLinearGradient gold(0, mb.top(), 0, mb.bottom());
    gold.setColorAt(0, QColor(255, 244, 170));
    gold.setColorAt(0.45, QColor(236, 186, 60));
    gold.setColorAt(0.55, QColor(196, 136, 24));
    gold.setColorAt(1, QColor(250, 214, 110));
    p.fillPath(maker.translated(3, 4), QColor(0, 0, 0, 150));
    p.setPen(QPen(QColor(90, 56, 8), 1.6));
    p.setBrush(gold);
    p.drawPath(maker);

    const QPainterPath title = centred_text(QStringLiteral("БРУСВЕЛЬ"), QStringLiteral("Liberation Sans"), 64,
                                            max_width, 210);
    const QRectF tb = title.boundingRect();
    QLinearGradient blue(0, tb.top(), 0, tb.bottom());
    blue.setColorAt(0, QColor(170, 214, 255));
    blue.setColorAt(0.45, QColor(56, 130, 250));
    blue.setColorAt(0.55, QColor(24, 84, 214));
    blue.setColorAt(1, QColor(80, 150, 255));
    p.fillPath(title.translated(3, 5), QColor(0, 0, 0, 160));
    // The pale outline goes first and wider. The second pass covers its inner part with the fill
    // and a 1.2 dark line, leaving a pale rim about 0.6 wide outside the letters.
    p.setPen(QPen(QColor(210, 230, 255), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(title);
    p.setPen(QPen(QColor(8, 26, 90), 1.2));
    p.setBrush(blue);
    p.drawPath(title);
}

void draw_vignette(QPainter& p)
{
    // Clear up to 0.55 of the radius of 372, about 205 from the centre. The bottom corners lie
    // about 335 away and get an alpha near 130.
    QRadialGradient dark(QPointF(width / 2, height * 0.45), width * 0.75);
    dark.setColorAt(0.55, QColor(0, 0, 0, 0));
    dark.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(QRectF(0, 0, width, height), dark);
}

} // namespace

// The scale must be at least 1, as 0 would give an image with no pixels to paint on; 2 gives 992
// by 820. The order of the calls is the stacking order: the outer beams spread to x = 64 and 432,
// past the wall's edges, so the pillars come after them. The vignette is last because it darkens
// everything, lettering included.
QImage draw_title(int scale)
{
    QImage image(static_cast<int>(width) * scale, static_cast<int>(height) * scale, QImage::Format_RGB32);
    // Remains visible, under the vignette, in the margins outside the pillars.
    image.fill(QColor(8, 8, 10));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw_wall(p);
    draw_floor(p);
    draw_beams(p);
    draw_pillar(p, 18);
    draw_pillar(p, width - 18 - pillar_width);
    draw_lettering(p);
    draw_vignette(p);
    return image;
}

} // namespace pictures
