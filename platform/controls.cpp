#include "controls.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QSaveFile>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "application.h"
#include "look.h"
#include "pictures.h"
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

} // namespace

Label::Label(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption,
             bool auto_size)
    : auto_size_(auto_size)
{
    place(this, parent, name, left, top, width, height);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_caption(caption);
}

void Label::set_caption(const QString& caption)
{
    setText(caption);
    if (auto_size_)
        resize(sizeHint());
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

} // namespace

Edit::Edit(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    place(this, parent, name, left, top, width, height);
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString line = one_line(text);
        if (line == text && fits_win1251(text))
            return;
        const int cursor = cursorPosition();
        const QString safe = win1251_safe(line);
        setText(safe);
        setCursorPosition(std::min(cursor, static_cast<int>(safe.size())));
    });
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

void GroupBox::paintEvent(QPaintEvent*)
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
    const QRect caption_area(caption_left, 0, metrics.horizontalAdvance(caption) + 4, metrics.height());
    painter.fillRect(caption_area, palette().color(backgroundRole()));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption_area, Qt::AlignCenter, caption);
}

Panel::Panel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    place(this, parent, name, left, top, width, height);
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    auto bevel = [&](const QRect& r, const QColor& top_left, const QColor& bottom_right) {
        painter.setPen(top_left);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottom_right);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(outer, light, dark);  // raised
    bevel(inner, dark, light);  // lowered
}

Picture::Picture(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    place(this, parent, name, left, top, width, height);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Picture::set_picture(const QPixmap& pixmap, bool auto_size)
{
    setPixmap(pixmap);
    if (auto_size)
        resize(pixmap.deviceIndependentSize().toSize());
}

void Picture::set_picture_source(const QString& resource, bool transparent_corner, bool auto_size)
{
    source_ = resource;
    transparent_corner_ = transparent_corner;
    auto_size_ = auto_size;
    if (isVisible())
        picture();
}

QPixmap Picture::picture()
{
    if (!source_.isEmpty()) {
        const QString resource = std::exchange(source_, QString());
        set_picture(load_picture(resource, transparent_corner_), auto_size_);
    }
    return pixmap();
}

void Picture::showEvent(QShowEvent* event)
{
    picture();
    QLabel::showEvent(event);
}

Memo::Memo(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    place(this, parent, name, left, top, width, height);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // Whatever is typed or pasted is shown as it will be saved.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (filtering_ || added <= 0)
            return;
        QTextCursor cursor(document());
        cursor.setPosition(position);
        cursor.setPosition(std::min(position + added, document()->characterCount() - 1), QTextCursor::KeepAnchor);
        QString text = cursor.selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (fits_win1251(text))
            return;
        filtering_ = true;
        cursor.insertText(win1251_safe(text));
        filtering_ = false;
    });
}

void Memo::clear_lines()
{
    clear();
    empty_ = true;
}

void Memo::add_line(const QString& line)
{
    if (empty_ && document()->isEmpty()) {
        setPlainText(line);
    } else {
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText(line);
    }
    empty_ = false;
}

QStringList Memo::lines() const
{
    QStringList result;
    if (empty_ && document()->isEmpty())
        return result;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        result << block.text();
    return result;
}

namespace {

// QSaveFile::commit ignores what syncing reports, yet a full disk or a network share may only
// report a failed write then: sync here and count a failure as a failed write.
bool synced(QFileDevice& file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0 || errno == EINVAL;  // EINVAL: the file cannot be synced at all
#else
    return true;
#endif
}

} // namespace

void Memo::save_to_file(const QString& path) const
{
    QByteArray bytes;
    for (const QString& line : lines()) {
        const std::string encoded = to_win1251(line);
        bytes.append(encoded.data(), static_cast<qsizetype>(encoded.size()));
        bytes.append("\r\n");
    }

    const QString cannot_create = QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path));
    const QFileInfo target(path);
    // Only a regular file is ever replaced, and never one marked read-only (not even by root,
    // whom the user's write permission does not stop).
    const QFileDevice::Permissions permissions = target.permissions();
    if (path.isEmpty() || (target.exists() && !target.isFile())
        || (target.exists() && !(permissions & QFileDevice::WriteUser && permissions & QFileDevice::WriteOwner)))
        throw Error(cannot_create);

    // The new text goes to a temporary file that replaces the old one only when all of it is on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(cannot_create);
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError || !synced(file)) {
        file.cancelWriting();
        throw Error(QStringLiteral("Stream write error"));
    }
    if (!file.commit())
        throw Error(QStringLiteral("Stream write error"));
}

TabbedNotebook::TabbedNotebook(QWidget* parent, const char* name, int left, int top, int width, int height)
    : tabs_(new QTabBar(this))
    , pages_(new QStackedWidget(this))
{
    place(this, parent, name, left, top, width, height);
    tabs_->setObjectName(QStringLiteral("%1_tabs").arg(QString::fromLatin1(name)));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setGeometry(2, 0, width - 4, page_top - 2);
    pages_->setGeometry(page_left, page_top, width - 2 * page_left, height - page_top - 4);
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

QWidget* TabbedNotebook::add_page(const QString& caption)
{
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("%1_page%2").arg(objectName()).arg(pages_->count()));
    pages_->addWidget(page);
    tabs_->addTab(caption);
    return page;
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
{
    setObjectName(QString::fromLatin1(name));
    setInterval(1000);
    setTimerType(Qt::CoarseTimer);
    connect(this, &QTimer::timeout, this, [on_timer = std::move(on_timer)] { run_handler(on_timer); });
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
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filter);
    dialog.selectFile(file_name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    file_name = dialog.selectedFiles().front();
    return true;
}

} // namespace platform
