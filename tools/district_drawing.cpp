// The district maps: roads, yards and houses of a grid, seen from above.
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

#include "drawings.h"

namespace pictures {
namespace {

// Paints one district's grid into an image, from the ground up: pavement, then roads, then yards,
// then a house on every no_way cell. draw_district owns the image and the painter; the drawing
// functions share that painter and read place types through Grid, whose cells count from 1. Roads
// and lawns both get their outline from joined_area, which merges like neighbours into one shape.
// Coordinates are in unscaled map units, and the painter's scale turns them into pixels. The
// variety of yards and chimneys comes from a hash of the cell, so the same grid gives the same
// picture.
constexpr int cell_w = world::cell_width;
constexpr int cell_h = world::cell_height;
// It applies on both sides of a border, so a road and a lawn in neighbouring cells have 12 units
// of pavement between them.
constexpr qreal margin = 6;  // pavement between a cell's content and a neighbour of another kind

const QColor pavement{184, 182, 176};
const QColor pavement_joint{168, 166, 160};
const QColor kerb{120, 118, 112};
const QColor asphalt{32, 32, 34};
const QColor road_line{250, 206, 20};
const QColor lawn{104, 178, 72};
const QColor lawn_edge{72, 140, 48};
// The alpha of 60 lets the ground show through, so whatever the shadow falls on must be painted
// first.
const QColor shadow{0, 0, 0, 60};

// The order matters: draw_roads uses these values as indexes into its `open` and `reach` arrays,
// which list left, right, up and down as 0 to 3.
enum Side { left, right, up, down };

// The grid with the place types of the engine; outside the grid reads no_way.
class Grid {
public:
    // The picture is kept by reference and must outlive the grid; the link end is copied.
    Grid(const world::DistrictPicture& picture, const world::Cell& link_end)
        : picture_(picture)
        , link_end_(link_end)
    {
    }

    std::int32_t at(int x, int y) const
    {
        // Callers ask for all four neighbours of a cell without checking for the edge, so x or y
        // may be 0 or one past the last. This test must come before the array is read.
        if (y < 1 || y > PlaceMap::rows || x < 1 || x > PlaceMap::columns)
            return no_way;
        return world::place_type(picture_[y - 1][x - 1]);
    }

