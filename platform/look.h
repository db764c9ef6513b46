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

// The colour of the control's text (its palette's window text), for it and the children that
// take their parent's.
void set_text_colour(QWidget* control, const QColor& colour);

// The standard 16-colour palette and the system colours the screens use.
namespace colours {
inline const QColor black{0, 0, 0};
inline const QColor maroon{128, 0, 0};
inline const QColor green{0, 128, 0};
inline const QColor olive{128, 128, 0};
inline const QColor navy{0, 0, 128};
inline const QColor purple{128, 0, 128};
inline const QColor red{255, 0, 0};
inline const QColor blue{0, 0, 255};
inline const QColor white{255, 255, 255};
QColor button_face();
QColor button_text();
QColor window_text();
QColor highlight();
} // namespace colours

} // namespace platform
