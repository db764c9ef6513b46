#include "look.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>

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
    // the menu's start-up and every line written into a memo would otherwise wait on.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::PreferNoShaping | QFont::NoFontMerging));
    return font;
}

QFont sans_serif_font(int pixel_height, FontStyle style)
{
    return make_font(QStringLiteral("MS Sans Serif"), pixel_height, style);
}

void set_application_fonts()
{
    QFont any_script = sans_serif_font(11);
    any_script.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(any_script);
    QApplication::setFont(sans_serif_font(11), "QMenu");
    QToolTip::setFont(sans_serif_font(11));
}

void set_text_colour(QWidget* control, const QColor& colour)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, colour);
    control->setPalette(colours);
}

void set_readable_text_colour(QWidget* control, const QColor& colour)
{
    set_text_colour(control, readable_on(colour, control->window()->palette().color(QPalette::Window), light_palette()));
}

namespace {

// A colour's share in the light that reaches the eye, as WCAG 2 reckons it.
double relative_luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrast(const QColor& one, const QColor& other)
{
    const double first = relative_luminance(one);
    const double second = relative_luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

bool light_palette()
{
    const QPalette system = QApplication::palette();
    return qGray(system.color(QPalette::WindowText).rgb()) < qGray(system.color(QPalette::Window).rgb());
}

QColor readable_on(const QColor& colour, const QColor& background, bool light_palette)
{
    if (light_palette)
        return colour;
    // Half-dark shades (navy, maroon: lightness a quarter) aim higher than full colours (a half).
    const double lightness = colour.lightnessF();
    const double wanted = lightness < 0.375 ? 7.0 : 4.5;
    if (contrast(colour, background) >= wanted)
        return colour;
    const double hue = colour.hslHueF();
    const double saturation = colour.hslSaturationF();
    // In the eight bits a channel is drawn with.
    const auto at = [&](double l) { return QColor(QColor::fromHslF(hue, saturation, l).rgb()); };
    // Toward white or black, whichever stands out more from the background; the least move that reads.
    const double end = contrast(Qt::white, background) >= contrast(Qt::black, background) ? 1.0 : 0.0;
    if (contrast(at(end), background) < wanted)
        return at(end);
    double near = lightness;
    double far = end;
    for (int step = 0; step < 20; ++step) {
        const double middle = (near + far) / 2;
        (contrast(at(middle), background) >= wanted ? far : near) = middle;
    }
    return at(far);
}

namespace colours {
QColor button_face() { return QApplication::palette().color(QPalette::Button); }
QColor button_text() { return QApplication::palette().color(QPalette::ButtonText); }
QColor window_text() { return QApplication::palette().color(QPalette::WindowText); }
QColor highlight() { return QApplication::palette().color(QPalette::Highlight); }
} // namespace colours

} // namespace platform
