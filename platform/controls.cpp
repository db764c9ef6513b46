#include "controls.h"

#include <QAccessible>
#include <QBackingStore>
#include <QClipboard>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QValidator>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "accessible.h"
#include "application.h"
#include "look.h"
#include "pictures.h"
#include "save_file.h"
#include "text.h"

namespace platform {

void place(QWidget* control, QWidget* parent, const char* name, int left, int top, int width, int height)
{
    control->setParent(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
}

void on_click(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler = std::move(handler)] { run_handler(handler); });
}

void press_on_key(QAbstractButton* button, const QKeySequence& key)
{
    auto* shortcut = new QShortcut(key, button->window());
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (!button->isEnabled())
            return;
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    });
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

// Qt gives a label that can take the focus (the site line) a rich-text document of its own, fonts
// and all, made as the label is polished or given a text and laid out on every new text; a plain
// caption needs none, so those steps run as for a label that cannot take the focus.
template <typename Step>
void as_if_unfocusable(QLabel* label, Step&& step)
{
    const Qt::FocusPolicy policy = label->focusPolicy();
    label->setFocusPolicy(Qt::NoFocus);
    step();
    label->setFocusPolicy(policy);
}

} // namespace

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
    as_if_unfocusable(this, [&] { setText(caption); });
    if (auto_size_) {
        if (isVisible())
            fit_caption();
        else
            fit_when_shown_ = true;
    }
    // Only what a player can see is told to a screen reader: not the captions of a screen being built.
    if (changed && announce_changes_ && isVisible())
        announce();
}

