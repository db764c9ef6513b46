// The application object: errors escaping handlers, the error box, and terminate ending nested modal
// showings in order.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "application.h"
#include "controls.h"
#include "form.h"
#include "test_main.h"

namespace {

// A text as the player reads it: without its mnemonic marks and the key shown beside a menu entry.
QString shown(QString text)
{
    text = text.section(QLatin1Char('\t'), 0, 0);
    text.remove(QLatin1Char('&'));
    return text;
}

// The button and label texts of the modal dialog that `open` shows, read once it is up, then closed.
QStringList texts_of_modal(const std::function<void()>& open)
{
    QStringList texts;
    std::function<void()> read = [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            QTimer::singleShot(10, read);
            return;
        }
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            texts << shown(button->text());
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            texts << shown(label->text());
        dialog->close();
    };
    QTimer::singleShot(0, read);
    open();
    return texts;
}

QStringList texts_of_menu(QMenu* menu)
{
    const std::unique_ptr<QMenu> owned(menu);
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << shown(action->text());
    return texts;
}

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's own dialogs and menus speak Russian: the save dialog and the edit boxes' menus. (The error
    // box's one button reads "OK", which Qt's Russian catalogue keeps as it is.)
    void qt_texts_are_russian_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("save dialog") << "save dialog" << QStringList{"Сохранить", "Отмена", "Имя файла:"};
        QTest::newRow("edit box menu") << "edit box menu" << QStringList{"Вырезать", "Копировать", "Вставить"};
        QTest::newRow("memo menu") << "memo menu" << QStringList{"Копировать", "Выделить всё"};
    }

    void qt_texts_are_russian()
    {
        QFETCH(QString, place);
        QFETCH(QStringList, texts);
        QStringList seen;
        if (place == QLatin1String("save dialog")) {
            platform::SaveDialog dialog;
            dialog.file_name = QStringLiteral("Брусвель.txt");
            dialog.filter = QStringLiteral("*.txt");
            dialog.title = QStringLiteral("Сохранить отчет игры");
            seen = texts_of_modal([&] { dialog.execute(nullptr); });
        } else {
            platform::Form window;
            platform::Edit edit(&window, "Edit1", 0, 0, 120, 21);
            platform::Memo memo(&window, "Memo1", 0, 30, 120, 60);
            memo.add_line(QStringLiteral("строка"));
            seen = texts_of_menu(place == QLatin1String("memo menu") ? memo.createStandardContextMenu()
                                                                      : edit.createStandardContextMenu());
        }
        for (const QString& text : texts)
            QVERIFY2(seen.contains(text), qPrintable(text + QStringLiteral(" not among: ") + seen.join(QLatin1String(" | "))));
    }

    // An exception escaping a click handler is shown in the error box with its message and play goes on;
    // a thrown value that is no exception shows an empty box.
    void handler_errors_are_shown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("library error") << 0 << "Cannot create file /nowhere/x.txt";
        QTest::newRow("standard exception") << 1 << "vector::at";
        QTest::newRow("not an exception") << 2 << "";
    }

    void handler_errors_are_shown()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QStringList boxes;
        platform::set_error_box([&](const QString& message) { boxes << message; });
        platform::Form window;
        platform::Button button(&window, "Button1", 0, 0, 80, 25, QStringLiteral("Go"));
        int clicks = 0;
        platform::on_click(&button, [&] {
            if (++clicks > 1)
                return;
            if (kind == 0)
                throw platform::Error(QStringLiteral("Cannot create file /nowhere/x.txt"));
            if (kind == 1)
                throw std::out_of_range("vector::at");
            throw 42;
        });

        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        platform::set_error_box({});

        QCOMPARE(boxes, QStringList{shown});
        QCOMPARE(clicks, 2);  // the second click still runs
        QVERIFY(!platform::application()->terminated());
    }

    // The error box shows its message as it is spelt, under the application's title: a path whose
    // folder is named like markup ("no<b>BOLD</b>") is not drawn as markup.
    void error_box_shows_plain_text_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("path with markup") << "Cannot create file /home/player/no<b>BOLD</b>/Брусвель.txt";
        QTest::newRow("markup first") << "<i>report</i>.txt";
        QTest::newRow("ampersand and brackets") << "Cannot create file /tmp/a&amp;b <c>.txt";
        QTest::newRow("plain") << "Stream write error";
    }

    void error_box_shows_plain_text()
    {
        QFETCH(QString, message);
        QString seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            seen = QStringLiteral("%1|%2|%3")
                       .arg(box->windowTitle(), label->text(),
                            label->textFormat() == Qt::PlainText ? QStringLiteral("plain text") : QStringLiteral("markup"));
            box->done(QMessageBox::Ok);
        });
        platform::show_error(message);
        QCOMPARE(seen, QStringLiteral("Брусвель|%1|plain text").arg(message));
    }

    // While a screen reader listens, the loop runs until a key just pressed has reached it, so that
    // what was waiting (the reader's questions, the key's release) is answered before a screen comes
    // up or the program ends; without one nothing waits.
    void waits_for_a_reader_to_hear_the_key_data()
    {
        QTest::addColumn<bool>("reader");
        QTest::newRow("no reader") << false;
        QTest::newRow("a reader listens") << true;
    }

    void waits_for_a_reader_to_hear_the_key()
    {
        QFETCH(bool, reader);
        platform::Application* app = platform::application();
        app->assume_reader_listening(reader);
        bool answered = false;
        QTimer::singleShot(0, [&] { answered = true; });
        app->let_reader_hear_key();
        app->assume_reader_listening(false);
        QCOMPARE(answered, reader);
        QCOMPARE(app->modal_depth(), 0);
        QTRY_VERIFY(answered);
    }

    // Terminate ends the modal showings from the innermost outwards: the handler waiting in each one runs
    // to its end before the next one out returns, and the main loop ends last. The timer ticks inside every
    // nested loop until then. A showing asked for afterwards returns at once. The cast is the game's:
    // the start button waits in the game screen's showing, a fight in the defeat screen's, the clock's
    // last tick (having stopped the clock) in the results screen's, whose quit button terminates. A screen
    // reader listens by then, so the showings end only once the keys handed to it have come back.
    void terminate_ends_nested_showings_in_order()
    {
        platform::Application* app = platform::application();
        platform::Form* main_window = nullptr;
        app->create_form(main_window);
        platform::Form game, defeat, results, late;
        QStringList order;
        auto note = [&](const QString& step) { order << QStringLiteral("%1 at depth %2").arg(step).arg(app->modal_depth()); };
        int ticks = 0;

        platform::Timer clock(nullptr, "Timer1", [&] {
            note(QStringLiteral("tick %1").arg(++ticks));
            if (ticks == 2) {
                QTimer::singleShot(0, [&] {  // a fight, clicked while the clock runs
                    note(QStringLiteral("defeat shown"));
                    app->show_modal(&defeat);
                    note(QStringLiteral("defeat returned"));
                });
            } else if (ticks == 4) {
                clock.set_enabled(false);
                QTimer::singleShot(0, [&] {  // the quit button of the results screen
                    note(QStringLiteral("terminate"));
                    app->assume_reader_listening(true);
                    app->terminate();
                    note(QStringLiteral("terminate returned"));
                    // A screen reader listens: the release of the quit key, handed to the reader
                    // first, comes back to the button before the showings end.
                    QTimer::singleShot(20, [&] { note(QStringLiteral("the key back from the reader")); });
                });
                note(QStringLiteral("results shown"));
                app->show_modal(&results);
                note(QStringLiteral("results returned"));
            }
        });
        clock.setInterval(10);

        QTimer::singleShot(0, [&] {  // the start button
            clock.set_enabled(true);
            note(QStringLiteral("game shown"));
            app->show_modal(&game);
            note(QStringLiteral("game returned"));
        });
        QCOMPARE(app->run(), 0);
        note(QStringLiteral("main loop ended"));

        const QStringList expected{
            "game shown at depth 0",      "tick 1 at depth 1",           "tick 2 at depth 1",
            "defeat shown at depth 1",    "tick 3 at depth 2",           "tick 4 at depth 2",
            "results shown at depth 2",   "terminate at depth 3",        "terminate returned at depth 3",
            "the key back from the reader at depth 3", "results returned at depth 2", "defeat returned at depth 1", "game returned at depth 0",
            "main loop ended at depth 0",
        };
        QCOMPARE(order, expected);
        QVERIFY(app->terminated());

        QElapsedTimer waited;
        waited.start();
        app->show_modal(&late);
        QVERIFY(waited.elapsed() < 1000);
        QVERIFY(!late.isVisible());
        QCOMPARE(app->modal_depth(), 0);
    }
};

BRUSVEL_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
