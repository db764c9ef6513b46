// The hero.
#include <QPainter>
#include <QPainterPath>

#include "drawings.h"

namespace pictures {
namespace {

const QColor outline{44, 44, 52};

// Flattens a figure drawn on a transparent ground onto pure black: pixels less than half
// covered become background, the others are blended onto the outline colour, so the figure
// keeps a dark rim and never holds the background colour itself.
QImage onto_black(const QImage& figure)
{
    QImage out(figure.size(), QImage::Format_RGB32);
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x) {
            const QRgb px = figure.pixel(x, y);  // ARGB32, not premultiplied
            const int a = qAlpha(px);
            if (a < 128) {
                out.setPixel(x, y, qRgb(0, 0, 0));
                continue;
            }
            auto mix = [a](int c, int under) { return (c * a + under * (255 - a) + 127) / 255; };
            const int r = mix(qRed(px), outline.red());
            const int g = mix(qGreen(px), outline.green());
            const int b = mix(qBlue(px), outline.blue());
            out.setPixel(x, y, r + g + b == 0 ? qRgb(1, 1, 1) : qRgb(r, g, b));
        }
    }
    return out;
}

QPen outline_pen(qreal width = 1.1)
{
    return QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A limb as a rounded stroke with an outline: the outline colour first, the fill inside it.
void draw_limb(QPainter& p, const QPainterPath& path, qreal width, const QColor& fill)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(outline, width + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

} // namespace

QImage draw_hero(int scale)
{
    QImage figure(40 * scale, 40 * scale, QImage::Format_ARGB32);
    figure.fill(Qt::transparent);
    QPainter p(&figure);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    const QColor skin(244, 150, 56);
    const QColor skin_light(255, 196, 120);
    const QColor sweater(38, 92, 214);
    const QColor sweater_dark(28, 68, 170);
    const QColor trousers(30, 52, 150);
    const QColor stripe(250, 250, 250);
    const QColor belt(252, 214, 30);
    const QColor shoe(236, 236, 236);

    // Legs mid-stride: the left leg straight, the right one stepping towards the viewer.
    QPainterPath left_leg;
    left_leg.moveTo(16.5, 25.5);
    left_leg.lineTo(15.2, 35);
    QPainterPath right_leg;
    right_leg.moveTo(23.5, 25.5);
    right_leg.quadTo(25.5, 29.5, 25, 33.5);
    draw_limb(p, left_leg, 5.2, trousers);
    draw_limb(p, right_leg, 5.2, trousers);
    p.setPen(QPen(stripe, 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(14.3, 26), QPointF(13.1, 35));
    p.drawPath(right_leg.translated(2.1, 0));

    // Sneakers.
    p.setPen(outline_pen());
    p.setBrush(shoe);
    p.drawRoundedRect(QRectF(11.6, 35.2, 7.2, 3.6), 1.8, 1.8);
    p.drawRoundedRect(QRectF(22.2, 33.4, 6.6, 3.4), 1.7, 1.7);

    // Sweater and belt.
    QPainterPath body;
    body.moveTo(15.5, 13.6);
    body.quadTo(20, 12.4, 24.5, 13.6);
    body.quadTo(26.4, 14.6, 25.6, 17);
    body.lineTo(25.2, 24.5);
    body.lineTo(14.8, 24.5);
    body.lineTo(14.4, 17);
    body.quadTo(13.6, 14.6, 15.5, 13.6);
    body.closeSubpath();
    p.setPen(outline_pen());
    p.setBrush(sweater);
    p.drawPath(body);
    p.setPen(QPen(sweater_dark, 0.9));
    p.drawLine(QPointF(20, 15.5), QPointF(20, 23.5));
    p.setPen(outline_pen(0.7));
    p.setBrush(belt);
    p.drawRect(QRectF(14.6, 23.3, 10.8, 2.9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(176, 124, 16));
    p.drawRect(QRectF(19.1, 23.8, 1.8, 1.9));

    // Arms swing opposite to the legs.
    QPainterPath left_arm;
    left_arm.moveTo(15, 15);
    left_arm.quadTo(12, 19.5, 11.6, 23.5);
    QPainterPath right_arm;
    right_arm.moveTo(25, 15);
    right_arm.quadTo(29.2, 16.5, 30.4, 19.6);
    draw_limb(p, left_arm, 4.2, sweater_dark);
    draw_limb(p, right_arm, 4.2, sweater_dark);
    p.setPen(outline_pen());
    p.setBrush(skin);
    p.drawEllipse(QPointF(11.5, 25), 2.1, 2.1);
    p.drawEllipse(QPointF(30.8, 21), 2.1, 2.1);

    // Bald orange head with ears, a shine, eyes and a mouth.
    p.setPen(QPen(QColor(196, 104, 36), 0.8));
    p.setBrush(skin);
    p.drawEllipse(QPointF(15, 8.2), 1.3, 1.7);
    p.drawEllipse(QPointF(25, 8.2), 1.3, 1.7);
    p.setPen(outline_pen());
    p.drawRoundedRect(QRectF(18.3, 10.5, 3.4, 3.2), 1, 1);
    p.drawEllipse(QPointF(20, 7.2), 5.4, 6.0);
    p.setPen(Qt::NoPen);
    p.setBrush(skin_light);
    p.drawEllipse(QPointF(18.2, 3.9), 1.8, 1.1);
    p.setBrush(outline);
    p.drawEllipse(QPointF(18.1, 7.6), 0.75, 0.9);
    p.drawEllipse(QPointF(21.9, 7.6), 0.75, 0.9);
    p.setPen(QPen(QColor(150, 60, 30), 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.8, 10.6), QPointF(21.2, 10.6));
    p.end();
    return onto_black(figure);
}

} // namespace pictures