void Label::fit_caption()
{
    fit_when_shown_ = false;
    QSize size;
    const QString start = max_width_ > 0 ? start_of_caption(max_width_) : text();
    if (start.size() < text().size()) {
        // Sized as its start is: the rest lies past the widest the label grows. QLabel would
        // measure all of it, a second for a name of a million characters.
        const QString whole = text();
        as_if_unfocusable(this, [&] { setText(start); });
        size = sizeHint();
        as_if_unfocusable(this, [&] { setText(whole); });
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

void Label::set_heading(const QString& heading, bool announce_changes)
{
    heading_ = heading;
    announce_changes_ = announce_changes;
    // A label without an accessible name reports each new text itself, which would report every
    // caption whatever announce_changes says: the heading stands as that name, and set_caption decides.
    setAccessibleName(heading);
}

QString Label::spoken_name() const
{
    if (!heading_.isEmpty())
        return heading_ + QLatin1Char(' ') + (text().isEmpty() ? QStringLiteral("пусто") : text());
    if (!accessibleName().isEmpty())
        return accessibleName();
    return text();
}

void Label::announce()
{
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void Label::set_max_width(int width)
{
    max_width_ = width;
    set_caption(text());
}

// A caption cut short shows only its start, so only its start is measured: Qt lays out the
// whole text to measure or elide it, and a pasted name of a million characters took a second at
// every repaint of its label.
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

LinkLabel::LinkLabel(QWidget* parent, const char* name, int left, int top, int width, int height,
                     const QString& caption)
    : Label(parent, name, left, top, width, height, caption)
{
    // Tab reaches it; a click opens the link without taking the focus from where the player types.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::activate()
{
    if (on_activate)
        run_handler(on_activate);
}

bool LinkLabel::event(QEvent* event)
{
    if (event->type() != QEvent::Polish)
        return Label::event(event);
    bool handled = false;
    as_if_unfocusable(this, [&] { handled = Label::event(event); });
    return handled;
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    // Not QLabel's, which would make the rich-text document on the first focus (see as_if_unfocusable).
    QFrame::focusInEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            activate();
        return;
    default:
        Label::keyPressEvent(event);
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    Label::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    Label::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

namespace {

// One line as an edit box keeps it: a pasted line break (CR LF, CR, LF, a line or paragraph
// separator) and every other control character become one blank, so a name stays one report line.
QString one_line(const QString& text)
{
    const auto breaks_or_controls = [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    if (std::none_of(text.begin(), text.end(), breaks_or_controls))
        return text;
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    std::replace_if(line.begin(), line.end(), breaks_or_controls, QLatin1Char(' '));
    return line;
}

QString kept_in_one_line(const QString& text)
{
    return win1251_safe(one_line(text));
}

// The edit box's way in: QLineEdit hands every new text (typed, pasted, dropped, from the input
// method, insert or setText) to its validator, which may change it before the box takes it.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        const QString kept = kept_in_one_line(input);
        if (kept != input) {
            position = static_cast<int>(std::min(kept_in_one_line(input.left(position)).size(), kept.size()));
            input = kept;
        }
        return Acceptable;
    }
};

} // namespace

Edit::Edit(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    place(this, parent, name, left, top, width, height);
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new OneLineValidator(this));
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    // Like the memo, the box takes pasted data only when it holds text; Qt's own paste of nothing
    // would delete the selection. (A middle click deselects before it pastes, so it leaves the text.)
    if (event->matches(QKeySequence::Paste) && QGuiApplication::clipboard()->text().isEmpty()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

Button::Button(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption)
{
    place(this, parent, name, left, top, width, height);
    setText(caption);
    setAutoDefault(false);
    setDefault(false);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    if (!press_on_enter(this, event))
        QPushButton::keyPressEvent(event);
}

GlyphButton::GlyphButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                         const QString& caption, const QString& glyph_resource)
{
    place(this, parent, name, left, top, width, height);
    setText(caption);
    setAutoDefault(false);
    setIcon(load_glyph(glyph_resource));
    setIconSize(QSize(16, 16));
}

void GlyphButton::keyPressEvent(QKeyEvent* event)
{
    if (!press_on_enter(this, event))
        QPushButton::keyPressEvent(event);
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

Picture::Picture(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    install_accessible_interfaces();
    place(this, parent, name, left, top, width, height);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // No picture in the game is clicked: the pointer's events go to what lies under it. So when a
    // picture under the pointer is hidden or shown (a district's map at a crossing), Qt has no enter
    // and leave events to send about it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Picture::set_picture(const QPixmap& pixmap, bool auto_size)
{
    setPixmap(pixmap);
    if (auto_size)
        resize(pixmap.deviceIndependentSize().toSize());
    // A picture without transparency that fills the control hides what lies under it, so that is
    // not painted first (for a map, a fill of the whole map's area at every crossing).
    const QSize size = pixmap.deviceIndependentSize().toSize();
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !pixmap.isNull() && !pixmap.hasAlphaChannel() && size.width() >= width() && size.height() >= height());
}

void Picture::set_picture_source(const QString& resource, Decoding decoding, bool auto_size)
{
    source_ = resource;
    decoding_ = decoding;
    auto_size_ = auto_size;
    if (isVisible())
        picture();
}

void Picture::decode_ahead()
{
    // Taken as soon as it is decoded, while the window waits for the player anyway: its first
    // showing (a click that crosses into the other district) then only paints it.
    if (!source_.isEmpty())
        platform::decode_ahead(source_, decoding_, [picture = QPointer<Picture>(this), source = source_, decoding = decoding_] {
            if (picture && picture->source_ == source && picture->decoding_ == decoding)
                picture->picture();
        });
}

QPixmap Picture::picture()
{
    if (!source_.isEmpty()) {
        const QString resource = std::exchange(source_, QString());
        set_picture(load_picture(resource, decoding_), auto_size_);
    }
    return pixmap();
}

void Picture::showEvent(QShowEvent* event)
{
    picture();
    QLabel::showEvent(event);
}

namespace {

using Colours = std::array<QRgb, 256>;

// A row of 256-colour indices as the window's pixels.
void look_up_row(const uchar* in, QRgb* out, int width, const Colours& colours)
{
    int x = 0;
    for (; x + 4 <= width; x += 4) {  // four indices read at once
        quint32 four;
        std::memcpy(&four, in + x, 4);
        out[x] = colours[four & 0xFF];
        out[x + 1] = colours[(four >> 8) & 0xFF];
        out[x + 2] = colours[(four >> 16) & 0xFF];
        out[x + 3] = colours[four >> 24];
    }
    for (; x < width; ++x)
        out[x] = colours[in[x]];
}

// The `source` part of a 256-colour image, in the window's own layout, into `band`.
void look_up_colours(const QImage& image, const QRect& source, const Colours& colours, QImage* band)
{
    if (band->size() != source.size())
        *band = QImage(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        look_up_row(image.constScanLine(source.top() + y) + source.left(), reinterpret_cast<QRgb*>(band->scanLine(y)),
                    source.width(), colours);
}

// Where the painter draws into an image of 32-bit pixels at whole-pixel offsets, unscaled (as into
// a window's buffer, or a grab), the opaque 256-colour image's parts in `region` are looked up
// straight into it: no band in between, and no copy of it. False, having drawn nothing, anywhere else.
bool look_up_into_device(QPainter& painter, const QRegion& region, const QImage& image, const Colours& colours)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || !engine->paintDevice() || engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto* device = static_cast<QImage*>(engine->paintDevice());
    const QTransform to_device = painter.deviceTransform();
    const bool whole_pixels = to_device.type() <= QTransform::TxTranslate && to_device.dx() == std::floor(to_device.dx())
        && to_device.dy() == std::floor(to_device.dy());
    const bool plain_pixels =
        device->format() == QImage::Format_RGB32 || device->format() == QImage::Format_ARGB32_Premultiplied;
    if (!whole_pixels || !plain_pixels || device->devicePixelRatio() != 1 || image.devicePixelRatio() != 1
        || image.hasAlphaChannel())
        return false;
    const QPoint offset(static_cast<int>(to_device.dx()), static_cast<int>(to_device.dy()));
    for (const QRect& exposed : region) {
        const QRect area = exposed & image.rect() & device->rect().translated(-offset);
        for (int y = area.top(); y <= area.bottom(); ++y)
            look_up_row(image.constScanLine(y) + area.left(),
                        reinterpret_cast<QRgb*>(device->scanLine(y + offset.y())) + area.left() + offset.x(),
                        area.width(), colours);
    }
    return true;
}

} // namespace

// The picture is drawn in bands of a few rows, for two reasons. Qt draws a picture more than 95
// rows high in parts on its thread pool and waits for them: on a machine of two cores the window
// thread sat idle while the pool's threads woke. And a picture kept as 256 colours (a map) goes
// through Qt's general path, some 27 instructions a pixel; here it is a lookup a pixel, straight
// into the window's buffer where that is a plain image (else each band is looked up, then drawn as a
// copy). A map's crossing: 10 million instructions to 1.5, and a tenth of a millisecond less again
// without the band's copy.
void Picture::paintEvent(QPaintEvent* event)
{
    const QPixmap shown = pixmap();
    // A disabled picture is greyed by QLabel; at a fractional scale, bands drawn apart could show seams.
    if (shown.isNull() || !isEnabled() || devicePixelRatioF() != std::floor(devicePixelRatioF())) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = shown.devicePixelRatio();
    const int rows = std::max(1, static_cast<int>(16 / devicePixelRatioF()));
    const QImage image = shown.toImage();  // the pixmap's own pixels, not a copy
    Colours colours{};
    const QList<QRgb> table = image.colorTable();
    std::copy_n(table.begin(), std::min<qsizetype>(table.size(), 256), colours.begin());
    QPainter painter(this);
    if (image.format() == QImage::Format_Indexed8 && look_up_into_device(painter, event->region(), image, colours))
        return;
    QImage band;
    for (const QRect& exposed : event->region()) {
        const QRect area = exposed & QRect(QPoint(0, 0), shown.deviceIndependentSize().toSize());
        for (int top = area.top(); top <= area.bottom(); top += rows) {
            const QRect part(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top));
            const QRect source =
                QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect() & image.rect();
            if (image.format() != QImage::Format_Indexed8) {
                painter.drawImage(part, image, source);
                continue;
            }
            look_up_colours(image, source, colours, &band);
            painter.drawImage(part, band);
        }
    }
}

namespace {

// Text as a memo keeps it: a line separator (Shift+Enter, a pasted U+2028 or U+2029) is a line
// break like any other, since the file knows only CR LF, and what Windows-1251 cannot hold is '?'.
QString kept_in_memo(const QString& text)
{
    QString kept = text;
    std::replace_if(kept.begin(), kept.end(),
                    [](QChar c) { return c == QChar::LineSeparator || c == QChar::ParagraphSeparator; },
                    QLatin1Char('\n'));
    return win1251_safe(kept);
}

} // namespace

Memo::Memo(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    place(this, parent, name, left, top, width, height);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!adding_)
            added_empty_line_ = false;
    });
    // Before the document lays out what changed, so that a pasted long word is never laid out the slow way.
    connect(document(), &QTextDocument::contentsChange, this, [this] { wrap_for_longest_word(); });
}

// Qt breaks a word longer than a line anywhere, but for every line it makes it first looks along the
// rest of the word for a place to break: a pasted word of 200,000 letters kept each key busy for
// seconds. While the memo holds a word that long, every line breaks anywhere, which costs nothing extra.
void Memo::wrap_for_longest_word()
{
    constexpr int long_word = 1000;
    bool holds_long_word = false;
    for (QTextBlock block = document()->begin(); block.isValid() && !holds_long_word; block = block.next()) {
        if (block.length() <= long_word)
            continue;
        int run = 0;
        for (const QChar character : block.text()) {
            run = character.isSpace() ? 0 : run + 1;
            if (run > long_word) {
                holds_long_word = true;
                break;
            }
        }
    }
    const QTextOption::WrapMode mode = holds_long_word ? QTextOption::WrapAnywhere
                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != mode)
        setWordWrapMode(mode);
}

