// Fonts and colours of the screens.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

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

// The colour of the control's text (its palette's window text), for it and the children that
// take their parent's: exactly this colour.
void set_text_colour(QWidget* control, const QColor& colour);
// The same with the colour readable_on the control's window, on the application's palette.
void set_readable_text_colour(QWidget* control, const QColor& colour);

// How far apart two colours stand as WCAG 2 measures it: 1 (the same) to 21 (black on white).
double contrast(const QColor& one, const QColor& other);

// Whether the application's palette is a light one: its window text darker than its window.
bool light_palette();

// The colour a text given in `colour` takes on `background`. On a light palette it is the colour as
// given: the screens' colours were chosen for one. On a dark palette, a colour that reads too faintly
// moves in lightness, with its hue and saturation, toward white or black (whichever stands out more
// from the background) until it reads 4.5 : 1 if it is a full colour (blue, red, a grey) and 7 : 1
// if it is a half-dark shade (navy, maroon, purple, green), so that a hue's two shades stay apart.
QColor readable_on(const QColor& colour, const QColor& background, bool light_palette);

// The standard 16-colour palette and the system colours the screens use.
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
QColor button_face();
QColor button_text();
QColor window_text();
QColor highlight();
} // namespace colours

} // namespace platform
