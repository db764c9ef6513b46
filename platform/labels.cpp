#include "labels.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "accessible.h"
#include "place.h"

namespace platform {

Label::Label(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption,
             bool auto_size)
    : auto_size_(auto_size)
{
    install_accessible_interfaces();
    place(this, parent, name, left, top, width, height);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_caption(caption);
}

void Label::set_caption(const QString& caption)
{
    const bool changed = caption != text();
    setText(caption);
    if (auto_size_) {
        if (isVisible())
            fit_caption();
        else
            fit_when_shown_ = true;
    }
    // Only what a player can see is told to a screen reader: not the captions of a screen being built.
    if (changed && !heading_.isEmpty() && isVisible()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void Label::fit_caption()
{
    fit_when_shown_ = false;
    QSize size;
    const QString start = max_width_ > 0 ? start_of_caption(max_width_) : text();
    if (start.size() < text().size()) {
        // Sized as its start is: the rest lies past the widest the label grows, and QLabel would
        // lay out all of it, however long a pasted name is.
        const QString whole = text();
        setText(start);
        size = sizeHint();
        setText(whole);
    } else {
        size = sizeHint();
    }
    if (max_width_ > 0)
        size.setWidth(std::min(size.width(), max_width_));
    resize(size);
}

void Label::showEvent(QShowEvent* event)
{
    if (fit_when_shown_)
        fit_caption();
    QLabel::showEvent(event);
}

void Label::set_heading(const QString& heading)
{
    heading_ = heading;
    // A label without an accessible name reports each new text itself, with that text for its name:
    // the heading stands as that name, and set_caption reports the name with the heading.
    setAccessibleName(heading);
}

void Label::set_heading_only()
{
    heading_only_ = true;
}

QString Label::spoken_name() const
{
    if (heading_only_)
        return {};
    if (!heading_.isEmpty())
        return heading_ + QLatin1Char(' ') + (text().isEmpty() ? QStringLiteral("пусто") : text());
    if (!accessibleName().isEmpty())
        return accessibleName();
    return text();
}

void Label::set_max_width(int width)
{
    max_width_ = width;
    set_caption(text());
}

// A caption cut short shows only its start, so only its start is measured: Qt lays out the
// whole text to measure or elide it, and a pasted name may be as long as the clipboard holds.
QString Label::start_of_caption(int width) const
{
    const QString& whole = text();
    // Several lines are measured whole, as QLabel measures them.
    if (whole.contains(QLatin1Char('\n')) || whole.contains(QChar::LineSeparator))
        return whole;
    const QFontMetrics metrics = fontMetrics();
    for (qsizetype length = 256; length < whole.size(); length *= 4) {
        // Enough to reach twice past the width, so that eliding it cuts where eliding the whole
        // would; at most 16,384 characters (marks without width), after which only an ellipsis shows.
        const QString start = whole.left(whole.at(length - 1).isHighSurrogate() ? length + 1 : length);
        if (length >= 16384 || metrics.horizontalAdvance(start) > 2 * width)
            return start;
    }
    return whole;
}

void Label::paintEvent(QPaintEvent* event)
{
    const QRect area = contentsRect();
    if (max_width_ <= 0) {
        QLabel::paintEvent(event);
        return;
    }
    const QString start = start_of_caption(area.width());
    const bool cut = start.size() < text().size();
    if (!cut && fontMetrics().horizontalAdvance(start) <= area.width()) {
        QLabel::paintEvent(event);
        return;
    }
    // The ellipsis stands for the rest even where the start alone would fit.
    const QString shown = cut ? start + QChar(0x2026) : start;
    QPainter painter(this);
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                          fontMetrics().elidedText(shown, Qt::ElideRight, area.width()), foregroundRole());
}

} // namespace platform
