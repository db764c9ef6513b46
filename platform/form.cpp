#include "form.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include "accessible.h"
#include "application.h"

namespace platform {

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
    if (!event->spontaneous() && on_show)
        run_handler(on_show);
}

void Form::closeEvent(QCloseEvent* event)
{
    run_handler([this] { FormClose(this); });
    event->accept();
}

void Form::FormClose(QObject*)
{
    application()->terminate();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (on_key_down) {
        const int key = virtual_key(event->key());
        const Qt::KeyboardModifiers shift = event->modifiers();
        run_handler([&] { on_key_down(key, shift); });
        return;
    }
    QWidget::keyPressEvent(event);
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
    const auto takes_focus = [this](QWidget* control) {
        return control->window() == this && control != this && (control->focusPolicy() & Qt::TabFocus)
            && control->isEnabled() && control->isVisible() && !is_text_box(control);
    };
    for (const bool same_group : {true, false}) {
        for (QWidget* control = disabled->nextInFocusChain(); control != disabled; control = control->nextInFocusChain()) {
            if (takes_focus(control) && (!same_group || control->parentWidget() == disabled->parentWidget())) {
                control->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return false;
}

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
    if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
        return qt_key;
    return 0;
}

} // namespace platform
