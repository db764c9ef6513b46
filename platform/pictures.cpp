/*
 * Turns the name of an embedded resource into an image, pixmap or icon. The name is first matched
 * to a drawing and its ratio, then the drawing's bytes are decoded by the reader its extension
 * calls for, and the ratio is set on the finished image. Decoding works on QImage alone; the
 * pixmap and icon functions are thin steps on top of it.
 */
#include "pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>

#include <utility>

#include "application.h"
#include "jpeg.h"

namespace platform {
namespace {

// The embedded bytes themselves, not a copy of them, when the resource is stored uncompressed (as the
// pictures are: they are compressed already, or too small to gain).
QByteArray read_resource(const QString& resource)
{
    const QResource embedded(resource);
    if (embedded.isValid() && embedded.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(embedded.data()), embedded.size());
    // Reached for a compressed resource, which QFile unpacks into a new buffer, and for a name
    // that is not a resource at all.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Picture not found: %1").arg(resource));
    return file.readAll();
}

QString double_size_name(const QString& resource)
{
    const qsizetype dot = resource.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? resource + QStringLiteral("@2x") : resource.left(dot) + QStringLiteral("@2x") + resource.mid(dot);
}

QImage decode(const QString& resource, bool flat_colours)
{
    const QByteArray data = read_resource(resource);
    if (resource.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)
        || resource.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        return decode_jpeg(data, flat_colours);
    // Read as the format its name gives, and only so: left to sniff the data, Qt would first load every
    // image format plugin installed to ask each whether it knows the data better than its own readers.
    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.read(&image))
        throw Error(QStringLiteral("Damaged picture: %1").arg(resource));
    return image;
}

} // namespace

Drawing drawing_for_screen(const QString& resource)
{
    // Without an application object there is no screen to ask, and the plain drawing is taken. So
    // it is at a ratio of 1.5, while a ratio of 3 takes the "@2x" drawing with ratio 2.
    if (qGuiApp && qGuiApp->devicePixelRatio() >= 2 && QFile::exists(double_size_name(resource)))
        return {double_size_name(resource), 2};
    return {resource, 1};
}

QImage decode_picture(const Drawing& drawing, Decoding decoding)
{
    QImage image = decode(drawing.resource, decoding.flat_colours);
    if (decoding.transparent_corner)
        image = with_transparent_corner(image);
    image.setDevicePixelRatio(drawing.ratio);
    return image;
}

QPixmap to_pixmap(QImage image)
{
    return QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
}

QPixmap load_picture(const QString& resource, Decoding decoding)
{
    return to_pixmap(decode_picture(drawing_for_screen(resource), decoding));
}

QImage with_transparent_corner(const QImage& image)
{
    if (image.isNull())
        return image;
    // Four bytes a pixel with alpha, whatever the source format, so that the loop can walk each
    // line as QRgb values.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, which clears this very pixel. Alpha is forced to opaque here and in
    // the comparison, so only the colour counts.
    const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out;
}

QIcon load_glyph(const QString& resource)
{
    const QPixmap both = load_picture(resource, {.transparent_corner = true});
    // Counted in the pixmap's own pixels, not divided by its ratio: a sheet 64 pixels wide at
    // ratio 2 gives halves of 32, each shown 16 wide. An odd last column is dropped.
    const int half_width = both.width() / 2;
    QIcon icon;
    QPixmap enabled = both.copy(0, 0, half_width, both.height());
    QPixmap disabled = both.copy(half_width, 0, half_width, both.height());
    enabled.setDevicePixelRatio(both.devicePixelRatio());
    disabled.setDevicePixelRatio(both.devicePixelRatio());
    icon.addPixmap(enabled, QIcon::Normal);
    icon.addPixmap(enabled, QIcon::Active);
    icon.addPixmap(disabled, QIcon::Disabled);
    return icon;
}

} // namespace platform