void Memo::clear_lines()
{
    clear();
    added_empty_line_ = false;
}

void Memo::add_line(const QString& line)
{
    adding_ = true;
    if (document()->isEmpty() && !added_empty_line_) {
        setPlainText(kept_in_memo(line));
    } else {
        // One edit, laid out once: inside it the cursor does not lay out the last line to find its
        // own place at the end, nor the new one after it.
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(kept_in_memo(line));
        cursor.endEditBlock();
    }
    added_empty_line_ = document()->isEmpty();
    adding_ = false;
}

void Memo::set_lines(const QStringList& lines)
{
    if (lines.isEmpty()) {
        clear_lines();
        return;
    }
    adding_ = true;
    // The whole text selected and typed over: the document lays out the new text once, where
    // clearing it and adding line by line laid it out three times over (a step's description took
    // a third of the step's handler when the caches were cold, as after a district's map is decoded).
    QTextDocument* text = document();
    text->setUndoRedoEnabled(false);  // cleared, as clearing the memo leaves it
    QTextCursor cursor(text);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(kept_in_memo(lines.join(QLatin1Char('\n'))));
    cursor.endEditBlock();
    text->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
    added_empty_line_ = text->isEmpty();
    adding_ = false;
}

QStringList Memo::lines() const
{
    QStringList result;
    if (document()->isEmpty() && !added_empty_line_)
        return result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        result << block.text();
    return result;
}

