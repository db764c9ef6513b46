// Start-up work put off until the main window is first painted: it runs right after that paint,
// or, when a handler comes sooner, before that handler; only once, and in the order it was put off. Each case runs the
// application, so each runs in a process of its own (one CTest entry per test function).
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include "application.h"
#include "controls.h"
#include "form.h"
#include "test_main.h"

namespace {

// A main window that counts its paints.
class CountedForm : public platform::Form {
public:
    using platform::Form::Form;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        platform::Form::paintEvent(event);
    }
};

} // namespace

class FirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (platform::application()->terminated())
            QSKIP("needs an application of its own; CTest runs each of these tests in its own process");
    }

    void runs_after_the_first_paint()
    {
        platform::Application* app = platform::application();
        CountedForm* window = nullptr;
        app->create_form(window);
        window->resize(200, 100);
        int runs = 0;
        int paints_seen = -1;
        app->after_first_paint([&] {
            ++runs;
            paints_seen = window->paints;
            QTimer::singleShot(0, app, [app] { app->terminate(); });
        });
        QCOMPARE(app->run(), 0);
        QCOMPARE(runs, 1);
        QVERIFY2(paints_seen >= 1, "the work ran before the window was painted");
    }

    void runs_before_a_handler_that_comes_sooner()
    {
        platform::Application* app = platform::application();
        platform::Form* window = nullptr;
        app->create_form(window);
        QStringList order;
        app->after_first_paint([&] { order << QStringLiteral("put off"); });
        app->after_first_paint([&] { order << QStringLiteral("put off next"); });
        // A handler queued before the window is even shown comes before its first paint.
        QTimer::singleShot(0, app, [&] {
            platform::run_handler([&] { order << QStringLiteral("handler"); });
            platform::run_handler([&] { order << QStringLiteral("second handler"); });
            app->terminate();
        });
        QCOMPARE(app->run(), 0);
        QCOMPARE(order, (QStringList{"put off", "put off next", "handler", "second handler"}));
    }
};

BRUSVEL_TEST_MAIN(FirstPaintTest)

#include "first_paint_test.moc"
