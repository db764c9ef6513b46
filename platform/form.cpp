#include "form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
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
                      const QColor& background, const QFont& font)
{
    setWindowTitle(caption);
    setFixedSize(client_width, client_height);
    if (border == Border::none)
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    else
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(font);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && on_show)
        run_handler(on_show);
}

void Form::closeEvent(QCloseEvent* event)
{
    if (on_close)
        run_handler(on_close);
    event->accept();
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
