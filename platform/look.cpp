#include "look.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace platform {

QFont make_font(const QString& family, int pixel_height, FontStyle style)
{
    const QString face = family == QLatin1String("MS Sans Serif") ? QStringLiteral("Liberation Sans") : family;
    QFont font(face);
    font.setPixelSize(pixel_height);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // The game's texts are all Windows-1251, which these faces hold whole: no fallback faces are looked
    // up for them, and they are laid out without the OpenType shaper (so without kerning pairs), which
    // made the menu's start-up and each line written into a memo about twice as dear.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping | QFont::NoFontMerging));
    // Drawn from the outlines as they are, without FreeType's auto-hinter: text is laid out from the
    // faces' own widths either way, and on screen the two differ by a shade at the tops and feet of
    // letters. The hinter's first look at each face (its coverage of every script, its reference
    // glyphs) was a tenth of the menu's start-up and 50 KiB of memory per face.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont sans_serif_font(int pixel_height, FontStyle style)
{
    return make_font(QStringLiteral("MS Sans Serif"), pixel_height, style);
}

AnyScriptDialogs::AnyScriptDialogs()
    : kept_(QApplication::font())
{
    QFont any_script = sans_serif_font(11);
    any_script.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(any_script);
}

AnyScriptDialogs::~AnyScriptDialogs()
{
    QApplication::setFont(kept_);
}

void set_text_colour(QWidget* control, const QColor& colour)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, colour);
    control->setPalette(colours);
}

namespace colours {
QColor button_face() { return QApplication::palette().color(QPalette::Button); }
QColor button_text() { return QApplication::palette().color(QPalette::ButtonText); }
QColor window_text() { return QApplication::palette().color(QPalette::WindowText); }
QColor highlight() { return QApplication::palette().color(QPalette::Highlight); }
} // namespace colours

} // namespace platform
