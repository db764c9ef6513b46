// Writers for the picture files that Qt's image writer does not produce, or not the same on every
// Qt: 4-bit and 24-bit BMP files, 16-colour icons with a transparency mask, and JPEG files.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <array>

namespace pictures {

// The standard 16-colour palette, in the index order that 4-bit bitmaps use.
inline constexpr std::array<QRgb, 16> standard_palette = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};

namespace colour16 {
inline const QColor black{0, 0, 0}, maroon{128, 0, 0}, green{0, 128, 0}, olive{128, 128, 0};
inline const QColor navy{0, 0, 128}, purple{128, 0, 128}, teal{0, 128, 128}, silver{192, 192, 192};
inline const QColor grey{128, 128, 128}, red{255, 0, 0}, lime{0, 255, 0}, yellow{255, 255, 0};
inline const QColor blue{0, 0, 255}, fuchsia{255, 0, 255}, aqua{0, 255, 255}, white{255, 255, 255};
} // namespace colour16

// Index of the palette colour nearest to `rgb` (an exact match when there is one).
int nearest_palette_index(QRgb rgb);

// A bottom-up, BITMAPINFOHEADER bitmap of the image's RGB values; alpha is dropped.
QByteArray bmp24(const QImage& image);

// A 4-bit bitmap with the standard palette; every pixel takes its nearest palette colour.
QByteArray bmp4(const QImage& image);

// An icon file with one 4-bit image per entry (standard palette); pixels with alpha below
// 128 are transparent through the icon's mask. Entries must be at most 255 pixels square.
QByteArray ico4(const std::initializer_list<QImage>& images);

// A baseline JFIF file of the image's RGB values at the quality (1 to 100, libjpeg's scale), its
// colour sampled at half the size each way, 96 dots per inch: what Qt's writer made up to Qt 6.10.
// (Qt 6.11 samples the colour at full size from quality 90 on, which moves the maps' thin lines.)
QByteArray jpeg_file(const QImage& image, int quality);

} // namespace pictures