bool Memo::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && !isReadOnly();
}

// Pastes (Ctrl+V, Shift+Insert, the menu, a middle click) and drops all end here. Qt 6.4's own
// insertion crashes on data that has no formats at all, such as an empty clipboard's.
void Memo::insertFromMimeData(const QMimeData* source)
{
    if (!canInsertFromMimeData(source))
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    insertPlainText(kept_in_memo(text));
    ensureCursorVisible();
}

// A copy, a drag or the X selection offers the memo's plain text alone. Qt's own offer also writes
// the selection out as HTML and OpenDocument the first time any program asks for it, in the window
// thread: seconds for a long selection, for formats that a plain memo has no use for.
QMimeData* Memo::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(textCursor().selection().toPlainText());
    return data;
}

void Memo::keyPressEvent(QKeyEvent* event)
{
    // Shift+Enter would put Qt's line separator inside the line; the player means a new line.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent enter(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), event->isAutoRepeat());
        QPlainTextEdit::keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    const QString text = event->text();
    if (text.isEmpty() || kept_in_memo(text) == text) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent kept(event->type(), event->key(), event->modifiers(), kept_in_memo(text), event->isAutoRepeat(),
                   event->count());
    QPlainTextEdit::keyPressEvent(&kept);
    event->setAccepted(kept.isAccepted());
}