    // The link road leaves the picture from this cell towards `side`.
    bool runs_off(int x, int y, Side side) const
    {
        // The grid itself can't show this way out, because the cell beyond the edge reads as
        // no_way. It holds just for the link's end, and only if that cell lies in the first or
        // last column.
        if (x != link_end_.x || y != link_end_.y)
            return false;
        return (side == left && x == 1) || (side == right && x == PlaceMap::columns);
    }

private:
    const world::DistrictPicture& picture_;
    world::Cell link_end_;
};

QRectF cell_rect(int x, int y)
{
    // Cell (1, 1) starts at the origin; cell (3, 2) starts at two cell widths across and one cell
    // height down.
    return {qreal(cell_w * (x - 1)), qreal(cell_h * (y - 1)), qreal(cell_w), qreal(cell_h)};
}

QPointF cell_centre(int x, int y)
{
    return cell_rect(x, y).center();
}

// A small deterministic hash to vary the look of similar cells.
unsigned cell_hash(int x, int y, int salt)
{
    // The products are computed as int before the cast, so x has to stay below 30, y below 111 and
    // salt below 26 to fit. A different salt gives the same cell an independent choice: yards use
    // 1 and chimneys 2.
    unsigned h = static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(y * 19349663)
        ^ static_cast<unsigned>(salt * 83492791);
    // Folds the high bits into the low ones, since the callers take small remainders such as % 4
    // and % 5.
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// The area of all cells of one place type, joined where neighbours of that type meet:
// each cell's core (inset by the margin) plus an arm towards each like neighbour, plus the
// corner square where four like cells meet. Outer corners of the core are rounded.
QPainterPath joined_area(const Grid& grid, std::int32_t type, qreal radius)
{
    QPainterPath area;
    // The pieces added below overlap, for example a corner square over its rounded core. With the
    // default odd-even rule such overlaps would turn into holes.
    area.setFillRule(Qt::WindingFill);
    for (int y = 1; y <= PlaceMap::rows; ++y) {
        for (int x = 1; x <= PlaceMap::columns; ++x) {
            if (grid.at(x, y) != type)
                continue;
            const QRectF r = cell_rect(x, y);
            // The link road has no neighbour beyond the picture, so runs_off opens that side for
            // it. Lawns open only towards real neighbours.
            const bool open_left = grid.at(x - 1, y) == type || (type == road && grid.runs_off(x, y, left));
            const bool open_right = grid.at(x + 1, y) == type || (type == road && grid.runs_off(x, y, right));
            const bool open_up = grid.at(x, y - 1) == type;
            const bool open_down = grid.at(x, y + 1) == type;
            const QRectF core = r.adjusted(margin, margin, -margin, -margin);

            // The core with rounded corners where both sides of the corner are closed.
            QPainterPath core_path;
            core_path.addRoundedRect(core, radius, radius);
            area.addPath(core_path);
            // Fills in the rounding at a corner where an arm starts on either side, so that the
            // arm joins the core without a notch. `d` points from the corner into the core: for a
            // road's top left corner it is (12, 12), for its bottom right (-12, -12). normalized()
            // is needed because negative steps give a rectangle of negative size.
            auto square_corner = [&](bool a, bool b, QPointF corner) {
                if (a || b) {
                    const QPointF d(corner.x() < core.center().x() ? radius : -radius,
                                    corner.y() < core.center().y() ? radius : -radius);
                    area.addRect(QRectF(corner, corner + d).normalized());
                }
            };
            square_corner(open_left, open_up, core.topLeft());
            square_corner(open_right, open_up, core.topRight());
            square_corner(open_left, open_down, core.bottomLeft());
            square_corner(open_right, open_down, core.bottomRight());

            // Arms reach the cell's edge; the link road runs past the picture's edge.
            const qreal beyond = 10;
            // An arm spans only the margin, and the neighbour adds its own from the other side, so
            // the two meet on the shared edge. Past the picture's edge it goes 10 units further,
            // which keeps the kerb line at its end out of sight.
            if (open_left)
                area.addRect(QRectF(QPointF(r.left() - (x == 1 ? beyond : 0), core.top()),
                                    QPointF(core.left(), core.bottom())));
            if (open_right)
                area.addRect(QRectF(QPointF(core.right(), core.top()),
                                    QPointF(r.right() + (x == PlaceMap::columns ? beyond : 0), core.bottom())));
            if (open_up)
                area.addRect(QRectF(QPointF(core.left(), r.top()), QPointF(core.right(), core.top())));
            if (open_down)
                area.addRect(QRectF(QPointF(core.left(), core.bottom()), QPointF(core.right(), r.bottom())));
            // Where four like cells meet, the arms leave a 12 by 12 hole of pavement around the
            // shared point. Each of the four cells fills its own 6 by 6 quarter of it here.
            if (open_right && open_down && grid.at(x + 1, y + 1) == type && grid.at(x + 1, y) == type)
                area.addRect(QRectF(core.bottomRight(), r.bottomRight()));
            if (open_right && open_up && grid.at(x + 1, y - 1) == type && grid.at(x + 1, y) == type)
                area.addRect(QRectF(QPointF(core.right(), r.top()), QPointF(r.right(), core.top())));
            if (open_left && open_down && grid.at(x - 1, y + 1) == type && grid.at(x - 1, y) == type)
                area.addRect(QRectF(QPointF(r.left(), core.bottom()), QPointF(core.left(), r.bottom())));
            if (open_left && open_up && grid.at(x - 1, y - 1) == type && grid.at(x - 1, y) == type)
                area.addRect(QRectF(r.topLeft(), core.topLeft()));
        }
    }
    // Merges the pieces into one outline; otherwise the pen would also trace the seams between
    // cores, arms and corners.
    return area.simplified();
}

void draw_pavement(QPainter& p)
{
    // A new QImage has undefined contents, so this fill has to cover the whole map before anything
    // else is drawn.
    p.fillRect(QRectF(0, 0, cell_w * PlaceMap::columns, cell_h * PlaceMap::rows), pavement);
    // Paving slabs: a quiet grid of joints.
    p.setPen(QPen(pavement_joint, 0.6));
    for (qreal x = 0; x <= cell_w * PlaceMap::columns; x += cell_w / 8.0)
        p.drawLine(QPointF(x, 0), QPointF(x, cell_h * PlaceMap::rows));
    for (qreal y = 0; y <= cell_h * PlaceMap::rows; y += cell_h / 5.0)
        p.drawLine(QPointF(0, y), QPointF(cell_w * PlaceMap::columns, y));
}

// Dashes from `from` to `to`, with half a gap at each end so that lines meeting at a
// cell's centre continue the same rhythm.
void draw_dashes(QPainter& p, QPointF from, QPointF to, int dashes)
{
    // The ends must differ, or the division by the length fails, and the length must exceed 9
    // units per dash to leave gaps. Over 90 units with 5 dashes the gap is (90 - 45) / 5 = 9: the
    // first dash runs from 4.5 to 13.5 and the last one ends at 85.5. The caller sets the pen.
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF unit = d / length;
    const qreal dash = 9;
    const qreal gap = (length - dashes * dash) / dashes;
    for (int i = 0; i < dashes; ++i) {
        const qreal start = gap / 2 + i * (dash + gap);
        p.drawLine(from + unit * start, from + unit * (start + dash));
    }
}

void draw_roads(QPainter& p, const Grid& grid)
{
    const QPainterPath roads = joined_area(grid, road, 12);
    p.setPen(QPen(kerb, 1.6));
    p.setBrush(asphalt);
    p.drawPath(roads);

    // The flat cap keeps each dash at its computed length; other caps would lengthen it into the
    // gaps.
    p.setPen(QPen(road_line, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    constexpr int dashes_across = 5, dashes_down = 3;
    // The same half gap that draw_dashes leaves at a cell's centre, worked out again for the
    // joints. The 9.0 must match `dash` there, or the joints will miss the dashes or run over
    // them.
    const qreal half_gap_across = (cell_w - dashes_across * 9.0) / dashes_across / 2;
    const qreal half_gap_down = (cell_h - dashes_down * 9.0) / dashes_down / 2;
    for (int y = 1; y <= PlaceMap::rows; ++y) {
        for (int x = 1; x <= PlaceMap::columns; ++x) {
            if (grid.at(x, y) != road)
                continue;
            const QPointF c = cell_centre(x, y);
            const std::array<bool, 4> open = {
                grid.at(x - 1, y) == road || grid.runs_off(x, y, left),
                grid.at(x + 1, y) == road || grid.runs_off(x, y, right),
                grid.at(x, y - 1) == road,
                grid.at(x, y + 1) == road,
            };
            // Each stretch runs from centre to centre and is drawn once, by the cell on its left
            // or above it. A link road leaving on the right is covered too, as open[right]
            // includes it.
            if (open[right])
                draw_dashes(p, c, c + QPointF(cell_w, 0), dashes_across);
            if (open[down])
                draw_dashes(p, c, c + QPointF(0, cell_h), dashes_down);
            // No cell to the left exists to draw this stretch, so the link's end draws it itself,
            // half of it outside the picture.
            if (grid.runs_off(x, y, left))
                draw_dashes(p, c - QPointF(cell_w, 0), c, dashes_across);

            // Where the road turns or branches, a solid joint links the nearest dashes.
            const int ways = open[left] + open[right] + open[up] + open[down];
            // A straight run needs no joint, and neither does a dead end with one way, since the
            // dashes already keep their rhythm there.
            const bool straight = ways == 2 && ((open[left] && open[right]) || (open[up] && open[down]));
            if (ways >= 2 && !straight) {
                QPainterPath joint;
                const std::array<QPointF, 4> reach = {
                    QPointF(-half_gap_across, 0), QPointF(half_gap_across, 0),
                    QPointF(0, -half_gap_down), QPointF(0, half_gap_down),
                };
                for (int side = 0; side < 4; ++side) {
                    if (!open[side])
                        continue;
                    joint.moveTo(c + reach[side]);
                    joint.lineTo(c);
                }
                p.setBrush(Qt::NoBrush);
                p.drawPath(joint);
            } else if (ways == 0) {
                // A road cell with no way out gets three dashes of its own, kept within the
                // margins.
                draw_dashes(p, c - QPointF(cell_w / 2.0 - margin, 0), c + QPointF(cell_w / 2.0 - margin, 0), 3);
            }
        }
    }
}

void draw_tree(QPainter& p, QPointF centre, qreal radius)
{
    // This and the other yard pieces set their own pen and brush and leave them changed, so no
    // caller may count on the painter's state afterwards. The shadow goes to the lower right and
    // the lighter crowns to the upper left, matching the light on the roofs.
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(centre + QPointF(radius * 0.35, radius * 0.35), radius, radius);
    p.setBrush(QColor(40, 118, 44));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(QColor(62, 148, 56));
    p.drawEllipse(centre + QPointF(-radius * 0.18, -radius * 0.18), radius * 0.72, radius * 0.72);
    p.setBrush(QColor(96, 180, 80));
    p.drawEllipse(centre + QPointF(-radius * 0.35, -radius * 0.35), radius * 0.32, radius * 0.32);
}

void draw_bush(QPainter& p, QPointF centre, qreal width)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 130, 48));
    // Three circles of this radius overlap, with centres 1.3 radii apart and the middle one
    // raised. A width of 16 gives a radius of 4 and centres at -5.2, 0 and 5.2, so the bush spans
    // 18.4, a little more than `width`.
    const qreal r = width / 4;
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(centre + QPointF((i - 1) * r * 1.3, (i == 1 ? -r * 0.3 : 0)), r, r);
    p.setBrush(QColor(84, 160, 66));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(centre + QPointF((i - 1) * r * 1.3 - r * 0.25, (i == 1 ? -r * 0.55 : -r * 0.25)),
                      r * 0.5, r * 0.5);
}

void draw_bench(QPainter& p, QPointF centre)
{
    p.setPen(QPen(QColor(70, 48, 28), 0.8));
    p.setBrush(QColor(156, 112, 62));
    p.drawRect(QRectF(centre - QPointF(8, 2.5), QSizeF(16, 5)));
    p.drawLine(centre - QPointF(8, 0), centre + QPointF(8, 0));
}

void draw_flower_bed(QPainter& p, QPointF centre)
{
    p.setPen(QPen(QColor(110, 80, 50), 0.8));
    p.setBrush(QColor(132, 96, 62));
    p.drawEllipse(centre, 7, 4.5);
    p.setPen(Qt::NoPen);
    const std::array<QColor, 3> petals = {QColor(250, 240, 90), QColor(250, 250, 250), QColor(240, 120, 170)};
    for (int i = 0; i < 5; ++i) {
        p.setBrush(petals[i % 3]);
        p.drawEllipse(centre + QPointF((i - 2) * 2.6, (i % 2 ? -1.2 : 1.2)), 1.3, 1.3);
    }
}

void draw_yards(QPainter& p, const Grid& grid)
{
    // All lawns go down as one shape before any tree, so no lawn can cover a neighbouring cell's
    // plants.
    const QPainterPath lawns = joined_area(grid, alley, 9);
    p.setPen(QPen(lawn_edge, 1.6));
    p.setBrush(lawn);
    p.drawPath(lawns);

    for (int y = 1; y <= PlaceMap::rows; ++y) {
        for (int x = 1; x <= PlaceMap::columns; ++x) {
            if (grid.at(x, y) != alley)
                continue;
            const QRectF r = cell_rect(x, y);
            const QPointF o = r.topLeft();
            // The offsets below are fixed map units from the cell's top left corner and don't
            // follow cell_w or cell_h, so a change of cell size means placing these pieces again.
            switch (cell_hash(x, y, 1) % 4) {
            case 0:
                draw_tree(p, o + QPointF(22, 20), 11);
                draw_tree(p, o + QPointF(62, 33), 12);
                draw_bench(p, o + QPointF(28, 42));
                break;
            case 1:
                draw_tree(p, o + QPointF(43, 26), 15);
                draw_bush(p, o + QPointF(17, 44), 14);
                draw_bush(p, o + QPointF(70, 14), 12);
                break;
            case 2:
                draw_bush(p, o + QPointF(20, 16), 14);
                draw_tree(p, o + QPointF(64, 22), 11);
                draw_flower_bed(p, o + QPointF(34, 38));
                draw_bench(p, o + QPointF(62, 43));
                break;
            default:
                draw_tree(p, o + QPointF(20, 30), 10);
                draw_tree(p, o + QPointF(44, 20), 9);
                draw_bush(p, o + QPointF(66, 38), 16);
                break;
            }
        }
    }
}

// A hip roof seen from above: four faces lit from the upper left, rows of tiles and a ridge.
void draw_house(QPainter& p, int x, int y)
{
    // Set in 7 units from the cell's edge, so the shadow, shifted by 4, still ends 3 units inside
    // the cell.
    const QRectF roof = cell_rect(x, y).adjusted(margin + 1, margin + 1, -margin - 1, -margin - 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawRect(roof.translated(4, 4));

    // Moving the ridge ends in by half the roof's height makes the hips run at 45 degrees. The
    // roof has to be wider than it is high, or the two ends would swap sides.
    const qreal half = roof.height() / 2;
    const QPointF ridge_left(roof.left() + half, roof.center().y());
    const QPointF ridge_right(roof.right() - half, roof.center().y());
    const QPolygonF top{roof.topLeft(), roof.topRight(), ridge_right, ridge_left};
    const QPolygonF bottom{roof.bottomLeft(), roof.bottomRight(), ridge_right, ridge_left};
    const QPolygonF west{roof.topLeft(), ridge_left, roof.bottomLeft()};
    const QPolygonF east{roof.topRight(), ridge_right, roof.bottomRight()};
    const QColor tile_line(128, 30, 24);

    const struct {
        const QPolygonF& face;
        QColor colour;
        bool across;
    } faces[] = {
        {top, QColor(222, 74, 56), true},
        {west, QColor(206, 60, 46), false},
        {east, QColor(180, 46, 36), false},
        {bottom, QColor(164, 38, 30), true},
    };
    for (const auto& f : faces) {
        p.setPen(Qt::NoPen);
        p.setBrush(f.colour);
        p.drawPolygon(f.face);
        // The tile lines cross the whole roof and are cut to the face by the clip. Without the
        // matching restore(), the hips, ridge and chimney drawn after the loop would be clipped to
        // the last face.
        p.save();
        QPainterPath clip;
        clip.addPolygon(f.face);
        p.setClipPath(clip);
        p.setPen(QPen(tile_line.lighter(115), 0.7));
        if (f.across)
            for (qreal ty = roof.top() + 4; ty < roof.bottom(); ty += 4.5)
                p.drawLine(QPointF(roof.left(), ty), QPointF(roof.right(), ty));
        else
            for (qreal tx = roof.left() + 4; tx < roof.right(); tx += 4.5)
                p.drawLine(QPointF(tx, roof.top()), QPointF(tx, roof.bottom()));
        p.restore();
    }
    p.setPen(QPen(tile_line, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(roof.topLeft(), ridge_left);
    p.drawLine(roof.bottomLeft(), ridge_left);
    p.drawLine(roof.topRight(), ridge_right);
    p.drawLine(roof.bottomRight(), ridge_right);
    p.setPen(QPen(QColor(110, 24, 18), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(ridge_left, ridge_right);
    p.setPen(QPen(QColor(96, 20, 14), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(roof);

    // A chimney on the sunny face, placed differently from house to house.
    const unsigned h = cell_hash(x, y, 2);
    // h % 5 picks one of five evenly spaced places, from 4 units inside one end of the ridge to 4
    // inside the other, and h / 5 % 2 lowers the chimney by 0 or 3. With h = 7 it stands at the
    // middle of the ridge, 8 units below the roof's top edge.
    const qreal cx = ridge_left.x() + 4 + (h % 5) * (ridge_right.x() - ridge_left.x() - 8) / 4;
    const QRectF chimney(cx - 3.5, roof.top() + 5 + (h / 5 % 2) * 3, 7, 7);
    p.setPen(QPen(QColor(60, 40, 36), 0.8));
    p.setBrush(QColor(150, 84, 70));
    p.drawRect(chimney);
    p.setBrush(QColor(50, 40, 38));
    p.drawRect(chimney.adjusted(2, 2, -2, -2));
}

} // namespace

QImage draw_district(const world::DistrictPicture& picture, const world::Cell& link_end, int scale)
{
    // `scale` must be positive, as a size of zero gives a null image that can't be painted on. A
    // scale of 2 doubles both sides, and p.scale below enlarges the drawing to match.
    QImage image(cell_w * PlaceMap::columns * scale, cell_h * PlaceMap::rows * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const Grid grid(picture, link_end);

    draw_pavement(p);
    draw_roads(p, grid);
    draw_yards(p, grid);
    for (int y = 1; y <= PlaceMap::rows; ++y)
        for (int x = 1; x <= PlaceMap::columns; ++x)
            if (grid.at(x, y) == no_way)
                draw_house(p, x, y);
    return image;
}

} // namespace pictures
