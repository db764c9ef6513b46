#include "look.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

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

// A colour of Qt's own light palette, on which the screens' colours were chosen: its highlight, its
// base, and its window and button face. Its texts are black.
QColor qt_light(QPalette::ColorRole role)
{
    switch (role) {
    case QPalette::Highlight: return {48, 140, 198};
    case QPalette::Base: return Qt::white;
    default: return {239, 239, 239};
    }
}

void set_text_colour(QWidget* control, const QColor& colour)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::WindowText, colour);
    control->setPalette(colours);
}

// A text colour kept on its control: one a layout gives, or, when invalid, the palette's window text.
class ReadableText : public QObject {
public:
    ReadableText(QWidget* control, const QColor& colour)
        : QObject(control)
        , colour_(colour)
    {
    }
    void set_colour(const QColor& colour) { colour_ = colour; }
    void apply() const;

private:
    QColor colour_;
};

// What is kept on the object, among its children. (Not findChild: these classes have no meta-object.)
template <class Kept>
Kept* kept_on(const QObject* object)
{
    for (QObject* child : object->children())
        if (auto* kept = dynamic_cast<Kept*>(child))
            return kept;
    return nullptr;
}

// Keeps a window in its background, and every readable text in it readable, when the application's
// palette changes: Qt tells each top-level window so, after the change.
class WindowPaint : public QObject {
public:
    WindowPaint(QWidget* window, const Background& background)
        : QObject(window)
        , window_(window)
        , background_(background)
    {
        window->installEventFilter(this);
    }
    void set_background(const Background& background) { background_ = background; }
    QColor colour() const
    {
        if (const auto* role = std::get_if<QPalette::ColorRole>(&background_))
            return QApplication::palette().color(*role);
        return std::get<QColor>(background_);
    }
    QColor colour_on_qt_light() const
    {
        if (const auto* role = std::get_if<QPalette::ColorRole>(&background_))
            return qt_light(*role);
        return std::get<QColor>(background_);
    }
    void paint() const
    {
        QPalette colours = window_->palette();
        colours.setColor(QPalette::Window, colour());
        window_->setPalette(colours);
        window_->setAutoFillBackground(true);
        for (const QObject* object : window_->findChildren<QObject*>())
            if (const auto* text = dynamic_cast<const ReadableText*>(object))
                text->apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::ApplicationPaletteChange)
            paint();
        return false;
    }

private:
    QWidget* window_;
    Background background_;
};

// The colour painted behind a control, now and on Qt's own light palette: that of the nearest of it
// and its parents that paints its background, or of its window.
std::pair<QColor, QColor> painted_behind(QWidget* control)
{
    for (QWidget* widget = control;; widget = widget->parentWidget()) {
        if (const WindowPaint* paint = kept_on<WindowPaint>(widget))
            return {paint->colour(), paint->colour_on_qt_light()};
        if (widget->autoFillBackground() || widget->isWindow())
            return {widget->palette().color(widget->backgroundRole()), qt_light(widget->backgroundRole())};
    }
}

void ReadableText::apply() const
{
    auto* control = static_cast<QWidget*>(parent());
    const QColor given = colour_.isValid() ? colour_ : QApplication::palette().color(QPalette::WindowText);
    const QColor given_on_qt_light = colour_.isValid() ? colour_ : Qt::black;
    const auto [background, background_on_qt_light] = painted_behind(control);
    set_text_colour(control, readable_on(given, background, target_contrast(control->font()),
                                         contrast(given_on_qt_light, background_on_qt_light)));
}

} // namespace

void paint_window(QWidget* window, const Background& background)
{
    WindowPaint* paint = kept_on<WindowPaint>(window);
    if (paint)
        paint->set_background(background);
    else
        paint = new WindowPaint(window, background);
    if (!kept_on<ReadableText>(window))
        new ReadableText(window, QColor());
    paint->paint();
}

void set_readable_text_colour(QWidget* control, const QColor& colour)
{
    ReadableText* text = kept_on<ReadableText>(control);
    if (text)
        text->set_colour(colour);
    else
        text = new ReadableText(control, colour);
    text->apply();
}

double contrast(const QColor& one, const QColor& other)
{
    const double first = relative_luminance(one);
    const double second = relative_luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double target_contrast(const QFont& font)
{
    return font.pixelSize() >= 24 ? 3.0 : 4.5;
}

QColor readable_on(const QColor& colour, const QColor& background, double target, double as_drawn)
{
    // Antialiased strokes never quite reach the colour they are drawn in: a ninth above the target
    // leaves them room.
    const double with_margin = target * 10 / 9;
    const double reachable = std::max(contrast(Qt::white, background), contrast(Qt::black, background));
    // Half-dark shades (navy, maroon: lightness a quarter) aim higher than full colours (a half).
    const double lightness = colour.lightnessF();
    const double wanted = lightness < 0.375 && reachable >= 7.0 ? 7.0 : with_margin;
    if (contrast(colour, background) >= std::min(wanted, as_drawn))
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

} // namespace platform
