// The results screen: saving the report memo as a Windows-1251 text file, its failures, and quitting.
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "child_case.h"
#include "results_screen_fixture.h"
#include "test_main.h"
#include "text.h"
#include "win.h"
#include "win1251_literal.h"

namespace {

// A report as the clock writes it when no enemy was beaten: 21 + 3 lines, the last one empty.
const std::string_view report_lines[] = {
    "Результаты игры в 'Брусвель'"_w, ""_w, "Имя игрока: Вася"_w, "Ник игрока: "_w, "Сложность игры: 1"_w, ""_w,
    "Итоги: "_w, "Деньги: 90"_w, "Уважение: 0"_w, "Статус: Барыга"_w, ""_w, "Игровые показатели: "_w,
    "Здоровье: -7"_w, "Атака: 4"_w, "Защита: 3"_w, "Уровень: 1"_w, "Опыт: 0"_w, ""_w, "Враги: "_w,
    "Врагов убито: 0"_w, ""_w, "0: Барыга 1 уровня c 100 рублями"_w, "Имя: Жора Пустов Прозвище: ByteRat"_w, ""_w,
};

QByteArray as_file(const std::vector<std::string>& lines)
{
    QByteArray bytes;
    for (const std::string& line : lines)
        bytes += QByteArray(line.data(), static_cast<qsizetype>(line.size())) + "\r\n";
    return bytes;
}

std::vector<std::string> report() { return {std::begin(report_lines), std::end(report_lines)}; }

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void type_into(QWidget* box, const QString& text)
{
    for (const QChar character : text) {
        const bool line_break = character == QLatin1Char('\n');
        QKeyEvent press(QEvent::KeyPress, line_break ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier,
                        line_break ? QStringLiteral("\r") : QString(character));
        QApplication::sendEvent(box, &press);
    }
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class ResultsScreenTest : public QObject, private ResultsScreenFixture {
    Q_OBJECT

private slots:
    void init()
    {
        errors.clear();
        asked.clear();
        Win_Form->Memo1->clear_lines();
        for (std::string_view line : report_lines)
            Win_Form->Memo1->add_line(platform::from_win1251(line));
    }

    // The save writes the memo's lines in Windows-1251, each followed by CR LF, with no byte-order mark,
    // under exactly the chosen name, replacing a file that is there.
    void save_writes_the_report_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("old");  // null: no file yet

        QTest::newRow("new file") << "Брусвель.txt" << QByteArray();
        QTest::newRow("replacing a longer file") << "report.txt" << QByteArray(5000, 'z');
        QTest::newRow("replacing a shorter file") << "report.txt" << QByteArray("old\r\n");
        QTest::newRow("name without extension") << "report" << QByteArray();
        QTest::newRow("name with a blank and a dot") << "итоги игры." << QByteArray();
    }

    void save_writes_the_report()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, old);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (!old.isNull())
            write_file(path, old);

        save_as(path);

        const QByteArray saved = read_file(path);
        QCOMPARE(saved, as_file(report()));
        QVERIFY(!saved.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(saved.count("\r\n"), 24);
        QVERIFY(saved.endsWith("\r\n\r\n"));
        QCOMPARE(entries(folder.path()), QStringList{name});  // no extension added, no temporary file left
        QCOMPARE(errors, QStringList());
        QCOMPARE(asked.size(), 1);
    }

    // A save that cannot create or finish the file shows the error box with the library's text,
    // leaves the file it was to replace as it was, and leaves the memo as it was.
    void failed_save_keeps_the_old_file_data()
    {
        QTest::addColumn<QString>("target");    // relative to a fresh folder
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");   // %1: the path

        const QString cannot_create = QStringLiteral("Cannot create file %1");
        QTest::newRow("missing folder") << "missing/report.txt" << "" << cannot_create;
        QTest::newRow("read-only folder") << "locked/report.txt" << "read-only folder" << cannot_create;
        QTest::newRow("read-only file") << "report.txt" << "read-only file" << cannot_create;
        QTest::newRow("path is a folder") << "folder.txt" << "folder" << cannot_create;
        QTest::newRow("write fails on the way") << "report.txt" << "size limit" << QStringLiteral("Stream write error");
    }

