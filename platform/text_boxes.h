// The boxes the player types into: one-line edit boxes and multi-line memos.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

namespace platform {

// A one-line edit box that keeps only characters the game can store: others show as '?' at once,
// and pasted line breaks, tabs and other control characters as blanks. Every way in (keys, the
// input method, pastes, drops, insert and setText) passes the box's validator, which does this.
class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, const char* name, int left, int top, int width, int height);

protected:
    void keyPressEvent(QKeyEvent* event) override;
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

} // namespace platform
