/*
 * Encodes a QImage as a BMP, icon or JPEG file and returns the bytes. The BMP and icon writers
 * append to byte arrays through small shared helpers, so the order of the calls is the layout of
 * the file: headers, then palette, then pixel rows. Sizes and offsets are worked out before the
 * rows are written and must agree with what the helpers append. The JPEG writer shares none of
 * this and passes its rows to libjpeg.
 */
#include "picture_files.h"

#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <limits>

#include <jpeglib.h>

namespace pictures {
namespace {

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Rounds a row up to whole 32-bit words, as bitmap rows require. Five pixels at 24 bits are 120
// bits: (120 + 31) / 32 gives 4 words, so 16 bytes, one of them padding.
int row_bytes(int width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

constexpr int file_header_size = 14;
constexpr int info_header_size = 40;
constexpr int pixels_per_metre = 2835;  // 72 dpi

// Appends exactly info_header_size bytes. A positive height tells readers that the bottom row
// comes first, which is why the row loops count y down.
void put_info_header(QByteArray& out, int width, int height, int bits, quint32 image_size, int colours)
{
    put32(out, info_header_size);
    put32(out, static_cast<quint32>(width));
    put32(out, static_cast<quint32>(height));
    put16(out, 1);
    put16(out, static_cast<quint16>(bits));
    put32(out, 0);  // BI_RGB
    put32(out, image_size);
    put32(out, pixels_per_metre);
    put32(out, pixels_per_metre);
    put32(out, static_cast<quint32>(colours));
    put32(out, static_cast<quint32>(colours));
}

void put_file_header(QByteArray& out, quint32 file_size, quint32 pixel_offset)
{
    out.append("BM", 2);
    put32(out, file_size);
    put32(out, 0);
    put32(out, pixel_offset);
}

void put_palette(QByteArray& out)
{
    for (QRgb rgb : standard_palette) {
        out.append(static_cast<char>(qBlue(rgb)));
        out.append(static_cast<char>(qGreen(rgb)));
        out.append(static_cast<char>(qRed(rgb)));
        out.append('\0');
    }
}

// Bottom-up rows of palette indices, two pixels a byte, high nibble first.
void put_4bit_rows(QByteArray& out, const QImage& image)
{
    const int stride = row_bytes(image.width(), 4);
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const int index = nearest_palette_index(image.pixel(x, y));
            // The row starts as zeroes, so ORing is enough and an odd last pixel leaves its low
            // nibble 0. Index 9 followed by 15 gives 0x90, then 0x9f.
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
}

} // namespace

int nearest_palette_index(QRgb rgb)
{
    int best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(standard_palette.size()); ++i) {
        const int dr = qRed(rgb) - qRed(standard_palette[i]);
        const int dg = qGreen(rgb) - qGreen(standard_palette[i]);
        const int db = qBlue(rgb) - qBlue(standard_palette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index on a tie: (64, 64, 64) is 12288 away from
        // both index 0 and index 8, and becomes 0.
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

QByteArray bmp24(const QImage& image)
{
    const int stride = row_bytes(image.width(), 24);
    const auto image_size = static_cast<quint32>(stride * image.height());
    const quint32 offset = file_header_size + info_header_size;
    QByteArray out;
    put_file_header(out, offset + image_size, offset);
    put_info_header(out, image.width(), image.height(), 24, image_size, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        // Zero-filled at the full stride, so the bytes after the last pixel are already the
        // padding.
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            row[3 * x] = static_cast<char>(qBlue(rgb));
            row[3 * x + 1] = static_cast<char>(qGreen(rgb));
            row[3 * x + 2] = static_cast<char>(qRed(rgb));
        }
        out.append(row);
    }
    return out;
}

QByteArray bmp4(const QImage& image)
{
    const auto image_size = static_cast<quint32>(row_bytes(image.width(), 4) * image.height());
    // 14 + 40 + 64 = 118: the pixels start right after the palette.
    const quint32 offset = file_header_size + info_header_size + 4 * standard_palette.size();
    QByteArray out;
    put_file_header(out, offset + image_size, offset);
    put_info_header(out, image.width(), image.height(), 4, image_size, standard_palette.size());
    put_palette(out);
    put_4bit_rows(out, image);
    return out;
}

QByteArray ico4(const std::initializer_list<QImage>& images)
{
    constexpr int directory_size = 6;
    constexpr int entry_size = 16;
    // The directory at the front needs the size and offset of each body, so the bodies are built
    // first and appended last.
    QList<QByteArray> bodies;
    for (const QImage& image : images) {
        QByteArray body;
        const int mask_stride = row_bytes(image.width(), 1);
        const auto image_size =
            static_cast<quint32>((row_bytes(image.width(), 4) + mask_stride) * image.height());
        // An icon's header counts the colour rows and the mask rows together.
        put_info_header(body, image.width(), 2 * image.height(), 4, image_size, standard_palette.size());
        put_palette(body);
        const QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
        QImage colours = opaque;
        // Transparent pixels become black because icons are classically drawn by ANDing the mask
        // and XORing the colours, and XOR with black leaves the background alone. The alpha is
        // read from the untouched copy, since the palette's black is itself fully opaque.
        for (int y = 0; y < colours.height(); ++y)
            for (int x = 0; x < colours.width(); ++x)
                if (qAlpha(opaque.pixel(x, y)) < 128)
                    colours.setPixel(x, y, standard_palette[0]);
        put_4bit_rows(body, colours);
        for (int y = image.height() - 1; y >= 0; --y) {
            QByteArray row(mask_stride, '\0');
            // A set mask bit means transparent, leftmost pixel in the highest bit: x = 10 sets
            // 0x80 >> 2 = 0x20 in byte 1.
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(opaque.pixel(x, y)) < 128)
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            body.append(row);
        }
        bodies.append(body);
    }

    QByteArray out;
    put16(out, 0);
    put16(out, 1);  // icon
    put16(out, static_cast<quint16>(bodies.size()));
    // Offsets count from the start of the file. Two 16 by 16 images have bodies of 40 + 64 + 128 +
    // 64 = 296 bytes, so they begin at 38 and 334.
    auto offset = static_cast<quint32>(directory_size + entry_size * bodies.size());
    auto body = bodies.cbegin();
    for (const QImage& image : images) {
        out.append(static_cast<char>(image.width()));
        out.append(static_cast<char>(image.height()));
        out.append(static_cast<char>(standard_palette.size()));
        out.append('\0');
        put16(out, 1);
        put16(out, 4);
        put32(out, static_cast<quint32>(body->size()));
        put32(out, offset);
        offset += static_cast<quint32>(body->size());
        ++body;
    }
    for (const QByteArray& b : bodies)
        out.append(b);
    return out;
}

QByteArray jpeg_file(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);  // an error here is the tool's own: libjpeg's default ends it
    jpeg_create_compress(&info);
    // Null and 0 make libjpeg allocate the buffer and enlarge it as needed; releasing it is left
    // to the caller.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);  // among them the colour sampled at half the size each way
    jpeg_set_quality(&info, quality, TRUE);
    // The density has to follow jpeg_set_defaults, which resets it.
    info.density_unit = 1;  // dots per inch
    info.X_density = 96;
    info.Y_density = 96;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but compression only reads the samples.
        auto* row = const_cast<JSAMPLE*>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The size is final only after jpeg_finish_compress. QByteArray takes its own copy here, so
    // the buffer can be freed below.
    QByteArray file(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return file;
}

} // namespace pictures
