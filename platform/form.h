// A screen: a top-level window with a fixed client size and its own show, close and key events.
// When the control with the focus is disabled, the focus goes on to the next control in the tab
// order that can take it, never into a text box: a player's next key is not typed into one.
#pragma once

#include <QAccessible>
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

#include "look.h"

namespace platform {

enum class Border { fixed_single, none };

// Virtual key codes the screens look at.
inline constexpr int vk_escape = 27;

class Form : public QWidget {
public:
    explicit Form(QWidget* owner = nullptr);

    // Caption, client size, border, background and form font in one go. The background, and the
    // window's text on it, follow the palette when it changes (paint_window).
    void set_window(const QString& caption, int client_width, int client_height, Border border,
                    const Background& background, const QFont& font);

    // Event handlers, set by each screen to its own.
    std::function<void()> on_show;
    std::function<void(int key, Qt::KeyboardModifiers shift)> on_key_down;

    // The close handler of every screen: closing any of them terminates the application.
    void FormClose(QObject* Sender);

    // How screen readers present the screen: a frame (QAccessible::Window, the default) or a dialog.
    void set_reader_role(QAccessible::Role role) { reader_role_ = role; }
    QAccessible::Role reader_role() const { return reader_role_; }

    // Frees the pictures and the window buffer of a hidden screen that will not be shown again.
    void release_window();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool pass_focus_on(QWidget* disabled);
    QAccessible::Role reader_role_ = QAccessible::Window;
};

// The window library's virtual key code of a key event: Escape is 27, letters and digits their ASCII code.
int virtual_key(int qt_key);

} // namespace platform
