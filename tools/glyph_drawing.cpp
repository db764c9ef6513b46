// Two-image button glyphs: the enabled image on the left, the disabled one on the right,
// both 16 x 16 units on olive, drawn without smoothing in the standard 16 colours.
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <functional>

#include "drawings.h"
#include "picture_files.h"

namespace pictures {
namespace {

using namespace colour16;

QPainterPath polygon_path(const QPolygonF& polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// The polygon moved inwards by `d` along every edge's normal (edges meet at mitred corners).
QPolygonF inset(const QPolygonF& polygon, qreal d)
{
    const int n = static_cast<int>(polygon.size());
    qreal area = 0;
    for (int i = 0; i < n; ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % n];
        area += a.x() * b.y() - b.x() * a.y();
    }
    const qreal inward = area > 0 ? 1 : -1;  // clockwise on screen has positive area here
    auto shifted = [&](int i, QPointF& origin, QPointF& direction) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % n];
        direction = b - a;
        const qreal length = std::hypot(direction.x(), direction.y());
        const QPointF normal(-direction.y() / length * inward, direction.x() / length * inward);
        origin = a + normal * d;
    };
    QPolygonF result;
    for (int i = 0; i < n; ++i) {
        QPointF o1, d1, o2, d2;
        shifted((i + n - 1) % n, o1, d1);
        shifted(i, o2, d2);
        const qreal cross = d1.x() * d2.y() - d1.y() * d2.x();
        const QPointF delta = o2 - o1;
        const qreal t = (delta.x() * d2.y() - delta.y() * d2.x()) / cross;
        result << o1 + d1 * t;
    }
    return result;
}

// The band between a shape's edge and the same shape inset by `width`.
QPainterPath frame(const QPolygonF& shape, qreal width)
{
    return polygon_path(shape).subtracted(polygon_path(inset(shape, width)));
}

QPainterPath rect_path(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

QPainterPath disc(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The disabled look: the outline in grey, with a white copy one unit down and right.
void draw_embossed(QPainter& p, const QPainterPath& outline)
{
    p.fillPath(outline.translated(1, 1), white);
    p.fillPath(outline, grey);
}

QImage two_image_glyph(int scale, const std::function<void(QPainter&)>& enabled, const QPainterPath& disabled)
{
    QImage image(32 * scale, 16 * scale, QImage::Format_RGB32);
    image.fill(olive);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.save();
    enabled(p);
    p.restore();
    p.translate(16, 0);
    draw_embossed(p, disabled);
    return image;
}

// An upward arrow in a 16 x 16 box, symmetric about x = 8. Its slanted edges are offset by a
// quarter unit so that no pixel centre lies on them at scale 1 or 2, where the rasteriser's
// tie rule would make the two sides differ.
QPolygonF up_arrow()
{
    return {{8, 0.25}, {15.75, 8}, {11, 8}, {11, 15}, {5, 15}, {5, 8}, {0.25, 8}};
}

} // namespace

QImage draw_arrow_glyph(Direction direction, int scale)
{
    // Turning about the box's centre maps pixel centres onto pixel centres, so all four
    // arrows are the same pixels turned.
    const qreal angle = direction == Direction::up ? 0
        : direction == Direction::right           ? 90
        : direction == Direction::down            ? 180
                                                  : 270;
    const QTransform turn = QTransform().translate(8, 8).rotate(angle).translate(-8, -8);
    const QPolygonF outer = turn.map(up_arrow());
    const QPolygonF inner = turn.map(inset(up_arrow(), 1));
    return two_image_glyph(
        scale,
        [&](QPainter& p) {
            p.fillPath(polygon_path(outer), black);
            p.fillPath(polygon_path(inner), red);
        },
        frame(outer, 1));
}

QImage draw_quit_glyph(int scale)
{
    const QPointF centre(8, 8);
    const QPainterPath ring = disc(centre, 7.5).subtracted(disc(centre, 5.2));
    return two_image_glyph(
        scale,
        [&](QPainter& p) {
            // A ring lit from the upper left, then the red sign with its white bar.
            p.fillPath(disc(centre, 7.5), grey);
            p.fillPath(disc(centre - QPointF(0.6, 0.6), 6.6), white);
            p.fillPath(disc(centre, 6.4), silver);
            p.fillPath(disc(centre, 5.2), maroon);
            p.fillPath(disc(centre - QPointF(0.3, 0.3), 4.6), red);
            p.fillPath(rect_path(4.5, 7, 7, 2), white);
        },
        ring);
}

QImage draw_save_glyph(int scale)
{
    const QPolygonF sheet{{0, 0}, {9, 0}, {9, 11}, {0, 11}};
    const QPolygonF disk{{6, 7}, {16, 7}, {16, 16}, {6, 16}};
    const QPolygonF label{{8, 8}, {14, 8}, {14, 12}, {8, 12}};
    // The arrow leaves the sheet to the right and bends down into the disk.
    QPainterPath arrow = rect_path(8, 2, 5, 2).united(rect_path(11, 2, 2, 4));
    arrow = arrow.united(polygon_path(QPolygonF{{9.5, 5.5}, {14.5, 5.5}, {12, 8}}));

    QPainterPath outline = frame(sheet, 1).subtracted(polygon_path(disk));
    for (qreal y : {3, 5})
        outline = outline.united(rect_path(2, y, 5, 1));
    outline = outline.united(frame(disk, 1)).united(frame(label, 1)).united(arrow);

    return two_image_glyph(
        scale,
        [&](QPainter& p) {
            p.fillPath(polygon_path(sheet), black);
            p.fillPath(polygon_path(inset(sheet, 1)), white);
            for (qreal y : {3, 5, 7})
                p.fillPath(rect_path(2, y, y == 7 ? 3 : 5, 1), navy);
            p.fillPath(polygon_path(disk), black);
            p.fillPath(rect_path(8, 8, 6, 4), blue);
            p.fillPath(rect_path(9, 9, 4, 1), white);
            p.fillPath(rect_path(9, 13, 5, 3), silver);
            p.fillPath(rect_path(12, 14, 1, 2), black);
            p.fillPath(arrow, red);
        },
        outline);
}

} // namespace pictures
