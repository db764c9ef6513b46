// The game's pictures, decoded from data embedded in the program.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace platform {

// Decodes a JPEG with libjpeg; throws platform::Error on a damaged picture.
QImage decode_jpeg(const QByteArray& data);

// Loads an embedded picture (":/pictures/…"). JPEGs go through libjpeg, bitmaps through Qt.
// On a screen with a device pixel ratio of 2 or more, the "@2x" drawing is taken when there is one.
// With `transparent_corner`, the colour of the bottom-left pixel becomes transparent.
QPixmap load_picture(const QString& resource, bool transparent_corner = false);

// Starts decoding an embedded picture, as load_picture would, on a thread of its own: a later
// load_picture of it then only waits for what is left, if anything. Once per picture until loaded.
void decode_ahead(const QString& resource, bool transparent_corner = false);

// A two-image glyph (left half enabled, right half disabled, bottom-left colour transparent) as a button icon.
QIcon load_glyph(const QString& resource);

// The image with every pixel of the bottom-left pixel's colour made transparent.
QImage with_transparent_corner(const QImage& image);

} // namespace platform
