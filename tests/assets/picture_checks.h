// Reading the embedded pictures and naming the colours a player would see in them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace picture_checks {

// The bytes of ":/pictures/<file>"; empty when the resource has no such file.
QByteArray resource_bytes(const QString& file);
// The decoded picture of ":/pictures/<file>"; null when it cannot be read.
QImage resource_image(const QString& file);

enum class Look { asphalt, green, red_brick, other };
const char* look_name(Look look);
// Near-black grey is asphalt; clearly green is lawn or tree; clearly red is brick or roof tile.
Look look_of(QRgb rgb);

// Colours of the standard 16-colour palette.
inline constexpr QRgb black = 0xff000000, maroon = 0xff800000, olive = 0xff808000, navy = 0xff000080;
inline constexpr QRgb silver = 0xffc0c0c0, grey = 0xff808080, red = 0xffff0000, yellow = 0xffffff00;
inline constexpr QRgb blue = 0xff0000ff, white = 0xffffffff;

// Little-endian fields of a file header.
quint16 u16(const QByteArray& bytes, int offset);
quint32 u32(const QByteArray& bytes, int offset);

} // namespace picture_checks
