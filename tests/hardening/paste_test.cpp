// Whatever is pasted or dropped into the two memos and the two edit boxes never crashes the game:
// data without text (nothing at all, a clipboard no program owns, rich text or an image only) leaves
// the box as it was, and text is taken as it will be saved: in a memo every line break starts a new
// line and what Windows-1251 cannot hold shows as '?'; in an edit box line breaks and tabs are blanks.
// The memos save exactly what they show.
//
// Run offscreen, the table pastes through Ctrl+V, Shift+Insert, the input method and drops; run on
// an X server (paste_on_x_test.sh), where the X selection exists, it adds middle-click pastes.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <memory>

#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "start_up.h"
#include "test_main.h"
#include "text.h"
#include "win.h"

namespace {

enum class Kind { nothing, no_owner, rich_text, image, text };

// What the clipboard, the selection or a drag holds, and what each kind of box makes of it.
struct Data {
    const char* name;
    Kind kind;
    QString text;        // the text offered, for Kind::text
    QString in_memo;     // what a memo takes of it
    QString in_edit;     // what an edit box takes of it
};

QString megabyte_of_lines()
{
    QString text;
    const QString line = QString(98, QChar(0x0436)) + QStringLiteral("\r\n");  // ж
    while (text.size() < 1024 * 1024)
        text += line;
    return text;
}

const std::vector<Data>& data_cases()
{
    static const std::vector<Data> cases = [] {
        const QString megabyte = megabyte_of_lines();
        QString megabyte_in_memo = megabyte;
        megabyte_in_memo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QString megabyte_in_edit = megabyte;
        megabyte_in_edit.replace(QLatin1String("\r\n"), QLatin1String(" "));
        return std::vector<Data>{
            {"no formats", Kind::nothing, {}, {}, {}},
            {"no owner", Kind::no_owner, {}, {}, {}},
            {"rich text only", Kind::rich_text, {}, {}, {}},
            {"image only", Kind::image, {}, {}, {}},
            {"Cyrillic text", Kind::text, QStringLiteral("Ёжик Вася"), QStringLiteral("Ёжик Вася"),
             QStringLiteral("Ёжик Вася")},
            {"text Windows-1251 cannot hold", Kind::text, QStringLiteral("日本 \U0001F600 Ω €"), QStringLiteral("?? ? ? €"),
             QStringLiteral("?? ? ? €")},
            {"CR LF, CR and LF", Kind::text, QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"),
             QStringLiteral("a b c d")},
            {"line and paragraph separators", Kind::text, QStringLiteral("a\u2028b\u2029c"), QStringLiteral("a\nb\nc"),
             QStringLiteral("a b c")},
            {"tabs", Kind::text, QStringLiteral("\tа\tб"), QStringLiteral("\tа\tб"), QStringLiteral(" а б")},
            {"1 MB of text", Kind::text, megabyte, megabyte_in_memo, megabyte_in_edit},
            {"a word of 200,000 letters", Kind::text, QString(200'000, QLatin1Char('W')),
             QString(200'000, QLatin1Char('W')), QString(200'000, QLatin1Char('W'))},
        };
    }();
    return cases;
}

QMimeData* make_data(const Data& data)
{
    auto* made = new QMimeData;
    switch (data.kind) {
    case Kind::nothing:
    case Kind::no_owner: break;
    case Kind::rich_text: made->setHtml(QStringLiteral("<b>жирный</b> текст")); break;
    case Kind::image: made->setImageData(QImage(4, 4, QImage::Format_RGB32)); break;
    case Kind::text: made->setText(data.text); break;
    }
    return made;
}

enum class Way { ctrl_v_after_typing, shift_insert_over_selection, ctrl_v_twice, input_method, dropped, middle_click };

const char* way_name(Way way)
{
    switch (way) {
    case Way::ctrl_v_after_typing: return "Ctrl+V after typing";
    case Way::shift_insert_over_selection: return "Shift+Insert over a selection";
    case Way::ctrl_v_twice: return "Ctrl+V twice";
    case Way::input_method: return "committed by the input method";
    case Way::dropped: return "dropped into the empty box";
    case Way::middle_click: return "middle click after typing";
    }
    return "";
}

// One key event per character, carrying it as its text, as a keyboard does.
void type_into(QWidget* box, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &press);
    }
}

