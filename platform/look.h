// Fonts and colours of the screens.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <variant>

class QWidget;

namespace platform {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Fonts by the family names the screens use, at a character height in pixels.
// "MS Sans Serif" is a bitmap face we don't have: Liberation Sans is the nearest in
// width. "Times New Roman" and "Arial" resolve to their metric-compatible Liberation faces.
QFont make_font(const QString& family, int pixel_height, FontStyle style = {});
QFont sans_serif_font(int pixel_height = 11, FontStyle style = {});

// The application's fonts. Qt's dialogs and the boxes they open take the screens' sans serif with
// fallback faces and shaping, since a file name there may be in any script. Tooltips and menus, which
// show only the game's texts and Qt's Russian ones, take the screens' font, as the screens do.
void set_application_fonts();

// What a window is painted in: a colour of the palette (the button face, the highlight), which
// follows the palette when it changes, or a colour of its own.
using Background = std::variant<QPalette::ColorRole, QColor>;

// Paints the window in `background`, and its own text in the palette's window text made readable
// on it; again, with every readable text in it, whenever the application's palette changes.
void paint_window(QWidget* window, const Background& background);

// The control's text in `colour`, made readable_on what is painted behind it: now, and again when
// the palette changes. Its children that take their parent's colour take this one.
void set_readable_text_colour(QWidget* control, const QColor& colour);

// How far apart two colours stand as WCAG 2 measures it: 1 (the same) to 21 (black on white).
double contrast(const QColor& one, const QColor& other);

// What a text in this font needs to read, as WCAG 2 has it: 4.5 : 1, and 3 : 1 from 24 pixels on.
double target_contrast(const QFont& font);

// The colour a text given in `colour` takes on `background`, where it needs `target` and read
// `as_drawn` in the look the screens were drawn for (Qt's own light palette). It stays as given
// while it reads its target with a margin (5 : 1 for 4.5 : 1), since antialiased strokes never quite
// reach the colour they are drawn in, or as well as it read as drawn: so on that palette every
// colour stays exactly as chosen. Otherwise it moves in lightness, with its hue and saturation, toward
// white or black (whichever stands out more from the background) until it reads that: 7 : 1 for a
// half-dark shade (navy, maroon, purple, green) wherever that can be reached, so that a hue's two
// shades stay apart.
QColor readable_on(const QColor& colour, const QColor& background, double target, double as_drawn);

// The standard 16-colour palette.
namespace colours {
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor maroon{128, 0, 0};
inline constexpr QColor green{0, 128, 0};
inline constexpr QColor olive{128, 128, 0};
inline constexpr QColor navy{0, 0, 128};
inline constexpr QColor purple{128, 0, 128};
inline constexpr QColor red{255, 0, 0};
inline constexpr QColor blue{0, 0, 255};
inline constexpr QColor white{255, 255, 255};
} // namespace colours

} // namespace platform
