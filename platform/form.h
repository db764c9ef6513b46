// A screen: a top-level window with a fixed client size and its own show, close and key events.
// When the control with the focus is disabled, the focus goes on to the next control in the tab
// order that can take it, never into a text box (a player's next key is not typed into one) and
// never to the opposite of the control pressed last (after "up" the player is not told "down").
#pragma once

#include <QAccessible>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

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

    // A key of the screen that runs `press` while `control` is enabled (and on_refused_key while
    // it is not). The control with the focus has the key first: a text box keeps the keys it edits
    // with, the notebook's tabs their Left and Right; a key reaches the screen only when that
    // control leaves it, and only after a screen reader has seen it, so that the reader's own keys
    // never act in the game. Matched on the key without modifiers (the keypad's count), not on its
    // text, so that it works under any keyboard layout.
    void bind_key(int key, QWidget* control, std::function<void()> press);
    // The control a key is bound to, or nullptr.
    QWidget* key_control(int key) const;
    std::function<void(QWidget* control)> on_refused_key;

    // Runs a handler of one of the screen's controls (the sender), then on_handled with the sender.
    // on_handled also runs when a modal screen opens above this one while a handler waits for it,
    // with the sender of that handler.
    void handle(QObject* sender, const std::function<void()>& handler);
    std::function<void(QObject* sender)> on_handled;
    // Runs on_handled for the handler under way, as a modal screen opening above does.
    void tell_handled_so_far();
    // Runs each time the screen becomes the active window, once the focus is in it.
    std::function<void()> on_activated;

    // Two controls that point opposite ways: when the focus must leave a disabled control, it never
    // goes to the opposite of the control pressed last.
    void set_opposites(QWidget* one, QWidget* other);

    // How screen readers present the screen: a frame (QAccessible::Window, the default) or a dialog.
    void set_reader_role(QAccessible::Role role) { reader_role_ = role; }
    QAccessible::Role reader_role() const { return reader_role_; }

    // Frees the pictures and the window buffer of a hidden screen that will not be shown again.
    void release_window();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct KeyBinding {
        int key;
        QWidget* control;
        std::function<void()> press;
    };

    bool pass_focus_on(QWidget* disabled);
    QWidget* opposite_of(const QWidget* control) const;

    QAccessible::Role reader_role_ = QAccessible::Window;
    std::vector<KeyBinding> keys_;
    std::vector<std::pair<QWidget*, QWidget*>> opposites_;
    QPointer<QObject> pressed_last_;
};

// The window library's virtual key code of a key event: Escape is 27, letters and digits their ASCII code.
int virtual_key(int qt_key);

} // namespace platform
