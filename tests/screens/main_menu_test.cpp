// The main menu: starting a game with the typed name and nick, the keyboard, the site line and quitting.
#include <QAccessible>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "child_case.h"
#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "start_up.h"
#include "test_main.h"
#include "win.h"
#include "win1251_literal.h"

namespace {

// Sends one key event per character, carrying the character as its text, as a keyboard does.
void type_into(QWidget* box, const QString& text)
{
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

// Long texts compare by length and digest so that a failure stays readable.
QString digest(const std::string& bytes)
{
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QStringLiteral("%1:%2").arg(data.size()).arg(
        QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex().left(12)));
}

QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void show_active(QWidget* window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

public slots:
    void open_url(const QUrl& address) { opened << address; }

private slots:
    void initTestCase()
    {
        create_screens(*platform::application());
        QCOMPARE(platform::application()->main_window(), MainMenuFORM);
    }

    // The start button copies both boxes into the game screen exactly as typed, hides the menu
    // and shows the game screen modally, whose new game takes the name and nick.
    void start_copies_name_and_nick_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<bool>("typed");  // false: pasted in one piece
        QTest::addColumn<QByteArray>("name_bytes");
        QTest::addColumn<QByteArray>("nick_bytes");

        QTest::newRow("both empty") << "" << "" << true << QByteArray() << QByteArray();
        QTest::newRow("blanks kept") << "  Vasya " << " x  y " << true << QByteArray("  Vasya ") << QByteArray(" x  y ");
        QTest::newRow("Cyrillic typed") << "Вася Пупкин" << "Ёжик-ё" << true << bytes("Вася Пупкин"_w)
                                        << bytes("Ёжик-ё"_w);
        QTest::newRow("100000 characters") << QString(100000, QLatin1Char('x')) << QString(100000, QChar(0x042F))
                                           << false << QByteArray(100000, 'x') << QByteArray(100000, '\xDF');
        QTest::newRow("outside Windows-1251 typed") << "Лю日本" << "a中b" << true << (bytes("Лю"_w) + "??")
                                                    << QByteArray("a?b");
        QTest::newRow("emoji pasted") << QString::fromUtf8("\xF0\x9F\x98\x80!") << "Ж" << false << QByteArray("?!")
                                      << bytes("Ж"_w);
    }

    void start_copies_name_and_nick()
    {
        QFETCH(QString, name);
        QFETCH(QString, nick);
        QFETCH(bool, typed);
        QFETCH(QByteArray, name_bytes);
        QFETCH(QByteArray, nick_bytes);

        const QString report = run_in_child([&] {
            show_active(MainMenuFORM);
            if (typed) {
                type_into(MainMenuFORM->Edit1, name);
                type_into(MainMenuFORM->Edit2, nick);
            } else {
                MainMenuFORM->Edit1->insert(name);
                MainMenuFORM->Edit2->insert(nick);
            }
            QString seen = QStringLiteral("the game screen was never shown");
            QTimer::singleShot(0, [&] {
                seen = QStringLiteral("menu visible %1, game visible %2, depth %3, entered %4 %5, hero %6 %7")
                           .arg(MainMenuFORM->isVisible())
                           .arg(MAIN_FORM->isVisible())
                           .arg(platform::application()->modal_depth())
                           .arg(digest(MAIN_FORM->entered_name), digest(MAIN_FORM->entered_nick),
                                digest(game_world.hero.name), digest(game_world.hero.nick));
                platform::application()->terminate();
            });
            QTest::mouseClick(MainMenuFORM->Button1, Qt::LeftButton);
            return seen + QStringLiteral("; returned");
        });

        const QString name_digest = digest(name_bytes.toStdString());
        const QString nick_digest = digest(nick_bytes.toStdString());
        QCOMPARE(report, QStringLiteral("menu visible 0, game visible 1, depth 1, entered %1 %2, hero %1 %2; returned")
                             .arg(name_digest, nick_digest));
    }

    // Characters Windows-1251 cannot hold show as '?' in the box at once, so the screen shows what is kept.
    void boxes_show_what_is_kept()
    {
        MainMenuFORM->Edit1->clear();
        type_into(MainMenuFORM->Edit1, QStringLiteral("Я日"));
        QCOMPARE(MainMenuFORM->Edit1->text(), QStringLiteral("Я?"));
        MainMenuFORM->Edit1->clear();
    }

