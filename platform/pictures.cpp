#include "pictures.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <future>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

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
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Picture not found: %1").arg(resource));
    return file.readAll();
}

// The embedded pictures' bytes are read once, as each is decoded; after that, the pages holding them
// are given back. They stay in the kernel's cache of the program file (a later read faults them in
// again at once), but no longer count in the game's memory, and neither do the pictures a page fault
// maps along with the one read (the double-size drawings among them, which a screen of scale 1 never
// reads): up to a megabyte, depending on how the kernel caches the file.
void give_back_embedded_pictures()
{
    static const auto [first, last] = [] {
        std::uintptr_t low = UINTPTR_MAX, high = 0;
        for (QDirIterator it(QStringLiteral(":/pictures")); it.hasNext();) {
            const QResource embedded(it.next());
            if (!embedded.isValid() || embedded.compressionAlgorithm() != QResource::NoCompression)
                continue;
            const auto at = reinterpret_cast<std::uintptr_t>(embedded.data());
            low = std::min(low, at);
            high = std::max(high, at + static_cast<std::uintptr_t>(embedded.size()));
        }
        // Only pages wholly inside the resource data, which holds nothing else.
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        return std::pair{(low + page - 1) / page * page, high / page * page};
    }();
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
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

// The drawing load_picture takes for a resource: its "@2x" one on a screen of device pixel ratio 2 or more.
QString source_for(const QString& resource, qreal* ratio)
{
    if (qGuiApp && qGuiApp->devicePixelRatio() >= 2 && QFile::exists(double_size_name(resource))) {
        *ratio = 2;
        return double_size_name(resource);
    }
    *ratio = 1;
    return resource;
}

QImage decode_for_screen(const QString& source, Decoding decoding)
{
    QImage image = decode(source, decoding.flat_colours);
    give_back_embedded_pictures();
    return decoding.transparent_corner ? with_transparent_corner(image) : image;
}

// A picture being decoded ahead, on the window thread's books only.
struct Ahead {
    QString source;
    Decoding decoding;
    std::future<QImage> image;
    std::vector<std::function<void()>> when_decoded;
    bool told = false;  // the news that it is decoded has come
};

struct DecodingAhead {
    // Hears on the window thread that a picture is decoded. Declared first, so it goes last: every
    // decoding's thread has been waited for by then, and none can still send it the news.
    QObject courier;
    std::vector<Ahead> pictures;
};
DecodingAhead& decoding_ahead()
{
    static DecodingAhead ahead;
    return ahead;
}
std::vector<Ahead>& pictures_ahead()
{
    return decoding_ahead().pictures;
}
// The picture's entry on the books, or their end.
std::vector<Ahead>::iterator find_ahead(const QString& source, Decoding decoding)
{
    std::vector<Ahead>& ahead = pictures_ahead();
    return std::find_if(ahead.begin(), ahead.end(), [&](const Ahead& a) {
        return a.source == source && a.decoding == decoding;
    });
}

// On the window thread: a picture decoded ahead is ready, unless load_picture has taken it already.
void decoded_ahead(const QString& source, Decoding decoding)
{
    const auto done = find_ahead(source, decoding);
    if (done == pictures_ahead().end())
        return;
    done->told = true;
    // Each may load the picture, which takes its entry off the books.
    const std::vector<std::function<void()>> calls = std::move(done->when_decoded);
    for (const std::function<void()>& call : calls)
        call();
}

// From any thread: the news that a picture is decoded, for the window thread's event loop.
void tell_decoded(QObject* courier, const QString& source, Decoding decoding)
{
    QMetaObject::invokeMethod(courier, [source, decoding] { decoded_ahead(source, decoding); }, Qt::QueuedConnection);
}

} // namespace

QImage with_transparent_corner(const QImage& image)
{
    if (image.isNull())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1) | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out;
}

void decode_ahead(const QString& resource, Decoding decoding, std::function<void()> when_decoded)
{
    qreal ratio;
    const QString source = source_for(resource, &ratio);
    QObject* courier = &decoding_ahead().courier;
    if (const auto ahead = find_ahead(source, decoding); ahead != pictures_ahead().end()) {
        if (when_decoded) {
            ahead->when_decoded.push_back(std::move(when_decoded));
            if (ahead->told)  // told again, for this one
                tell_decoded(courier, source, decoding);
        }
        return;
    }
    Ahead started{source, decoding, {}, {}, false};
    if (when_decoded)
        started.when_decoded.push_back(std::move(when_decoded));
    started.image = std::async(std::launch::async, [source, decoding, courier] {
        QImage image = decode_for_screen(source, decoding);  // a damaged picture throws when it is loaded
        tell_decoded(courier, source, decoding);
        return image;
    });
    pictures_ahead().push_back(std::move(started));
}

QPixmap load_picture(const QString& resource, Decoding decoding)
{
    qreal ratio;
    const QString source = source_for(resource, &ratio);
    QImage image;
    if (const auto started = find_ahead(source, decoding); started != pictures_ahead().end()) {
        std::future<QImage> decoding = std::move(started->image);
        pictures_ahead().erase(started);
        image = decoding.get();  // a damaged picture throws here, as it would below
    } else {
        image = decode_for_screen(source, decoding);
    }
    // Kept in the picture's own format (three bytes a pixel, or 256 colours), not turned into the
    // screen's four: Qt converts it as it paints.
    QPixmap pixmap = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon load_glyph(const QString& resource)
{
    const QPixmap both = load_picture(resource, {.transparent_corner = true});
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
