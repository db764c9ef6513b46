#include "jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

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

// Reads the JPEG's header, then takes `steps` on it; false if libjpeg finds the data damaged on the
// way. libjpeg's errors jump back here over the steps, so neither they nor this function keep an
// object with a destructor alive while libjpeg runs; what libjpeg allocates comes from its own pools.
template <class Steps>
bool read_jpeg(const QByteArray& data, Steps steps)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    if (setjmp(error.resume)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = on_jpeg_error;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    const bool read = steps(info);
    jpeg_destroy_decompress(&info);
    return read;
}

// The 256 colours libjpeg's two-pass quantizer chooses for the picture, from the picture decoded at
// half its size: the flat colours of a drawing are all there, and the quantizer's copy of the whole
// picture takes a quarter of the memory. The colours are chosen once the decoding starts.
bool choose_colours(const QByteArray& data, Colours* colours)
{
    return read_jpeg(data, [colours](jpeg_decompress_struct& info) {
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
        return colours->count > 0;
    });
}

// The whole picture; into `colours` when given (each pixel the nearest of them, undithered).
bool decode_into(const QByteArray& data, Colours* colours, QImage* out)
{
    JSAMPROW colour_map[3] = {};
    return read_jpeg(data, [colours, out, &colour_map](jpeg_decompress_struct& info) {
        if (colours) {
            for (int component = 0; component < 3; ++component)
                colour_map[component] = colours->rows[component];
            info.quantize_colors = TRUE;
            info.colormap = colour_map;
            info.actual_number_of_colors = colours->count;
            info.dither_mode = JDITHER_NONE;
        }
        jpeg_start_decompress(&info);
        *out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                      colours ? QImage::Format_Indexed8 : QImage::Format_RGB888);
        if (out->isNull())
            return false;
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = out->scanLine(static_cast<int>(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        return true;
    });
}

} // namespace

QImage decode_jpeg(const QByteArray& data, bool flat_colours)
{
    if (data.isEmpty())
        throw Error(QStringLiteral("Damaged JPEG picture"));
    Colours colours;
    QImage image;
    if ((flat_colours && !choose_colours(data, &colours))
        || !decode_into(data, flat_colours ? &colours : nullptr, &image))
        throw Error(QStringLiteral("Damaged JPEG picture"));
    if (flat_colours) {
        QList<QRgb> table(colours.count);
        for (int i = 0; i < colours.count; ++i)
            table[i] = qRgb(colours.rows[0][i], colours.rows[1][i], colours.rows[2][i]);
        image.setColorTable(table);
    }
    return image;
}

} // namespace platform