    // Enter in either box does not start the game: the menu has no default button.
    void enter_does_not_start_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::newRow("Return in the name box") << "Edit1" << int(Qt::Key_Return);
        QTest::newRow("Enter in the name box") << "Edit1" << int(Qt::Key_Enter);
        QTest::newRow("Return in the nick box") << "Edit2" << int(Qt::Key_Return);
    }

    void enter_does_not_start()
    {
        QFETCH(QString, box);
        QFETCH(int, key);

        const QString report = run_in_child([&] {
            show_active(MainMenuFORM);
            auto* edit = MainMenuFORM->findChild<QWidget*>(box);
            edit->setFocus();
            type_into(edit, QStringLiteral("Петя"));
            int deepest = 0;
            // Should Enter start the game, this runs inside its showing and ends it.
            QTimer::singleShot(0, [&] {
                deepest = platform::application()->modal_depth();
                if (deepest > 0)
                    platform::application()->terminate();
            });
            QTest::keyClick(MainMenuFORM->windowHandle(), Qt::Key(key));
            QCoreApplication::processEvents();
            return QStringLiteral("depth %1, game visible %2, menu visible %3, terminated %4")
                .arg(deepest)
                .arg(MAIN_FORM->isVisible())
                .arg(MainMenuFORM->isVisible())
                .arg(platform::application()->terminated());
        });
        QCOMPARE(report, QStringLiteral("depth 0, game visible 0, menu visible 1, terminated 0"));
    }

    // The menu opens with the focus in the name box; Tab goes name, nick, start, quit, the site line
    // (in the first group box) and round again.
    void tab_order()
    {
        TMainMenuFORM fresh(nullptr);
        show_active(&fresh);
        QCOMPARE(QApplication::focusWidget(), fresh.Edit1);
        for (QWidget* next : {static_cast<QWidget*>(fresh.Edit2), static_cast<QWidget*>(fresh.Button1),
                              static_cast<QWidget*>(fresh.BitBtn2), static_cast<QWidget*>(fresh.Label6),
                              static_cast<QWidget*>(fresh.Edit1)}) {
            QTest::keyClick(fresh.windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(fresh.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), fresh.Label6);
    }

    void keys_press_the_focused_button_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("after");
        const QString started = QStringLiteral("game shown 1, terminated 0");
        const QString quit = QStringLiteral("game shown 0, terminated 1");
        QTest::newRow("Return on the start button") << "Button1" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << started;
        QTest::newRow("Enter of the keypad on the start button")
            << "Button1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << started;
        QTest::newRow("Space on the start button") << "Button1" << int(Qt::Key_Space) << Qt::KeyboardModifiers() << started;
        QTest::newRow("Return on the quit button") << "BitBtn2" << int(Qt::Key_Return) << Qt::KeyboardModifiers() << quit;
        QTest::newRow("Space on the quit button") << "BitBtn2" << int(Qt::Key_Space) << Qt::KeyboardModifiers() << quit;
    }

    // Enter, like Space, presses the menu's button that has the focus.
    void keys_press_the_focused_button()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, after);

        const QString report = run_in_child([&] {
            show_active(MainMenuFORM);
            MainMenuFORM->findChild<QWidget*>(button)->setFocus();
            bool game_shown = false;
            // Looks in on every turn of a loop: inside the game screen's showing, if the key
            // started the game, it ends that showing.
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                if (platform::application()->modal_depth() > 0 && MAIN_FORM->isVisible()) {
                    game_shown = true;
                    platform::application()->terminate();
                }
            });
            watcher.start(0);
            QTest::keyClick(MainMenuFORM->windowHandle(), Qt::Key(key), modifiers);
            watcher.stop();
            const bool terminated_by_the_key = platform::application()->terminated() && !game_shown;
            return QStringLiteral("game shown %1, terminated %2").arg(game_shown).arg(terminated_by_the_key);
        });
        QCOMPARE(report, after);
    }

    // A left click on the site line opens the maker's page through the shell; other clicks do nothing.
    void site_line_opens_the_page()
    {
        const QUrl address(QString::fromUtf8(site_address));
        QDesktopServices::setUrlHandler(address.scheme(), this, "open_url");

        QTest::mouseClick(MainMenuFORM->Label6, Qt::RightButton);
        QTest::mousePress(MainMenuFORM->Label6, Qt::LeftButton);
        QTest::mouseRelease(MainMenuFORM->Label6, Qt::LeftButton, {}, QPoint(-5, -5));  // let go beside it
        QCOMPARE(opened, QList<QUrl>());

        QTest::mouseClick(MainMenuFORM->Label6, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{address});
        QVERIFY(!platform::application()->terminated());

        QDesktopServices::unsetUrlHandler(address.scheme());
    }

    // The site line, reached by Tab, opens the page on Enter, Return or Space, and on a screen
    // reader's press action; other keys do nothing, and a click leaves the focus where it was.
    void site_line_from_the_keyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("press action") << 0 << true;
    }

    void site_line_from_the_keyboard()
    {
        QFETCH(int, key);
        QFETCH(bool, opens);
        const QUrl address(QString::fromUtf8(site_address));
        QDesktopServices::setUrlHandler(address.scheme(), this, "open_url");
        opened.clear();

        TMainMenuFORM fresh(nullptr);
        show_active(&fresh);
        QTest::mouseClick(fresh.Label6, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), fresh.Edit1);
        opened.clear();
        QTest::keyClick(fresh.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), fresh.Label6);
        if (key) {
            QTest::keyClick(fresh.windowHandle(), Qt::Key(key));
        } else {
            QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(fresh.Label6)->actionInterface();
            QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            actions->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(opened, QList<QUrl>());  // a reader's press is carried out from the event loop
            QCoreApplication::sendPostedEvents(fresh.Label6, QEvent::MetaCall);
        }
        QCOMPARE(opened, opens ? QList<QUrl>{address} : QList<QUrl>());
        QVERIFY(!platform::application()->terminated());

        QDesktopServices::unsetUrlHandler(address.scheme());
    }

    // The quit button and closing the menu end the application at once; the game screen is never shown.
    void quitting_terminates_data()
    {
        QTest::addColumn<bool>("close_window");
        QTest::newRow("quit button") << false;
        QTest::newRow("closing the menu") << true;
    }

    void quitting_terminates()
    {
        QFETCH(bool, close_window);
        const QString report = run_in_child([&] {
            show_active(MainMenuFORM);
            if (close_window)
                MainMenuFORM->close();
            else
                QTest::mouseClick(MainMenuFORM->BitBtn2, Qt::LeftButton);
            return QStringLiteral("terminated %1, game visible %2, depth %3")
                .arg(platform::application()->terminated())
                .arg(MAIN_FORM->isVisible())
                .arg(platform::application()->modal_depth());
        });
        QCOMPARE(report, QStringLiteral("terminated 1, game visible 0, depth 0"));
    }

private:
    QList<QUrl> opened;
};

BRUSVEL_TEST_MAIN(MainMenuTest)
#include "main_menu_test.moc"
