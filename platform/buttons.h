// Buttons and frames: push buttons, buttons with a glyph, the link line, group boxes and panels.
#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QString>
#include <functional>

namespace platform {

// Runs the handler, inside run_handler, on every click.
void on_click(QAbstractButton* button, std::function<void()> handler);

// A push button with a caption. Space and Enter press it while it has the focus; it is never a
// default button, so Enter elsewhere in its window does not press it. The arrows are its window's
// (a step of the hero), not a move of the focus to the next button.
class Button : public QPushButton {
public:
    Button(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption);

    // While the button is disabled a screen reader reads it with this note after its name (why it
    // cannot be pressed); an empty note, or the button enabled, leaves its name alone.
    void set_reader_note(const QString& note);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void update_reader_name();

    QString reader_note_;
    QString own_reader_name_;  // the name the layout gave it (empty: its caption)
    bool noted_ = false;       // the reader reads the note now
};

// A Button with a two-image glyph (enabled and disabled) and an optional caption.
class GlyphButton : public Button {
public:
    GlyphButton(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption,
                const QString& glyph_resource);
};

// The link line: drawn as a label is (its caption in its window-text colour, at the top left, with
// a focus rectangle while it has the focus) and pressed as a button is. Tab reaches it; a left click
// on it, Enter or Space while it has the focus, and a screen reader's press action each click it,
// and a click leaves the focus where it was. Other keys are its window's, as a label's are. The
// pointer over it is a hand. It takes its caption's size as it is shown.
class LinkLabel : public QAbstractButton {
public:
    LinkLabel(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption);
    QSize sizeHint() const override;  // the caption's

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Enter and Space click; the rest go to the window
    void paintEvent(QPaintEvent* event) override;   // as a label, with the focus rectangle
    void showEvent(QShowEvent* event) override;     // takes the caption's size
};

// A group box with a caption; its children are placed relative to its top left corner.
// The etched frame starts halfway down the caption, which sits on the frame's top edge,
// so the layouts' children below the caption clear the frame.
class GroupBox : public QGroupBox {
public:
    GroupBox(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A panel with a raised outer and a lowered inner bevel, one pixel each: the frame Qt draws as a
// raised box of one-pixel lines.
class Panel : public QFrame {
public:
    Panel(QWidget* parent, const char* name, int left, int top, int width, int height);
};

} // namespace platform
