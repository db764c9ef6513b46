#include "pictures.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>
#include <QtEndian>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "application.h"

namespace platform {
namespace {

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf resume;
};

[[noreturn]] void on_jpeg_error(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->resume, 1);
}

// A colour map as libjpeg keeps one: a row of red, one of green and one of blue.
struct Colours {
    JSAMPLE rows[3][256];
    int count = 0;
};

// The decoding functions below are kept apart from decode_jpeg so that no object with a destructor
// lives across setjmp; what they allocate comes from libjpeg's own pools.
void start_reading(jpeg_decompress_struct* info, JpegError* error, const unsigned char* bytes, unsigned long size)
{
    info->err = jpeg_std_error(&error->manager);
    error->manager.error_exit = on_jpeg_error;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, bytes, size);
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
}

// The 256 colours libjpeg's two-pass quantizer chooses for the picture, from the picture decoded at
// half its size: the flat colours of a drawing are all there, and the quantizer's copy of the whole
// picture takes a quarter of the memory. The colours are chosen once the decoding starts.
bool choose_colours(const unsigned char* bytes, unsigned long size, Colours* colours)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    if (setjmp(error.resume)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    start_reading(&info, &error, bytes, size);
    info.scale_num = 1;
    info.scale_denom = 2;
    info.quantize_colors = TRUE;
    info.two_pass_quantize = TRUE;
    info.desired_number_of_colors = 256;
    info.dither_mode = JDITHER_NONE;
    jpeg_start_decompress(&info);
    colours->count = info.actual_number_of_colors;
    for (int component = 0; component < 3; ++component)
        std::copy_n(info.colormap[component], colours->count, colours->rows[component]);
    jpeg_destroy_decompress(&info);
    return colours->count > 0;
}

// The whole picture; into `colours` when given (each pixel the nearest of them, undithered).
bool decode_into(const unsigned char* bytes, unsigned long size, Colours* colours, QImage* out)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    if (setjmp(error.resume)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    start_reading(&info, &error, bytes, size);
    JSAMPROW colour_map[3] = {};
    if (colours) {
        for (int component = 0; component < 3; ++component)
            colour_map[component] = colours->rows[component];
        info.quantize_colors = TRUE;
        info.colormap = colour_map;
        info.actual_number_of_colors = colours->count;
        info.dither_mode = JDITHER_NONE;
    }
    jpeg_start_decompress(&info);
    // Three bytes a pixel, as libjpeg gives them: a quarter less memory than a window's four (a map
    // would be 1.1 MiB instead of 1.5), and Qt turns them into the window's layout as it paints.
    *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                  colours ? QImage::Format_Indexed8 : QImage::Format_RGB888);
    if (out->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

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

QImage decode_jpeg(const QByteArray& data, bool flat_colours)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    if (data.isEmpty())
        throw Error(QStringLiteral("Damaged JPEG picture"));
    Colours colours;
    QImage image;
    if ((flat_colours && !choose_colours(bytes, size, &colours))
        || !decode_into(bytes, size, flat_colours ? &colours : nullptr, &image))
        throw Error(QStringLiteral("Damaged JPEG picture"));
    if (flat_colours) {
        QList<QRgb> table(colours.count);
        for (int i = 0; i < colours.count; ++i)
            table[i] = qRgb(colours.rows[0][i], colours.rows[1][i], colours.rows[2][i]);
        image.setColorTable(table);
    }
    return image;
}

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
    // Kept in the picture's own layout (see decode_into), not turned into the screen's.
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