void Memo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString kept_commit = kept_in_memo(commit);
    if (kept_commit == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(kept_commit, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
    event->setAccepted(kept.isAccepted());
}

void Memo::save_to_file(const QString& path) const
{
    QByteArray bytes;
    for (const QString& line : lines()) {
        const std::string encoded = to_win1251(line);
        bytes.append(encoded.data(), static_cast<qsizetype>(encoded.size()));
        bytes.append("\r\n");
    }
    save_bytes(path, bytes);
}

TabbedNotebook::TabbedNotebook(QWidget* parent, const char* name, int left, int top, int width, int height)
    : tabs_(new QTabBar(this))
    , pages_(new QStackedWidget(this))
{
    place(this, parent, name, left, top, width, height);
    tabs_->setObjectName(QStringLiteral("%1_tabs").arg(QString::fromLatin1(name)));
    tabs_->setFont(sans_serif_font(11));
    QPalette tab_colours = tabs_->palette();
    tab_colours.setColor(QPalette::ButtonText, colours::button_text());
    tabs_->setPalette(tab_colours);
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setGeometry(2, 0, width - 4, page_top - 2);
    pages_->setGeometry(page_area(width, height));
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

QWidget* TabbedNotebook::add_page(const char* name, const QString& caption)
{
    auto* page = new QWidget(pages_);
    page->setObjectName(QString::fromLatin1(name));
    page->setAccessibleName(caption);
    pages_->addWidget(page);
    tabs_->addTab(caption);
    return page;
}

void TabbedNotebook::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!std::exchange(drawn_ahead_, true))
        after_painted(window(), [this] { draw_hidden_pages_ahead(); });
}

// A page's first drawing, on the first click on its tab, was most of a millisecond: its buttons'
// frames and its letters were drawn for the first time. Once the window is on the screen, the pages
// not shown are drawn off screen, in strips, so that those are in Qt's caches when a tab is clicked.
void TabbedNotebook::draw_hidden_pages_ahead()
{
    QBackingStore* store = window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    const QImage::Format format = device && device->devType() == QInternal::Image
        ? static_cast<QImage*>(device)->format()
        : QImage::Format_RGB32;
    const qreal ratio = devicePixelRatio();
    constexpr int strip_rows = 32;
    QImage strip(QSize(pages_->width(), strip_rows) * ratio, format);
    strip.setDevicePixelRatio(ratio);
    for (int index = 0; index < page_count(); ++index) {
        QWidget* hidden = page(index);
        if (index == current_page())
            continue;
        hidden->setGeometry(pages_->rect());
        for (int top = 0; top < hidden->height(); top += strip_rows)
            hidden->render(&strip, QPoint(), QRegion(0, top, hidden->width(), strip_rows));
    }
}

QWidget* TabbedNotebook::page(int index) const
{
    return pages_->widget(index);
}

