// The game's pictures, decoded from data embedded in the program.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

namespace platform {

// How a picture is decoded and kept.
struct Decoding {
    // The colour of the bottom-left pixel becomes transparent.
    bool transparent_corner = false;
    // A JPEG drawing of flat colours is kept as 256 colours of its own (see decode_jpeg).
    bool flat_colours = false;

    bool operator==(const Decoding&) const = default;
};

// Loads an embedded picture (":/pictures/…"). JPEGs go through libjpeg, bitmaps through Qt.
// On a screen with a device pixel ratio of 2 or more, the "@2x" drawing is taken when there is one.
QPixmap load_picture(const QString& resource, Decoding decoding = {});

// Starts decoding an embedded picture, as load_picture would, on a thread of its own: a later
// load_picture of it then only waits for what is left, if anything. Once per picture until loaded.
// when_decoded, if given, is called on the window thread, from its event loop, once the picture is
// decoded, unless load_picture took it before that.
void decode_ahead(const QString& resource, Decoding decoding = {}, std::function<void()> when_decoded = {});

// A two-image glyph (left half enabled, right half disabled, bottom-left colour transparent) as a button icon.
QIcon load_glyph(const QString& resource);

// The image with every pixel of the bottom-left pixel's colour made transparent.
QImage with_transparent_corner(const QImage& image);

} // namespace platform
