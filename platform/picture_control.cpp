#include "picture_control.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "accessible.h"
#include "place.h"

namespace platform {

Picture::Picture(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    install_accessible_interfaces();
    place(this, parent, name, left, top, width, height);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // No picture in the game is clicked: the pointer's events go to what lies under it. So when a
    // picture under the pointer is hidden or shown (a district's map at a crossing), Qt has no enter
    // and leave events to send about it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Picture::set_picture(const QPixmap& pixmap, bool auto_size)
{
    setPixmap(pixmap);
    if (auto_size)
        resize(pixmap.deviceIndependentSize().toSize());
    // A picture without transparency that fills the control hides what lies under it, so that is
    // not painted first (for a map, a fill of the whole map's area at every crossing).
    const QSize size = pixmap.deviceIndependentSize().toSize();
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !pixmap.isNull() && !pixmap.hasAlphaChannel() && size.width() >= width() && size.height() >= height());
}

void Picture::set_picture_source(const QString& resource, Decoding decoding, bool auto_size)
{
    source_ = resource;
    decoding_ = decoding;
    auto_size_ = auto_size;
    if (isVisible())
        picture();
}

void Picture::decode_ahead()
{
    // Taken as soon as it is decoded, while the window waits for the player anyway: its first
    // showing (a click that crosses into the other district) then only paints it.
    if (!source_.isEmpty())
        platform::decode_ahead(source_, decoding_, [picture = QPointer<Picture>(this), source = source_, decoding = decoding_] {
            if (picture && picture->source_ == source && picture->decoding_ == decoding)
                picture->picture();
        });
}

QPixmap Picture::picture()
{
    if (!source_.isEmpty()) {
        const QString resource = std::exchange(source_, QString());
        set_picture(load_picture(resource, decoding_), auto_size_);
    }
    return pixmap();
}

void Picture::showEvent(QShowEvent* event)
{
    picture();
    QLabel::showEvent(event);
}

namespace {

using Colours = std::array<QRgb, 256>;

// A row of 256-colour indices as the window's pixels.
void look_up_row(const uchar* in, QRgb* out, int width, const Colours& colours)
{
    int x = 0;
    for (; x + 4 <= width; x += 4) {  // four indices read at once
        quint32 four;
        std::memcpy(&four, in + x, 4);
        out[x] = colours[four & 0xFF];
        out[x + 1] = colours[(four >> 8) & 0xFF];
        out[x + 2] = colours[(four >> 16) & 0xFF];
        out[x + 3] = colours[four >> 24];
    }
    for (; x < width; ++x)
        out[x] = colours[in[x]];
}

// The `source` part of a 256-colour image, in the window's own layout, into `band`.
void look_up_colours(const QImage& image, const QRect& source, const Colours& colours, QImage* band)
{
    if (band->size() != source.size())
        *band = QImage(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        look_up_row(image.constScanLine(source.top() + y) + source.left(), reinterpret_cast<QRgb*>(band->scanLine(y)),
                    source.width(), colours);
}

// Where the painter draws into an image of 32-bit pixels at whole-pixel offsets, unscaled (as into
// a window's buffer, or a grab), the opaque 256-colour image's parts in `region` are looked up
// straight into it: no band in between, and no copy of it. False, having drawn nothing, anywhere else.
bool look_up_into_device(QPainter& painter, const QRegion& region, const QImage& image, const Colours& colours)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || !engine->paintDevice() || engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto* device = static_cast<QImage*>(engine->paintDevice());
    const QTransform to_device = painter.deviceTransform();
    const bool whole_pixels = to_device.type() <= QTransform::TxTranslate && to_device.dx() == std::floor(to_device.dx())
        && to_device.dy() == std::floor(to_device.dy());
    const bool plain_pixels =
        device->format() == QImage::Format_RGB32 || device->format() == QImage::Format_ARGB32_Premultiplied;
    if (!whole_pixels || !plain_pixels || device->devicePixelRatio() != 1 || image.devicePixelRatio() != 1
        || image.hasAlphaChannel())
        return false;
    const QPoint offset(static_cast<int>(to_device.dx()), static_cast<int>(to_device.dy()));
    for (const QRect& exposed : region) {
        const QRect area = exposed & image.rect() & device->rect().translated(-offset);
        for (int y = area.top(); y <= area.bottom(); ++y)
            look_up_row(image.constScanLine(y) + area.left(),
                        reinterpret_cast<QRgb*>(device->scanLine(y + offset.y())) + area.left() + offset.x(),
                        area.width(), colours);
    }
    return true;
}

} // namespace

// The picture is drawn in bands of a few rows, for two reasons. Qt draws a picture more than 95
// rows high in parts on its thread pool and waits for them: on a machine of two cores the window
// thread sat idle while the pool's threads woke. And a picture kept as 256 colours (a map) goes
// through Qt's general path, some 27 instructions a pixel; here it is a lookup a pixel, straight
// into the window's buffer where that is a plain image (else each band is looked up, then drawn as a
// copy). A map's crossing: 10 million instructions to 1.5, and a tenth of a millisecond less again
// without the band's copy.
void Picture::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    // A disabled picture is greyed by QLabel; at a fractional scale, bands drawn apart could show seams.
    if (shown.isNull() || !isEnabled() || devicePixelRatioF() != std::floor(devicePixelRatioF())) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = shown.devicePixelRatio();
    const int rows = std::max(1, static_cast<int>(16 / devicePixelRatioF()));
    const QImage image = shown.toImage();  // the pixmap's own pixels, not a copy
    Colours colours{};
    const QList<QRgb> table = image.colorTable();
    std::copy_n(table.begin(), std::min<qsizetype>(table.size(), 256), colours.begin());
    QPainter painter(this);
    if (image.format() == QImage::Format_Indexed8 && look_up_into_device(painter, event->region(), image, colours))
        return;
    QImage band;
    for (const QRect& exposed : event->region()) {
        const QRect area = exposed & QRect(QPoint(0, 0), shown.deviceIndependentSize().toSize());
        for (int top = area.top(); top <= area.bottom(); top += rows) {
            const QRect part(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top));
            const QRect source =
                QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect() & image.rect();
            if (image.format() != QImage::Format_Indexed8) {
                painter.drawImage(part, image, source);
                continue;
            }
            look_up_colours(image, source, colours, &band);
            painter.drawImage(part, band);
        }
    }
}

} // namespace platform
