#include "text_boxes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "place.h"
#include "save_file.h"
#include "text.h"

namespace platform {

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
// rest of the word for a place to break, so a huge pasted word would keep every key waiting. While the
// memo holds a word that long, every line breaks anywhere, which costs nothing extra.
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
    // clearing it and adding line by line would lay it out again for every step.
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
// thread, which stalls the game on a long selection, for formats that a plain memo has no use for.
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

} // namespace platform
