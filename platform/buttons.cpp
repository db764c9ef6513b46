#include "buttons.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "accessible.h"
#include "application.h"
#include "pictures.h"
#include "place.h"

namespace platform {

void on_click(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { run_handler(handler); });
}

namespace {

// Enter presses a focused button as Space does; held down, it presses it once, as Space does.
bool press_on_enter(QAbstractButton* button, QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    event->accept();
    if (!event->isAutoRepeat())
        button->click();
    return true;
}

} // namespace

Button::Button(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption)
{
    place(this, parent, name, left, top, width, height);
    setText(caption);
    setAutoDefault(false);
    setDefault(false);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        event->ignore();
        return;
    default:
        break;
    }
    if (!press_on_enter(this, event))
        QPushButton::keyPressEvent(event);
}

void Button::set_reader_note(const QString& note)
{
    if (note == reader_note_)
        return;
    reader_note_ = note;
    update_reader_name();
}

void Button::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update_reader_name();
}

// The note goes into the accessible name, which readers cache and are told of when it changes.
void Button::update_reader_name()
{
    const bool noted = !isEnabled() && !reader_note_.isEmpty();
    if (!noted && !noted_)
        return;
    if (!noted_)
        own_reader_name_ = accessibleName();
    noted_ = noted;
    const QString name = (own_reader_name_.isEmpty() ? text() : own_reader_name_).trimmed();
    const bool ends_sentence = name.endsWith(QLatin1Char('!')) || name.endsWith(QLatin1Char('.'));
    setAccessibleName(noted ? name + (ends_sentence ? QStringLiteral(" ") : QStringLiteral(", ")) + reader_note_
                            : own_reader_name_);
}

GlyphButton::GlyphButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                         const QString& caption, const QString& glyph_resource)
    : Button(parent, name, left, top, width, height, caption)
{
    setIcon(load_glyph(glyph_resource));
    setIconSize(QSize(16, 16));
}

LinkLabel::LinkLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                     const QString& caption)
{
    install_accessible_interfaces();
    place(this, parent, name, left, top, width, height);
    setText(caption);
    setShortcut(QKeySequence());  // an '&' in the caption is a character, not a key that presses it
    // Tab reaches it; a click opens the link without taking the focus from where the player types.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // A label's colours, not a button's.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
}

// The size QLabel gives a plain caption.
QSize LinkLabel::sizeHint() const
{
    return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignTop, text()).size();
}

void LinkLabel::showEvent(QShowEvent* event)
{
    resize(sizeHint());
    QAbstractButton::showEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        QAbstractButton::keyPressEvent(event);
    else if (!press_on_enter(this, event))
        event->ignore();  // not a button's arrows, which would move the focus
}

void LinkLabel::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawItemText(rect(), Qt::AlignLeft | Qt::AlignTop, option.palette, isEnabled(), text(), foregroundRole());
    if (!hasFocus())
        return;
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

GroupBox::GroupBox(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption)
{
    place(this, parent, name, left, top, width, height);
    setTitle(caption);
}

void GroupBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int frame_top = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, frame_top, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));

    const QString caption = title();
    if (caption.isEmpty())
        return;
    constexpr int caption_left = 8;
    // Mostly the box is painted again only under a child that changed (an arrow enabled or disabled,
    // a caption written), below the caption's rows: the caption is measured and drawn only when
    // part of those rows is painted.
    if (!event->region().intersects(QRect(0, 0, width(), metrics.height())))
        return;
    const QRect caption_area(caption_left, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
    painter.fillRect(caption_area, palette().color(backgroundRole()));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption_area, Qt::AlignCenter, caption);
}

Panel::Panel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    install_accessible_interfaces();
    place(this, parent, name, left, top, width, height);
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(0);
    // One pixel in from the right and bottom edges, where the game has always drawn its bevel.
    setFrameRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform
