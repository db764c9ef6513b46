// The game's pictures, decoded from data embedded in the program.
#pragma once

#include <QByteArray>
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
    // A JPEG drawing of flat colours (the district maps) is kept as 256 colours of its own, which
    // libjpeg chooses from the picture, undithered: flat areas stay flat, and it takes a third of the
    // memory of three bytes a pixel. The colours are chosen from the picture at half its size, so a
    // line or area less than two pixels across may take a neighbour's colour; a picture with
    // gradients would show bands.
    bool flat_colours = false;

    bool operator==(const Decoding&) const = default;
};

// Decodes a JPEG with libjpeg; throws platform::Error on a damaged picture.
QImage decode_jpeg(const QByteArray& data, bool flat_colours = false);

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