    void failed_save_keeps_the_old_file()
    {
        QFETCH(QString, target);
        QFETCH(QString, setup);
        QFETCH(QString, message);

        // Runs apart: it may save as another user or under a file size limit.
        const QString report = run_in_child([&] {
            QTemporaryDir folder;
            const QString path = folder.filePath(target);
            const QString parent = QFileInfo(path).path();
            const QByteArray old("the report saved before\r\n");
            // A new file in the read-only folder: a writable old one there would be written over in place.
            if (setup == QLatin1String("folder")) {
                QDir(folder.path()).mkdir(target);
            } else if (setup == QLatin1String("read-only folder")) {
                QDir().mkpath(parent);
            } else if (!setup.isEmpty()) {
                QDir().mkpath(parent);
                write_file(path, old);
            }
            const auto read_only = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
            if (setup == QLatin1String("read-only folder")) {
                QFile::setPermissions(folder.path(), read_only | QFile::WriteOwner);
                QFile::setPermissions(parent, read_only);
            }
            if (setup == QLatin1String("read-only file"))
                QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
            rlimit no_limit{};
            getrlimit(RLIMIT_FSIZE, &no_limit);
            if (setup == QLatin1String("size limit")) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{64, no_limit.rlim_max};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            const QStringList before = QFileInfo::exists(parent) ? entries(parent) : QStringList();

            // root may write anywhere: a read-only folder is tried as an ordinary user, as a player would
            const bool as_user = setup == QLatin1String("read-only folder") && geteuid() == 0;
            if (as_user && (setegid(65534) != 0 || seteuid(65534) != 0))
                return QStringLiteral("could not become an ordinary user");
            save_as(path);
            if (as_user && (seteuid(0) != 0 || setegid(0) != 0))
                return QStringLiteral("could not become root again");
            setrlimit(RLIMIT_FSIZE, &no_limit);

            QString file_after = QStringLiteral("none");
            if (QFileInfo(path).isDir())
                file_after = QStringLiteral("folder");
            else if (QFileInfo::exists(path))
                file_after = read_file(path) == old ? QStringLiteral("as before") : QStringLiteral("changed");
            const bool same_entries = (QFileInfo::exists(parent) ? entries(parent) : QStringList()) == before;
            QFile::setPermissions(parent, read_only | QFile::WriteOwner);
            return QStringLiteral("errors [%1], memo lines %2, file %3, other files %4")
                .arg(errors.join(QLatin1String(" | ")).replace(folder.path(), QLatin1String("<folder>")))
                .arg(Win_Form->Memo1->lines().size())
                .arg(file_after, same_entries ? QStringLiteral("unchanged") : QStringLiteral("changed"));
        });

        const QString shown = message.contains(QLatin1String("%1")) ? message.arg(QStringLiteral("<folder>/") + target) : message;
        const QString file_after = setup == QLatin1String("folder")                               ? QStringLiteral("folder")
                                   : setup.isEmpty() || setup == QLatin1String("read-only folder") ? QStringLiteral("none")
                                                                                                   : QStringLiteral("as before");
        QCOMPARE(report, QStringLiteral("errors [%1], memo lines 24, file %2, other files unchanged").arg(shown, file_after));
    }

