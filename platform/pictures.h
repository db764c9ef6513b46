// The game's pictures, decoded from data embedded in the program.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace platform {

// How a picture is decoded and kept.
struct Decoding {
    // The colour of the bottom-left pixel becomes transparent.
    bool transparent_corner = false;
    // A JPEG drawing of flat colours is kept as 256 colours of its own (see decode_jpeg).
    bool flat_colours = false;
};

// The embedded drawing (":/pictures/…") shown for a picture, and its device pixel ratio: on a
// screen of ratio 2 or more, its "@2x" drawing when there is one. Chosen on the window thread.
struct Drawing {
    QString resource;
    qreal ratio = 1;
};
Drawing drawing_for_screen(const QString& resource);

// Decodes a drawing, on any thread: JPEGs through libjpeg, bitmaps through Qt. Throws
// platform::Error on a missing or damaged one.
QImage decode_picture(const Drawing& drawing, Decoding decoding = {});

// The decoded image as a pixmap in its own format (three bytes a pixel, or 256 colours), not
// turned into the screen's four: Qt converts it as it paints.
QPixmap to_pixmap(QImage image);

// The drawing for the screen, decoded, as a pixmap.
QPixmap load_picture(const QString& resource, Decoding decoding = {});

// A two-image glyph (left half enabled, right half disabled, bottom-left colour transparent) as a button icon.
QIcon load_glyph(const QString& resource);

// The image with every pixel of the bottom-left pixel's colour made transparent.
QImage with_transparent_corner(const QImage& image);

} // namespace platform
