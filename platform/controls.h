// The controls the screens are built from. Each takes its parent, its name (the
// widget's objectName) and its place inside the parent, as the screen layouts give them.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "pictures.h"

class QStackedWidget;
class QTabBar;

namespace platform {

// Sets parent, objectName and geometry in one step.
void place(QWidget* control, QWidget* parent, const char* name, int left, int top, int width, int height);

// Runs the handler, inside run_handler, on every click.
void on_click(QAbstractButton* button, std::function<void()> handler);

// A key of the button's window that presses the button as a click does: the button takes the focus
// and is clicked, only while it is enabled. A text box with the focus keeps the keys it edits with.
// Matched on the key, not on its text, so it works under any keyboard layout.
void press_on_key(QAbstractButton* button, const QKeySequence& key);

// A text label. An auto-sized label takes the size of its text on every new caption; one not on
// screen takes it when it is shown, so that the screens built hidden at start-up open no face
// that only their own labels use.
class Label : public QLabel {
public:
    Label(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption,
          bool auto_size = true);
    void set_caption(const QString& caption);
    QString caption() const { return text(); }
    // An auto-sized label grows no wider than this; a longer caption is shown cut short with an
    // ellipsis, while caption() and text() keep it whole.
    void set_max_width(int width);

    // From now on a screen reader reads the label as "<heading> <caption>" ("<heading> пусто" while
    // the caption is empty). With announce_changes each new caption is reported to screen readers
    // as a change of name; without, only announce() reports one.
    void set_heading(const QString& heading, bool announce_changes = true);
    // What a screen reader reads: the heading with the caption, else the accessible name, else the caption.
    QString spoken_name() const;
    // Tells screen readers that the label's name has changed.
    void announce();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fit_caption();
    QString start_of_caption(int width) const;

    bool auto_size_;
    bool fit_when_shown_ = false;
    QString heading_;
    bool announce_changes_ = false;
    int max_width_ = 0;  // 0: no limit
};

// A label that works as a link: Tab reaches it, and a left click on it, Enter or Space while it has
// the focus, and a screen reader's press action each run on_activate. The pointer over it is a hand.
class LinkLabel : public Label {
public:
    LinkLabel(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption);
    std::function<void()> on_activate;
    // Runs on_activate inside run_handler.
    void activate();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A one-line edit box that keeps only characters the game can store: others show as '?' at once,
// and pasted line breaks, tabs and other control characters as blanks. Every way in (keys, the
// input method, pastes, drops, insert and setText) passes the box's validator, which does this.
class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const char* name, int left, int top, int width, int height);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A push button with a caption. Space and Enter press it while it has the focus; it is never a
// default button, so Enter elsewhere in its window does not press it.
class Button : public QPushButton {
public:
    Button(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A button with a two-image glyph (enabled and disabled) and an optional caption; keys as Button's.
class GlyphButton : public QPushButton {
public:
    GlyphButton(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption,
                const QString& glyph_resource);

protected:
    void keyPressEvent(QKeyEvent* event) override;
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

// A picture that sizes itself to what it shows.
class Picture : public QLabel {
public:
    Picture(QWidget* parent, const char* name, int left, int top, int width, int height);
    void set_picture(const QPixmap& pixmap, bool auto_size);
    // An embedded picture decoded the first time it is shown (or asked for), so that
    // screens created hidden at start-up decode nothing until they appear.
    void set_picture_source(const QString& resource, Decoding decoding, bool auto_size);
    // Starts decoding the embedded picture ahead of its first showing, off the window thread, and
    // takes it from the window's event loop once it is decoded.
    void decode_ahead();
    QPixmap picture();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString source_;
    Decoding decoding_;
    bool auto_size_ = false;
};

// A multi-line memo. Lines are what add_line adds or what the player typed between line breaks.
// Text enters as it will be saved: characters the game's Windows-1251 files cannot hold show as '?'
// at once, and every line break (Enter, Shift+Enter, a pasted CR LF, CR, LF or U+2028) starts a new line.
// Pasted and dropped data is taken only when it holds text.
// Tab leaves it for the next control instead of typing a tab.
class Memo : public QPlainTextEdit {
public:
    Memo(QWidget* parent, const char* name, int left, int top, int width, int height);
    void clear_lines();
    void add_line(const QString& line);
    // The lines replaced by these, as clear_lines and an add_line for each would leave them (nothing
    // to undo, the caret at the start, the view at the top), in one edit laid out once.
    void set_lines(const QStringList& lines);
    QStringList lines() const;
    // Saves every line followed by CR LF, in Windows-1251, with save_bytes: the file is replaced
    // whole or not at all, and a failure throws platform::Error.
    void save_to_file(const QString& path) const;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void wrap_for_longest_word();

    // An empty document holds no line, unless add_line put an empty one there and nothing changed since.
    bool added_empty_line_ = false;
    bool adding_ = false;
};

// A tabbed notebook: tabs along the top, each page's area 4 px right of and 24 px below its top left corner.
// The tabs are labelled in MS Sans Serif 8 pt in the button-text colour, whatever the pages' font.
// Disabling the notebook disables its pages and everything on them.
class TabbedNotebook : public QWidget {
public:
    TabbedNotebook(QWidget* parent, const char* name, int left, int top, int width, int height);
    // A new page, named by its caption for screen readers.
    QWidget* add_page(const char* name, const QString& caption);
    QWidget* page(int index) const;
    int page_count() const;
    int current_page() const;
    void set_current_page(int index);
    QTabBar* tabs() const { return tabs_; }
    // A key of the notebook's window that shows the page, as a click on its tab does, while the
    // notebook is enabled, and gives the focus to the page's first button that can take it.
    void set_page_key(int index, const QKeySequence& key);

    static constexpr int page_left = 4;
    static constexpr int page_top = 24;
    // Where every page lies in a notebook of that size.
    static constexpr QRect page_area(int width, int height)
    {
        return {page_left, page_top, width - 2 * page_left, height - page_top - 4};
    }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void draw_hidden_pages_ahead();

    QTabBar* tabs_;
    QStackedWidget* pages_;
    bool drawn_ahead_ = false;
};

// A timer, 1000 ms unless told otherwise, that any running message loop serves, modal ones included.
class Timer : public QTimer {
public:
    Timer(QObject* owner, const char* name, std::function<void()> on_timer = {});
    // Runs inside run_handler on every tick.
    std::function<void()> on_timer;
    void set_enabled(bool enabled);
    bool enabled() const { return isActive(); }
};

// The save-file dialog.
class SaveDialog {
public:
    QString file_name;
    QString filter;
    QString title;

    // Runs the dialog; true when the player chose a file (then in file_name).
    bool execute(QWidget* owner);

    // For tests: answers instead of the dialog (nullopt = cancel); empty restores the dialog.
    using Answer = std::function<std::optional<QString>(const SaveDialog&)>;
    static void set_answer(Answer answer);
};

} // namespace platform
