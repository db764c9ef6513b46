// Whatever goes into the name and nick boxes (nothing, one letter, 100,000 characters, Cyrillic,
// characters Windows-1251 cannot hold, pasted tabs and line breaks) starts a game that shows,
// reports and saves exactly what the boxes showed, one line each. On the information panel a name
// or nick too long for its column is cut short there and never runs into the next column.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "start_up.h"
#include "test_main.h"
#include "text.h"
#include "win.h"
#include "win1251_literal.h"

namespace {

enum class Entry { typed, pasted, inserted };

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Long texts compare by length and head so that a failure stays readable.
QString brief(const QByteArray& data)
{
    return data.size() <= 40 ? QString::fromLatin1(data.toHex(' '))
                             : QStringLiteral("%1 bytes, %2 ...").arg(data.size()).arg(QString::fromLatin1(data.left(8).toHex(' ')));
}

// One key event per character (a whole code point), carrying it as its text, as a keyboard does.
void type_into(QWidget* box, const QString& text)
{
    for (const char32_t character : text.toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&character, 1));
        QApplication::sendEvent(box, &press);
    }
}

// Through the clipboard and the box's own paste shortcut, as the player pastes.
void paste_into(QWidget* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void enter(platform::Edit* box, Entry entry, const QString& text)
{
    box->clear();
    switch (entry) {
    case Entry::typed: type_into(box, text); break;
    case Entry::pasted: paste_into(box, text); break;
    case Entry::inserted: box->insert(text); break;
    }
}

QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class NamesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::Application* app = platform::application();
        create_screens(*app);
        platform::set_error_box([this](const QString& message) { errors << message; });
        // The game screen's showing runs its FormShow; the results screen's showing saves the report.
        app->set_modal_stand_in([this](QWidget* screen) {
            if (screen == MAIN_FORM) {
                MAIN_FORM->show();
            } else if (screen == Win_Form) {
                report_lines = Win_Form->Memo1->lines();
                platform::SaveDialog::set_answer([this](const platform::SaveDialog&) { return std::optional(saved_path); });
                Win_Form->BitBtn1->click();
            }
        });
        MainMenuFORM->show();
    }

    void cleanupTestCase()
    {
        platform::application()->set_modal_stand_in({});
        platform::SaveDialog::set_answer({});
        platform::set_error_box({});
    }

    void names_reach_the_report_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("shown_name");  // what the boxes, the panel and the file show
        QTest::addColumn<QString>("shown_nick");
        QTest::addColumn<QByteArray>("name_bytes");
        QTest::addColumn<QByteArray>("nick_bytes");

        const QString long_latin(100000, QLatin1Char('x'));
        const QString long_cyrillic(100000, QChar(0x042F));  // Я
        QString long_emoji;
        for (int i = 0; i < 100000; ++i)
            long_emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        const QString question_marks(100000, QLatin1Char('?'));

        QTest::newRow("both empty") << "" << "" << Entry::typed << "" << "" << QByteArray() << QByteArray();
        QTest::newRow("one character each") << "Я" << "x" << Entry::typed << "Я" << "x" << bytes("Я"_w) << QByteArray("x");
        QTest::newRow("long realistic name and nick typed")
            << "Александр Невский" << "Разрушитель" << Entry::typed << "Александр Невский" << "Разрушитель"
            << bytes("Александр Невский"_w) << bytes("Разрушитель"_w);
        QTest::newRow("Cyrillic with Ё typed") << "Ёжик Вася" << "Пупкин-ё" << Entry::typed << "Ёжик Вася" << "Пупкин-ё"
                                               << bytes("Ёжик Вася"_w) << bytes("Пупкин-ё"_w);
        QTest::newRow("100000 characters pasted") << long_latin << long_cyrillic << Entry::pasted << long_latin
                                                  << long_cyrillic << QByteArray(100000, 'x') << QByteArray(100000, '\xDF');
        QTest::newRow("100000 emoji pasted") << long_emoji << "ok" << Entry::pasted << question_marks << "ok"
                                             << QByteArray(100000, '?') << QByteArray("ok");
        QTest::newRow("emoji typed") << emoji + QStringLiteral(" Вася") << "a" + emoji << Entry::typed << "? Вася" << "a?"
                                     << bytes("? Вася"_w) << QByteArray("a?");
        QTest::newRow("CJK inserted") << "日本語" << "Лю中" << Entry::inserted << "???" << "Лю?" << QByteArray("???")
                                      << bytes("Лю?"_w);
        QTest::newRow("tab pasted") << "Вася\tПупкин" << "\t" << Entry::pasted << "Вася Пупкин" << " "
                                    << bytes("Вася Пупкин"_w) << QByteArray(" ");
        QTest::newRow("line feed pasted") << "Вася\nПупкин\n" << "a\n\nb" << Entry::pasted << "Вася Пупкин " << "a  b"
                                          << bytes("Вася Пупкин "_w) << QByteArray("a  b");
        QTest::newRow("CR LF pasted") << "Вася\r\nПупкин" << "\r\n" << Entry::pasted << "Вася Пупкин" << " "
                                      << bytes("Вася Пупкин"_w) << QByteArray(" ");
        QTest::newRow("CR and LF inserted") << "a\rb" << "c\nd" << Entry::inserted << "a b" << "c d" << QByteArray("a b")
                                            << QByteArray("c d");
        QTest::newRow("line and paragraph separators inserted")
            << QStringLiteral("a\u2028b") << QStringLiteral("c\u2029d") << Entry::inserted << "a b" << "c d"
            << QByteArray("a b") << QByteArray("c d");
        QTest::newRow("other control characters pasted") << QStringLiteral("a\x01\x1b\x7f" "b") << QStringLiteral("\u0085x")
                                                         << Entry::pasted << "a   b" << " x" << QByteArray("a   b")
                                                         << QByteArray(" x");
        QTest::newRow("100000 characters with line breaks pasted")
            << QString(50000, QLatin1Char('x')) + QStringLiteral("\r\n") + QString(49998, QLatin1Char('y')) << "z\n"
            << Entry::pasted << QString(50000, QLatin1Char('x')) + QLatin1Char(' ') + QString(49998, QLatin1Char('y'))
            << "z " << QByteArray(50000, 'x') + ' ' + QByteArray(49998, 'y') << QByteArray("z ");
    }

    // What the boxes show at once is what the game screen shows, what report lines 3 and 4 hold and
    // what the saved file holds, byte for byte, and the report keeps its 24 lines.
    void names_reach_the_report()
    {
        QFETCH(QString, name);
        QFETCH(QString, nick);
        QFETCH(Entry, entry);
        QFETCH(QString, shown_name);
        QFETCH(QString, shown_nick);
        QFETCH(QByteArray, name_bytes);
        QFETCH(QByteArray, nick_bytes);
        QTemporaryDir folder;
        saved_path = folder.filePath(QStringLiteral("report.txt"));
        errors.clear();
        report_lines.clear();
        Win_Form->Memo1->clear_lines();
        MainMenuFORM->show();

        enter(MainMenuFORM->Edit1, entry, name);
        enter(MainMenuFORM->Edit2, entry, nick);
        QCOMPARE(MainMenuFORM->Edit1->text(), shown_name);
        QCOMPARE(MainMenuFORM->Edit2->text(), shown_nick);

        MainMenuFORM->Button1->click();
        QVERIFY(MAIN_FORM->isVisible());
        QCOMPARE(brief(bytes(game_world.hero.name)), brief(name_bytes));
        QCOMPARE(brief(bytes(game_world.hero.nick)), brief(nick_bytes));
        QCOMPARE(MAIN_FORM->name_c->text(), shown_name);
        QCOMPARE(MAIN_FORM->nick_c->text(), shown_nick);
        const int name_ends = MAIN_FORM->name_c->geometry().right();
        const int nick_ends = MAIN_FORM->nick_c->geometry().right();
        // A long name's label is measured and drawn from the name's start alone: it is as large as
        // for the name's first 100 characters, and shows what Qt's own label shows of the whole
        // name cut short by Qt.
        for (platform::Label* label : {MAIN_FORM->name_c, MAIN_FORM->nick_c}) {
            const QString whole = label->caption();
            const QSize size = label->size();
            label->set_caption(whole.left(100));
            const QSize size_for_start = label->size();
            label->set_caption(whole);
            QCOMPARE(size, size_for_start);
            QLabel qt_label;
            qt_label.setFont(label->font());
            qt_label.setPalette(label->palette());
            qt_label.setAlignment(label->alignment());
            qt_label.resize(label->size());
            qt_label.setText(
                label->fontMetrics().elidedText(label->caption(), Qt::ElideRight, label->contentsRect().width()));
            const auto pixels = [](QWidget* widget) {
                return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
            };
            QVERIFY2(pixels(label) == pixels(&qt_label), qPrintable(label->objectName()));
        }

        // A step and five minutes of clock: the game runs on with these texts and ends in its report.
        MAIN_FORM->move_right->click();
        for (int tick = 0; tick < 300; ++tick)
            MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        QVERIFY(!MAIN_FORM->isVisible());
        const int lines = 21 + 3 * (game_world.kills + 1);
        QCOMPARE(report_lines.size(), lines);
        QCOMPARE(report_lines.value(2), QStringLiteral("Имя игрока: ") + shown_name);
        QCOMPARE(report_lines.value(3), QStringLiteral("Ник игрока: ") + shown_nick);

        const QByteArray saved = read_file(saved_path);
        const QList<QByteArray> saved_lines = saved.split('\n');
        QCOMPARE(saved.count("\r\n"), lines);
        QCOMPARE(saved_lines.size(), lines + 1);  // the file ends in CR LF
        QCOMPARE(brief(saved_lines.value(2)), brief(bytes("Имя игрока: "_w) + name_bytes + '\r'));
        QCOMPARE(brief(saved_lines.value(3)), brief(bytes("Ник игрока: "_w) + nick_bytes + '\r'));
        QCOMPARE(errors, QStringList());
        QCOMPARE_LT(name_ends, MAIN_FORM->Label2->x());  // the nick's column
        QCOMPARE_LT(nick_ends, MAIN_FORM->Label3->x());  // the health's column
    }

private:
    QString saved_path;
    QStringList errors;
    QStringList report_lines;
};

BRUSVEL_TEST_MAIN(NamesTest)
#include "names_test.moc"