    // A cancelled dialog writes nothing and shows nothing; the dialog proposes the report's name, filter
    // and title, the same name after an earlier save too.
    void cancel_writes_nothing()
    {
        QTemporaryDir folder;
        save_as(folder.filePath(QStringLiteral("first.txt")));
        asked.clear();
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("first.txt"))));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        platform::SaveDialog::set_answer([this](const platform::SaveDialog& dialog) -> std::optional<QString> {
            asked << dialog.file_name + QLatin1Char('|') + dialog.filter + QLatin1Char('|') + dialog.title;
            return std::nullopt;
        });
        QTest::mouseClick(Win_Form->BitBtn1, Qt::LeftButton);
        QDir::setCurrent(previous);

        QCOMPARE(asked, QStringList{QStringLiteral("Брусвель.txt|*.txt|Сохранить отчет игры")});
        QCOMPARE(entries(folder.path()), QStringList());
        QCOMPARE(errors, QStringList());
    }

    // Saving again after an edit writes the edited text: a typed line break is CR LF, a line that
    // wraps on screen stays one line in the file, and a character Windows-1251 cannot hold shows as
    // the '?' that is saved the moment it is typed.
    void edit_then_save_again()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.txt"));
        Win_Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Win_Form));
        save_as(path);
        QCOMPARE(read_file(path), as_file(report()));

        platform::Memo* memo = Win_Form->Memo1;
        QTextCursor cursor(memo->document()->findBlockByNumber(2));  // "Имя игрока: Вася"
        cursor.movePosition(QTextCursor::EndOfBlock);
        memo->setTextCursor(cursor);
        type_into(memo, QStringLiteral(" Пупкин日"));
        QCOMPARE(memo->document()->findBlockByNumber(2).text(), QStringLiteral("Имя игрока: Вася Пупкин?"));  // shown as kept
        memo->moveCursor(QTextCursor::End);
        const QString long_note = QStringLiteral("Заметка: ") + QString(300, QChar(0x0436));  // ж
        type_into(memo, long_note + QStringLiteral("\nконец"));
        QVERIFY(memo->document()->findBlockByNumber(23).layout()->lineCount() > 1);  // wrapped on screen
        save_as(path);
        Win_Form->hide();

        std::vector<std::string> edited = report();
        edited[2] = std::string("Имя игрока: Вася Пупкин?"_w);
        edited[23] = std::string("Заметка: "_w) + std::string(300, '\xE6');
        edited.push_back(std::string("конец"_w));
        QCOMPARE(read_file(path), as_file(edited));
        QCOMPARE(errors, QStringList());
    }

    // Keys in the memo save as they show: Enter and Shift+Enter (on either key) both end a line with
    // CR LF, a memo emptied by the player saves as an empty file, and a typed character Windows-1251
    // cannot hold shows and saves as '?'. Steps are typed text or, in brackets, a key sequence; the
    // memo holds two lines, with the cursor at the end of the first.
    void memo_keys_save_as_typed_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("saved");

        const QByteArray second = bytes("Статус: Барыга\r\n"_w);
        QTest::newRow("Return") << QStringList{" Пупкин", "[Return]", "Ник"}
                                << bytes("Имя игрока: Вася Пупкин\r\nНик\r\n"_w) + second;
        QTest::newRow("Enter on the keypad") << QStringList{" Пупкин", "[Enter]", "Ник"}
                                             << bytes("Имя игрока: Вася Пупкин\r\nНик\r\n"_w) + second;
        QTest::newRow("Shift+Return") << QStringList{" Пупкин", "[Shift+Return]", "Ник"}
                                      << bytes("Имя игрока: Вася Пупкин\r\nНик\r\n"_w) + second;
        QTest::newRow("Shift+Enter on the keypad") << QStringList{" Пупкин", "[Shift+Enter]", "Ник"}
                                                   << bytes("Имя игрока: Вася Пупкин\r\nНик\r\n"_w) + second;
        QTest::newRow("Shift+Return twice") << QStringList{"[Shift+Return]", "[Shift+Return]", "x"}
                                            << bytes("Имя игрока: Вася\r\n\r\nx\r\n"_w) + second;
        QTest::newRow("select all, Delete") << QStringList{"[Ctrl+A]", "[Del]"} << QByteArray("");
        QTest::newRow("select all, Backspace") << QStringList{"[Ctrl+A]", "[Backspace]"} << QByteArray("");
        QTest::newRow("select all, cut") << QStringList{"[Ctrl+A]", "[Ctrl+X]"} << QByteArray("");
        QTest::newRow("emptied, then typed") << QStringList{"[Ctrl+A]", "[Del]", "итог"} << bytes("итог\r\n"_w);
        QTest::newRow("select all, typed over") << QStringList{"[Ctrl+A]", "новый"} << bytes("новый\r\n"_w);
        QTest::newRow("character Windows-1251 cannot hold") << QStringList{" €日"}
                                                            << bytes("Имя игрока: Вася "_w) + "\x88?\r\n" + second;  // € is 0x88
    }

    void memo_keys_save_as_typed()
    {
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, saved);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.txt"));
        platform::Memo* memo = Win_Form->Memo1;
        memo->clear_lines();
        memo->add_line(QStringLiteral("Имя игрока: Вася"));
        memo->add_line(QStringLiteral("Статус: Барыга"));
        QTextCursor cursor(memo->document()->firstBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        memo->setTextCursor(cursor);

        for (const QString& step : steps) {
            if (step.startsWith(QLatin1Char('[')))
                QTest::keySequence(memo, QKeySequence(step.mid(1, step.size() - 2)));
            else
                type_into(memo, step);
        }
        save_as(path);

        QCOMPARE(read_file(path), saved);
        QString shown = platform::from_win1251(std::string_view(saved.constData(), saved.size()));
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        shown.chop(1);
        QCOMPARE(memo->toPlainText(), shown);  // what the player sees
        QCOMPARE(errors, QStringList());
    }

    // The screen opens with the focus in the memo; Tab goes memo, save button, quit button and round again.
    void tab_order()
    {
        TWin_Form fresh(nullptr);
        fresh.show();
        fresh.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fresh));
        QCOMPARE(QApplication::focusWidget(), fresh.Memo1);
        for (QWidget* next : {static_cast<QWidget*>(fresh.BitBtn1), static_cast<QWidget*>(fresh.BitBtn2),
                              static_cast<QWidget*>(fresh.Memo1)}) {
            QTest::keyClick(fresh.windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void keys_press_the_focused_button_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");
        QTest::newRow("Return on the save button") << "BitBtn1" << int(Qt::Key_Return) << "dialogs 1, terminated 0";
        QTest::newRow("Space on the save button") << "BitBtn1" << int(Qt::Key_Space) << "dialogs 1, terminated 0";
        QTest::newRow("Return on the quit button") << "BitBtn2" << int(Qt::Key_Return) << "dialogs 0, terminated 1";
        QTest::newRow("Return in the memo, which takes it as a line break")
            << "Memo1" << int(Qt::Key_Return) << "dialogs 0, terminated 0";
    }

    // Enter, like Space, presses the button that has the focus; in the memo it stays a line break.
    void keys_press_the_focused_button()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, after);

        const QString report = run_in_child([&] {
            platform::SaveDialog::set_answer([this](const platform::SaveDialog&) -> std::optional<QString> {
                asked << QStringLiteral("asked");
                return std::nullopt;
            });
            bool terminated = false;
            QTimer::singleShot(0, [&] {
                if (QTest::qWaitForWindowActive(Win_Form)) {
                    Win_Form->findChild<QWidget*>(button)->setFocus();
                    QTest::keyClick(Win_Form->windowHandle(), Qt::Key(key));
                }
                terminated = platform::application()->terminated();
                platform::application()->terminate();  // ends the showing either way
            });
            platform::application()->show_modal(Win_Form);
            return QStringLiteral("dialogs %1, terminated %2").arg(asked.size()).arg(terminated);
        });
        QCOMPARE(report, after);
    }

    // The quit button and closing the window end the application; nothing is asked and nothing is saved.
    void quitting_terminates_data()
    {
        QTest::addColumn<bool>("close_window");
        QTest::newRow("quit button") << false;
        QTest::newRow("closing the window") << true;
    }

    void quitting_terminates()
    {
        QFETCH(bool, close_window);
        const QString report = run_in_child([&] {
            platform::SaveDialog::set_answer([this](const platform::SaveDialog&) -> std::optional<QString> {
                asked << QStringLiteral("asked");
                return std::nullopt;
            });
            QTimer::singleShot(0, [&] {
                if (close_window)
                    Win_Form->close();
                else
                    QTest::mouseClick(Win_Form->BitBtn2, Qt::LeftButton);
            });
            platform::application()->show_modal(Win_Form);
            return QStringLiteral("terminated %1, dialogs %2, errors %3")
                .arg(platform::application()->terminated())
                .arg(asked.size())
                .arg(errors.size());
        });
        QCOMPARE(report, QStringLiteral("terminated 1, dialogs 0, errors 0"));
    }

private:
    // Clicks the save button with the dialog answering `path`.
    void save_as(const QString& path)
    {
        platform::SaveDialog::set_answer([this, path](const platform::SaveDialog& dialog) -> std::optional<QString> {
            asked << dialog.file_name;
            return path;
        });
        QTest::mouseClick(Win_Form->BitBtn1, Qt::LeftButton);
    }

    QStringList asked;
};

BRUSVEL_TEST_MAIN(ResultsScreenTest)
#include "results_screen_test.moc"
