// Start-up of the program: an exception escaping it is shown in the error box and the program
// still ends with code 0; a start-up that goes well runs the loop until terminate.
#include <QTest>
#include <QTimer>
#include <new>

#include "application.h"
#include "form.h"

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
            if (kind == 0)
                throw platform::Error(QStringLiteral("Cannot create file /nowhere/x.txt"));
            if (kind == 1)
                throw std::bad_alloc();
            if (kind == 2)
                throw 42;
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
};

// Each case creates and ends an application of its own, as the program does.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    StartUpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "start_up_test.moc"
