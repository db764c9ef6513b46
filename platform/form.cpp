/*
 * Top-level window for the program's screens, turning Qt events into stored callbacks. Show,
 * close, key and activation callbacks go through run_handler, so an error in one is shown instead
 * of escaping into Qt. Control presses go through handle, which remembers the sender; that memory
 * also decides where the focus goes when the focused control becomes disabled.
 */
#include "form.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QShowEvent>
#include <algorithm>

#include "accessible.h"
#include "application.h"

namespace platform {

// Qt::Window keeps the form a separate window even with an owner, which still deletes it as its
// child.
Form::Form(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    install_accessible_interfaces();
}

void Form::set_window(const QString& caption, int client_width, int client_height, Border border,
                      const Background& background, const QFont& font)
{
    setWindowTitle(caption);
    setFixedSize(client_width, client_height);
    // Changing the flags hides a window already on screen, so this belongs before show().
    if (border == Border::none)
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(font);
    paint_window(this, background);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing, and do
    // not run on_show again.
    if (!event->spontaneous() && on_show)
        run_handler(on_show);
}

void Form::closeEvent(QCloseEvent* event)
{
    // The close is accepted even if FormClose fails, since run_handler keeps the error from
    // passing this line.
    run_handler([this] { FormClose(this); });
    event->accept();
}

void Form::FormClose(QObject*)
{
    application()->terminate();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // With on_key_down set, the bindings below are never consulted; keys that virtual_key does not
    // know arrive as 0.
    if (on_key_down) {
        const int key = virtual_key(event->key());
        const Qt::KeyboardModifiers shift = event->modifiers();
        run_handler([&] { on_key_down(key, shift); });
        return;
    }
    // The keypad flag is ignored, so a bound 5 matches on either part of the keyboard, while
    // Ctrl+5 falls through to QWidget. For a key bound twice, the earlier binding wins.
    const auto binding = std::find_if(keys_.begin(), keys_.end(), [event](const KeyBinding& bound) {
        return bound.key == event->key() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    });
    if (binding == keys_.end()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (binding->control->isEnabled())
        run_handler(binding->press);
    else if (on_refused_key)
        run_handler([&] { on_refused_key(binding->control); });
}

void Form::bind_key(int key, QWidget* control, std::function<void()> press)
{
    keys_.push_back({key, control, std::move(press)});
}

QWidget* Form::key_control(int key) const
{
    for (const KeyBinding& bound : keys_)
        if (bound.key == key)
            return bound.control;
    return nullptr;
}

void Form::handle(QObject* sender, const std::function<void()>& handler)
{
    // Stored before the handler runs, because a modal screen opened inside it makes event() report
    // this sender. One press can thus reach on_handled twice: at the block and after the handler
    // returns.
    pressed_last_ = sender;
    handler();
    if (on_handled)
        on_handled(sender);
}

void Form::tell_handled_so_far()
{
    if (on_handled)
        on_handled(pressed_last_);
}

bool Form::event(QEvent* event)
{
    // A handler that opens a modal screen waits in it: what it did so far is told before that screen.
    if (event->type() == QEvent::WindowBlocked)
        tell_handled_so_far();
    return QWidget::event(event);
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Later, from the event loop: Qt puts the focus into the window only after telling it that it is active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && on_activated)
        QMetaObject::invokeMethod(this, [this] { run_handler(on_activated); }, Qt::QueuedConnection);
}

void Form::set_opposites(QWidget* one, QWidget* other)
{
    opposites_.emplace_back(one, other);
}

// Pairs work in both directions; a control in no pair gives nullptr.
QWidget* Form::opposite_of(const QWidget* control) const
{
    for (const auto& [one, other] : opposites_) {
        if (one == control)
            return other;
        if (other == control)
            return one;
    }
    return nullptr;
}

bool Form::focusNextPrevChild(bool next)
{
    // Qt asks this also when the control with the focus has just been disabled.
    if (QWidget* focus = focusWidget(); focus && focus != this && !focus->isEnabled())
        return pass_focus_on(focus);
    return QWidget::focusNextPrevChild(next);
}

namespace {

bool is_text_box(const QWidget* control)
{
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractScrollArea*>(control);
}

} // namespace

// A control of the disabled one's own group first (another arrow for an arrow), then any other.
bool Form::pass_focus_on(QWidget* disabled)
{
    // The opposite of the last pressed control is passed over: if a left arrow disables itself,
    // the focus does not jump to its paired right arrow.
    const QWidget* opposite = opposite_of(qobject_cast<QWidget*>(pressed_last_.data()));
    const auto takes_focus = [this, opposite](QWidget* control) {
        return control->window() == this && control != this && (control->focusPolicy() & Qt::TabFocus)
            && control->isEnabled() && control->isVisible() && !is_text_box(control) && control != opposite;
    };
    for (const bool same_group : {true, false}) {
        // The focus chain is a ring, so the walk ends on returning to the disabled control.
        for (QWidget* control = disabled->nextInFocusChain(); control != disabled; control = control->nextInFocusChain()) {
            if (takes_focus(control) && (!same_group || control->parentWidget() == disabled->parentWidget())) {
                control->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return false;
}

// Frees the native window of a hidden form but keeps the object; Qt creates the window again at
// the next show. Label pictures are dropped too and must be set again, while text labels keep
// their text.
void Form::release_window()
{
    if (isVisible())
        return;
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            label->clear();
    destroy(true, true);
}

int virtual_key(int qt_key)
{
    switch (qt_key) {
    case Qt::Key_Escape: return vk_escape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    // Qt numbers these keys by their ASCII codes, so Key_A is already 65 and Key_0 is 48.
    if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
        return qt_key;
    return 0;
}

} // namespace platform
