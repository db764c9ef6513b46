// Replacing a memo's lines in one edit leaves it exactly as clearing it and adding the lines one by
// one does: the same lines, the same answer to a later add_line, nothing to undo, the caret at the
// start and the view at the top, whatever the player had typed or scrolled to before.
#include <QScrollBar>
#include <QTest>

#include "controls.h"
#include "test_main.h"

namespace {

// A memo the player has used: several lines typed (so there is something to undo), the caret at
// the end and the view scrolled down.
void make_used(platform::Memo& memo)
{
    memo.show();
    memo.setFocus();
    memo.clear_lines();
    memo.add_line(QStringLiteral("старая строка"));
    memo.moveCursor(QTextCursor::End);
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, QStringLiteral("typed %1").arg(i));
    }
    memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
}

} // namespace

class MemoTest : public QObject {
    Q_OBJECT

private slots:
    void set_lines_is_clearing_and_adding_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one empty line") << QStringList{QString()};
        QTest::newRow("two empty lines") << QStringList{QString(), QString()};
        QTest::newRow("an empty line between two") << QStringList{"Дорога...", "", "Недалеко проехала машина."};
        QTest::newRow("a line separator inside a line") << QStringList{QStringLiteral("до\u2028после"), "конец"};
        QTest::newRow("a letter Windows-1251 lacks") << QStringList{QStringLiteral("Ǆ и €"), "x"};
        QTest::newRow("more lines than the view holds")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    }

    void set_lines_is_clearing_and_adding()
    {
        QFETCH(QStringList, lines);
        QWidget window;
        window.resize(400, 200);
        platform::Memo replaced(&window, "replaced", 0, 0, 300, 65);
        platform::Memo added(&window, "added", 0, 100, 300, 65);
        window.show();
        make_used(replaced);
        make_used(added);
        QVERIFY(replaced.document()->isUndoAvailable());

        replaced.set_lines(lines);
        added.clear_lines();
        for (const QString& line : lines)
            added.add_line(line);

        QCOMPARE(replaced.lines(), added.lines());
        QCOMPARE(replaced.toPlainText(), added.toPlainText());
        QVERIFY(!replaced.document()->isUndoAvailable());
        QCOMPARE(replaced.textCursor().position(), 0);
        QCOMPARE(replaced.verticalScrollBar()->value(), 0);

        // An empty line set is remembered as a line the same way.
        replaced.add_line(QStringLiteral("потом"));
        added.add_line(QStringLiteral("потом"));
        QCOMPARE(replaced.lines(), added.lines());
    }
};

BRUSVEL_TEST_MAIN(MemoTest)
#include "memo_test.moc"
