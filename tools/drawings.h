// The game's pictures, drawn in vector form: `scale` 1 gives the pictures' own sizes,
// 2 the sharp "@2x" versions, from the same drawing code.
#pragma once

#include <QByteArray>
#include <QImage>

#include "world_data.h"

namespace pictures {

// 860 x 440 (times scale): the district's grid as a town seen from above, one cell of
// world::cell_width x world::cell_height per grid cell. The link road runs off the picture's edge at `link_end`, the district's end of it.
QImage draw_district(const world::DistrictPicture& grid, const world::Cell& link_end, int scale);

// 40 x 40: the walking hero on pure black, the one colour kept for the background.
QImage draw_hero(int scale);

enum class Direction { up, down, left, right };

// 32 x 16 two-image glyphs (enabled, disabled) in the standard 16 colours on olive.
QImage draw_arrow_glyph(Direction direction, int scale);
QImage draw_quit_glyph(int scale);
QImage draw_save_glyph(int scale);

// 32 x 32, standard 16 colours on a transparent ground.
QImage draw_icon(int scale);

// The sizes of the desktop's icons, in pixels square.
inline constexpr int desktop_icon_sizes[] = {16, 24, 32, 48, 64, 128, 256};
// The icon drawn anew at one of those sizes, in the same 16 colours on a transparent ground;
// at 32 it is draw_icon(1).
QImage draw_desktop_icon(int size);
// The largest of them as SVG, for desktops that scale the icon themselves.
QByteArray desktop_icon_svg();

// The picture with its transparent pixels olive, the colour the game keys away.
QImage on_olive(const QImage& image);

// 496 x 410: the main menu's title scene.
QImage draw_title(int scale);

} // namespace pictures
