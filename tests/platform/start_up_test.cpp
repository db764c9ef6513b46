// Start-up of the program: an exception escaping it, or the start-up work put off until the menu's
// first paint, is shown in the error box and the program still ends with code 0; a start-up that
// goes well runs the loop until terminate. Where no display can be reached the program says so in
// one line and ends with code 1.
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <new>

#include "application.h"
#include "form.h"

namespace {

QString test_program;  // this program, for the cases that run it as a child: there is no application to ask

// Throws what a start-up can: 0 a library error, 1 a standard exception, 2 a value that is no exception.
void throw_as(int kind)
{
    if (kind == 0)
        throw platform::Error(QStringLiteral("Cannot create file /nowhere/x.txt"));
    if (kind == 1)
        throw std::bad_alloc();
    throw 42;
}

int windows_up()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](QWidget* window) { return window->isVisible(); }));
}

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void start_up_errors_are_shown_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("caption");
        QTest::newRow("library error after a screen") << 0 << QStringList{"Cannot create file /nowhere/x.txt"} << "Брусвель";
        QTest::newRow("standard exception") << 1 << QStringList{"std::bad_alloc"} << "Брусвель";
        QTest::newRow("not an exception") << 2 << QStringList{""} << "Брусвель";
        QTest::newRow("none: the loop runs until terminate") << 3 << QStringList{} << "";
    }

    void start_up_errors_are_shown()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        QFETCH(QString, caption);
        QStringList boxes;
        QString caption_seen;
        platform::set_error_box([&](const QString& message) {
            boxes << message;
            caption_seen = platform::application()->title();
        });
        int argc = 1;
        char name[] = "brusvel";
        char* argv[] = {name, nullptr};
        bool loop_ran = false;

        const int code = platform::run_program(argc, argv, QStringLiteral("Брусвель"), [&](platform::Application& app) {
            platform::Form* main_window = nullptr;
            app.create_form(main_window);
            if (kind != 3)
                throw_as(kind);
            QTimer::singleShot(0, &app, [&] {
                loop_ran = true;
                app.terminate();
            });
        });
        platform::set_error_box({});

        QCOMPARE(code, 0);
        QCOMPARE(boxes, shown);
        QCOMPARE(caption_seen, caption);
        QCOMPARE(loop_ran, kind == 3);
        QVERIFY(!platform::application());  // the application and its screens are gone
    }

    // The hidden screens are built after the menu's first paint, or before a handler that comes
    // sooner. An exception while they are built ends the program as one escaping start-up does:
    // every window hidden, the box with its message, then code 0. Nothing else runs: neither the
    // work put off after it nor any handler, which would find a screen missing.
    void put_off_start_up_errors_end_the_program_data()
    {
        QTest::addColumn<int>("kind");  // as throw_as
        QTest::addColumn<bool>("click_first");  // a click comes before the menu's first paint
        QTest::addColumn<QStringList>("events");

        QTest::newRow("an exception while the hidden screens are built after the first paint")
            << 1 << false << QStringList{"box: std::bad_alloc; windows up: 0"};
        QTest::newRow("a library error while they are built before a click that comes sooner")
            << 0 << true << QStringList{"click", "box: Cannot create file /nowhere/x.txt; windows up: 0", "click"};
        QTest::newRow("not an exception, after the first paint") << 2 << false << QStringList{"box: ; windows up: 0"};
    }

    void put_off_start_up_errors_end_the_program()
    {
        QFETCH(int, kind);
        QFETCH(bool, click_first);
        QFETCH(QStringList, events);
        QStringList seen;
        const auto click = [&] { platform::run_handler([&] { seen << QStringLiteral("handler ran"); }); };
        platform::set_error_box([&](const QString& message) {
            seen << QStringLiteral("box: %1; windows up: %2").arg(message).arg(windows_up());
            if (!click_first)
                click();  // a click while the box is up
            // A program that went on after the box would come here.
            QTimer::singleShot(0, platform::application(), [&] {
                if (!platform::application()->terminated()) {
                    seen << QStringLiteral("went on");
                    platform::application()->terminate();
                }
            });
        });
        int argc = 1;
        char name[] = "brusvel";
        char* argv[] = {name, nullptr};

        const int code = platform::run_program(argc, argv, QStringLiteral("Брусвель"), [&](platform::Application& app) {
            platform::Form* menu = nullptr;
            app.create_form(menu);
            menu->resize(200, 100);
            app.after_first_paint([&] { throw_as(kind); });
            app.after_first_paint([&] { seen << QStringLiteral("later work ran"); });
            if (click_first)
                QTimer::singleShot(0, &app, [&] {
                    for (int i = 0; i < 2; ++i) {
                        seen << QStringLiteral("click");
                        click();
                    }
                });
        });
        platform::set_error_box({});

        QCOMPARE(code, 0);
        QCOMPARE(seen.join(QLatin1String(" | ")), events.join(QLatin1String(" | ")));
        QVERIFY(!platform::application());
    }

    // The program run in a process of its own, with a display or without one: without, one line on
    // stderr and code 1 instead of Qt's abort; with one, code 0 after terminate, SIGTERM or SIGINT.
    void exit_code_and_message_data()
    {
        QTest::addColumn<QStringList>("environment");  // NAME=value sets it, NAME alone removes it
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");

        const QString no_display = QStringLiteral("Брусвель: окно игры не открыть — нет доступного дисплея (%1).");
        QTest::newRow("no display at all") << QStringList{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}
                                           << "terminate" << 1
                                           << no_display.arg("DISPLAY не задан, WAYLAND_DISPLAY не задан");
        QTest::newRow("an X display that does not answer")
            << QStringList{"DISPLAY=:65000", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"} << "terminate" << 1
            << no_display.arg("DISPLAY=:65000, WAYLAND_DISPLAY не задан");
        QTest::newRow("no Wayland compositor")
            << QStringList{"DISPLAY", "WAYLAND_DISPLAY=brusvel-nowhere", "QT_QPA_PLATFORM=wayland"} << "terminate" << 1
            << no_display.arg("DISPLAY не задан, WAYLAND_DISPLAY=brusvel-nowhere, QT_QPA_PLATFORM=wayland");
        QTest::newRow("a display, terminate") << QStringList{"QT_QPA_PLATFORM=offscreen"} << "terminate" << 0 << "";
        QTest::newRow("a display, SIGTERM") << QStringList{"QT_QPA_PLATFORM=offscreen"} << "SIGTERM" << 0 << "";
        QTest::newRow("a display, SIGINT") << QStringList{"QT_QPA_PLATFORM=offscreen"} << "SIGINT" << 0 << "";
    }

    void exit_code_and_message()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, ending);
        QFETCH(int, code);
        QFETCH(QString, message);

        QTemporaryDir runtime;  // so that Qt finds a runtime folder and has nothing to say about it
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        variables.insert(QStringLiteral("BRUSVEL_START_UP_CHILD"), ending);
        for (const QString& change : environment) {
            if (change.contains(QLatin1Char('=')))
                variables.insert(change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1));
            else
                variables.remove(change);
        }
        QProcess child;
        child.setProcessEnvironment(variables);
        child.start(test_program, {});
        QVERIFY2(child.waitForFinished(60000), qPrintable(child.errorString()));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), code);
        QCOMPARE(QString::fromUtf8(child.readAllStandardError()), message.isEmpty() ? message : message + '\n');
    }
};

// The program as the child of exit_code_and_message runs it, ended the way the parent asks.
int run_as_child(int argc, char** argv)
{
    const QString ending = qEnvironmentVariable("BRUSVEL_START_UP_CHILD");
    return platform::run_program(argc, argv, QStringLiteral("Брусвель"), [&](platform::Application& app) {
        platform::Form* main_window = nullptr;
        app.create_form(main_window);
        QTimer::singleShot(0, &app, [&] {
            if (ending == QLatin1String("SIGTERM"))
                std::raise(SIGTERM);
            else if (ending == QLatin1String("SIGINT"))
                std::raise(SIGINT);
            else
                app.terminate();
        });
    });
}

// Each case creates and ends an application of its own, as the program does.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("BRUSVEL_START_UP_CHILD"))
        return run_as_child(argc, argv);
    test_program = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "start_up_test.moc"