// A drag over the box that ends in a drop, as from another program.
void drop_onto(QWidget* receiver, const QMimeData& data)
{
    const QPoint at(4, 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &drop);
}

QString shown_text(QWidget* box)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(box))
        return memo->toPlainText();
    return static_cast<QLineEdit*>(box)->text();
}

// Long texts compare by length and head so that a failure stays readable.
QString brief(const QString& text)
{
    return text.size() <= 60 ? text : QStringLiteral("%1 characters: %2 ...").arg(text.size()).arg(text.left(20));
}

} // namespace

Q_DECLARE_METATYPE(Way)

class PasteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens(*platform::application());
        boxes = {{"Memo1", Win_Form->Memo1},
                 {"show_inside", MAIN_FORM->show_inside},
                 {"Edit1", MainMenuFORM->Edit1},
                 {"Edit2", MainMenuFORM->Edit2}};
        // The middle click pastes where it clicks: the boxes are shown, so that their text is laid out.
        MainMenuFORM->show();
        Win_Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Win_Form));
    }

    void paste_takes_only_text_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("data_case");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("shown");

        std::vector<Way> ways{Way::ctrl_v_after_typing, Way::shift_insert_over_selection, Way::ctrl_v_twice,
                              Way::input_method, Way::dropped};
        if (QGuiApplication::clipboard()->supportsSelection())
            ways.push_back(Way::middle_click);
        for (const auto& [name, box] : boxes) {
            const bool memo = dynamic_cast<platform::Memo*>(box) != nullptr;
            for (int index = 0; index < static_cast<int>(data_cases().size()); ++index) {
                const Data& data = data_cases()[index];
                const bool megabyte = data.text.size() > 1000;
                for (const Way way : ways) {
                    if (megabyte && way != Way::ctrl_v_after_typing)
                        continue;  // one way for the big paste is enough
                    if (data.kind != Kind::text && way == Way::input_method)
                        continue;  // the input method commits only text
                    if (data.kind == Kind::no_owner && way == Way::dropped)
                        continue;  // a drop always has an owner
                    const QString taken = memo ? data.in_memo : data.in_edit;
                    QString shown;
                    switch (way) {
                    case Way::ctrl_v_after_typing:
                    case Way::input_method:
                    case Way::middle_click: shown = QStringLiteral("Вася") + taken; break;
                    case Way::shift_insert_over_selection:
                        shown = taken.isEmpty() ? QStringLiteral("Вася Пупкин") : QStringLiteral("Вася ") + taken;
                        break;
                    case Way::ctrl_v_twice: shown = taken + taken; break;
                    case Way::dropped: shown = taken; break;
                    }
                    QTest::addRow("%s, %s, %s", name, data.name, way_name(way)) << QString::fromLatin1(name) << index
                                                                                << way << shown;
                }
            }
        }
    }

    void paste_takes_only_text()
    {
        QFETCH(QString, box);
        QFETCH(int, data_case);
        QFETCH(Way, way);
        QFETCH(QString, shown);
        const Data& data = data_cases()[static_cast<std::size_t>(data_case)];
        QWidget* target = nullptr;
        for (const auto& [name, widget] : boxes)
            if (box == QLatin1String(name))
                target = widget;
        auto* memo = dynamic_cast<platform::Memo*>(target);
        auto* edit = dynamic_cast<platform::Edit*>(target);
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QClipboard::Mode mode = way == Way::middle_click ? QClipboard::Selection : QClipboard::Clipboard;
        if (memo)
            memo->clear_lines();
        else
            edit->clear();

        if (way == Way::ctrl_v_after_typing || way == Way::input_method || way == Way::middle_click)
            type_into(target, QStringLiteral("Вася"));
        if (way == Way::shift_insert_over_selection) {
            type_into(target, QStringLiteral("Вася Пупкин"));
            if (memo) {
                QTextCursor cursor = memo->textCursor();
                cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 6);
                memo->setTextCursor(cursor);
            } else {
                edit->setSelection(5, 6);
            }
        }
        if (data.kind == Kind::no_owner)
            clipboard->clear(mode);
        else if (way != Way::dropped && way != Way::input_method)
            clipboard->setMimeData(make_data(data), mode);

        switch (way) {
        case Way::ctrl_v_after_typing: QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); break;
        case Way::shift_insert_over_selection: QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier); break;
        case Way::ctrl_v_twice:
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::input_method: {
            QInputMethodEvent commit;
            commit.setCommitString(data.text);
            QApplication::sendEvent(target, &commit);
            break;
        }
        case Way::dropped: {
            const std::unique_ptr<QMimeData> dragged(make_data(data));
            drop_onto(memo ? memo->viewport() : target, *dragged);
            break;
        }
        case Way::middle_click: {
            QWidget* clicked = memo ? memo->viewport() : target;
            QTest::mouseClick(clicked, Qt::MiddleButton, {}, QPoint(clicked->width() - 2, clicked->height() - 2));
            break;
        }
        }

        QCOMPARE(brief(shown_text(target)), brief(shown));
        QCOMPARE(shown_text(target), shown);
        if (memo) {
            // What the memo shows is what it saves: its lines, each ending in CR LF, and nothing when empty.
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("report.txt"));
            memo->save_to_file(path);
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QByteArray bytes = saved.readAll();
            QString expected = shown;
            expected.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
            if (!shown.isEmpty())
                expected += QLatin1String("\r\n");
            QCOMPARE(brief(platform::from_win1251(std::string_view(bytes.constData(), bytes.size()))), brief(expected));
            QCOMPARE(platform::from_win1251(std::string_view(bytes.constData(), bytes.size())), expected);
        }
    }

    // A word longer than a line is broken anywhere, as Qt does, but without Qt's search along the whole
    // word for every line, which kept each key busy for seconds. Once the long word is gone, the
    // other paragraphs wrap between words again.
    void words_wrap_whole_again_after_a_long_word()
    {
        platform::Memo* memo = Win_Form->Memo1;
        memo->clear_lines();
        memo->add_line(QStringLiteral("Герой прошел через весь город и победил всех врагов района ").repeated(4));
        QVERIFY(wraps_between_words(memo));

        QTextCursor end = memo->textCursor();
        end.movePosition(QTextCursor::End);
        memo->setTextCursor(end);
        QGuiApplication::clipboard()->setText(QLatin1Char('\n') + QString(5000, QChar(0x0416)));  // Ж
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->lines().size(), 2);
        QCOMPARE(memo->lines()[1].size(), 5000);
        const QTextLayout* long_word = memo->document()->lastBlock().layout();
        QVERIFY(long_word->lineCount() > 10);
        for (int line = 0; line < long_word->lineCount(); ++line)
            QVERIFY(long_word->lineAt(line).naturalTextWidth() <= memo->viewport()->width());

        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->lines().size(), 1);
        QVERIFY(wraps_between_words(memo));
    }

    // A copy from a memo offers its plain text alone, whatever the selection holds: Qt's own offer
    // wrote a long selection out as HTML and OpenDocument too, in the window thread, for seconds.
    void copy_offers_plain_text_only()
    {
        platform::Memo* memo = Win_Form->Memo1;
        memo->clear_lines();
        memo->add_line(QStringLiteral("Имя игрока: Тимрон"));
        memo->add_line(QStringLiteral("  Ник игрока: Брусок "));
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
        QVERIFY(offered);
        QCOMPARE(offered->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(offered->text(), QStringLiteral("Имя игрока: Тимрон\n  Ник игрока: Брусок "));
    }

private:
    // Whether the memo's first paragraph is laid out over several lines, each but the last ending in a blank.
    static bool wraps_between_words(platform::Memo* memo)
    {
        memo->viewport()->repaint();  // lays out what is shown
        const QTextBlock paragraph = memo->document()->firstBlock();
        const QTextLayout* layout = paragraph.layout();
        if (layout->lineCount() < 2)
            return false;
        for (int index = 0; index + 1 < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            if (!paragraph.text().at(line.textStart() + line.textLength() - 1).isSpace())
                return false;
        }
        return true;
    }

    std::vector<std::pair<const char*, QWidget*>> boxes;
};

BRUSVEL_TEST_MAIN(PasteTest)
#include "paste_test.moc"