int TabbedNotebook::page_count() const
{
    return pages_->count();
}

int TabbedNotebook::current_page() const
{
    return pages_->currentIndex();
}

void TabbedNotebook::set_current_page(int index)
{
    tabs_->setCurrentIndex(index);
}

void TabbedNotebook::set_page_key(int index, const QKeySequence& key)
{
    auto* shortcut = new QShortcut(key, window());
    connect(shortcut, &QShortcut::activated, this, [this, index] {
        if (!isEnabled())
            return;
        set_current_page(index);
        QWidget* shown = page(index);
        for (QWidget* control = shown->nextInFocusChain(); control != shown; control = control->nextInFocusChain()) {
            if (shown->isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled()
                && control->isVisibleTo(shown)) {
                control->setFocus(Qt::ShortcutFocusReason);
                return;
            }
        }
        // Nothing on the page to press: a focus left on the page that went away goes to the tabs.
        QWidget* focus = window()->focusWidget();
        if (focus && !(focus->focusPolicy() & Qt::TabFocus))
            tabs_->setFocus(Qt::ShortcutFocusReason);
    });
}

Timer::Timer(QObject* owner, const char* name, std::function<void()> on_timer)
    : QTimer(owner)
    , on_timer(std::move(on_timer))
{
    setObjectName(QString::fromLatin1(name));
    setInterval(1000);
    setTimerType(Qt::CoarseTimer);
    connect(this, &QTimer::timeout, this, [this] {
        if (this->on_timer)
            run_handler(this->on_timer);
    });
}

void Timer::set_enabled(bool enabled)
{
    if (enabled && !isActive())
        start();
    else if (!enabled)
        stop();
}

namespace {

SaveDialog::Answer& dialog_answer()
{
    static SaveDialog::Answer answer;
    return answer;
}

// Names a file's type and picks its icon from the file's name alone. Qt's own provider reads the
// first bytes of every file the dialog lists, on the window thread, so one file whose read never
// returns (/proc/kmsg, a file on a network share that hangs) would freeze the game for good.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())  // folders are told apart without reading anything
            return QFileIconProvider::icon(info);
        const QIcon themed = QIcon::fromTheme(by_name(info).iconName());
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType mime = by_name(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeType by_name(const QFileInfo& info) const
    {
        return mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase mimes_;
};

// The game keeps no settings, and Qt's own (the file dialog's history, sizes and last folder, in
// QtProject.conf) are neither read nor written: they are pointed under the null device, which no
// one, not even root, can make into a folder.
void keep_no_qt_settings()
{
    static const bool kept = [] {
        const QString nowhere = QStringLiteral("/dev/null");
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, nowhere);
        return true;
    }();
    (void)kept;
}

} // namespace

void SaveDialog::set_answer(Answer answer)
{
    dialog_answer() = std::move(answer);
}

bool SaveDialog::execute(QWidget* owner)
{
    if (dialog_answer()) {
        const std::optional<QString> chosen = dialog_answer()(*this);
        if (!chosen)
            return false;
        file_name = *chosen;
        return true;
    }
    keep_no_qt_settings();
    const AnyScriptDialogs any_script;  // file names, and the boxes the dialog opens about them
    NameOnlyIconProvider icons;  // outlives the dialog, whose file model asks it
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    // The options come first: until the dialog is told not to be the platform's own, it has no file
    // model of Qt's to give the icon provider to, and a desktop theme that offers a dialog (GTK's)
    // would leave Qt's provider, which reads the files, in place of ours.
    // Read-only: the dialog saves a report and deletes, renames or moves nothing (its menu's
    // «Удалить» removed whole folders for good).
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite
                      | QFileDialog::DontUseCustomDirectoryIcons | QFileDialog::ReadOnly);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.selectFile(file_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    file_name = dialog.selectedFiles().front();
    return true;
}

} // namespace platform
