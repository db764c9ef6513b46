// Reading the embedded pictures and naming the colours a player would see in them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>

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

// How far a picture drawn again on another machine may stray from the committed one.
// Antialiased edges come out a last bit different on other CPUs and C libraries (seen: 5 of the
// hero's 1600 pixels, each on its own), while a real change of a drawing, a limb moved by one
// pixel or a colour changed, alters a run of neighbouring pixels.
struct Tolerance {
    int channel_slack = 0;  // a pixel counts as changed when a channel moves by more than this
    int largest_clump = 3;  // changed pixels touching each other (8 neighbours), at the most
    int per_mille = 5;      // changed pixels in all, at the most this share of the picture...
    int at_least = 8;       // ...or this many, whichever is more
};
// The tolerance for pictures stored as JPEG: the encoder spreads any change over its 8 x 8 blocks
// in small steps, so only a change a player could see counts.
inline constexpr Tolerance jpeg_tolerance{.channel_slack = 16};
// No pixel may change: for pictures drawn on whole pixels alone, which every machine draws alike.
inline constexpr Tolerance pixel_exact{.largest_clump = 0, .per_mille = 0, .at_least = 0};

// Empty when `fresh` has the size of `committed` and its pixels are within the tolerance;
// otherwise what is off.
std::string stray_pixels(const QImage& committed, const QImage& fresh, const Tolerance& tolerance);

// Little-endian fields of a file header.
quint16 u16(const QByteArray& bytes, int offset);
quint32 u32(const QByteArray& bytes, int offset);

} // namespace picture_checks
