// JPEG decoding with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Decodes a JPEG at three bytes a pixel, as libjpeg gives it; throws platform::Error on a damaged
// picture. With flat_colours, a drawing of flat colours (the district maps) is kept as 256 colours
// of its own, which libjpeg chooses from the picture, undithered: flat areas stay flat, and it takes a
// third of the memory. The colours are chosen from the picture at half its size, so a line or area
// less than two pixels across may take a neighbour's colour; a picture with gradients would show bands.
QImage decode_jpeg(const QByteArray& data, bool flat_colours = false);

} // namespace platform
