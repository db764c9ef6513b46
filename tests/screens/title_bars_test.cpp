// Under Wayland every window of the game has a title bar with its close button, drawn by the
// compositor where it frames windows and by Qt where it does not; the defeat screen has none.
// Where the compositor frames them, Qt maps no GL library. The setting that tells Qt so never
// reaches the programs the game starts, and a player's own setting of it is left as it is.
//
// The program runs as the game runs (platform::run_program, the screens as start-up makes them),
// under the compositor that title_bars_test.sh starts, which says in BRUSVEL_TITLE_BARS who must
// draw them: "qt", "compositor", or "none" (the player asked Qt for none under a compositor that
// frames nothing). Under sway, SWAYSOCK lets it ask sway how it frames each window.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>

#include "application.h"
#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "save_dialog.h"
#include "shell.h"
#include "start_up.h"
#include "win.h"

namespace {

constexpr char setting[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
std::optional<QByteArray> players_setting;   // as the player started the game
std::optional<QByteArray> setting_at_start;  // as Qt found it

std::optional<QByteArray> setting_now()
{
    return qEnvironmentVariableIsSet(setting) ? std::optional(qgetenv(setting)) : std::nullopt;
}

// Counts a widget's paints: once it has been painted, Qt has decided on its title bar.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// How sway frames the window of that title ("normal": its title bar; "csd": the program's own), or
// nothing while sway shows no such window.
QString sway_border(const QString& title)
{
    QProcess swaymsg;
    swaymsg.start(QStringLiteral("swaymsg"), {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!swaymsg.waitForFinished(10000))
        return QStringLiteral("no answer from swaymsg");
    std::function<QString(const QJsonObject&)> find = [&](const QJsonObject& node) {
        if (node.value(QLatin1String("name")).toString() == title && node.value(QLatin1String("visible")).toBool())
            return node.value(QLatin1String("border")).toString();
        for (const char* children : {"nodes", "floating_nodes"})
            for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
                if (const QString border = find(child.toObject()); !border.isEmpty())
                    return border;
        return QString();
    };
    return find(QJsonDocument::fromJson(swaymsg.readAllStandardOutput()).object());
}

} // namespace

class TitleBarsTest : public QObject {
    Q_OBJECT

public:
    explicit TitleBarsTest(QString drawn_by)
        : drawn_by_(std::move(drawn_by))
    {
    }

private slots:
    // The setting Qt found at start: "1" where the compositor frames the windows, the player's own
    // where the player gave one, else none; once the menu is painted it is the player's again.
    void setting_is_the_games_only_until_qt_has_read_it()
    {
        const std::optional<QByteArray> expected = players_setting ? players_setting
            : drawn_by_ == QLatin1String("compositor")             ? std::optional(QByteArray("1"))
                                                                   : std::nullopt;
        QCOMPARE(setting_at_start, expected);
        QVERIFY(QTest::qWaitForWindowExposed(MainMenuFORM));
        QTRY_COMPARE_WITH_TIMEOUT(setting_now(), players_setting, 20000);
    }

    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("titled");
        QTest::newRow("main menu") << "main menu" << true;
        QTest::newRow("game screen") << "game screen" << true;
        QTest::newRow("defeat screen") << "defeat screen" << false;
        QTest::newRow("results screen") << "results screen" << true;
        QTest::newRow("save dialog") << "save dialog" << true;
        QTest::newRow("error box") << "error box" << true;
    }

    void windows()
    {
        QFETCH(QString, window);
        QFETCH(bool, titled);
        QVERIFY(platform::application()->finish_start_up());  // the hidden screens are built
        if (window == QLatin1String("save dialog")) {
            platform::SaveDialog dialog;
            dialog.file_name = QStringLiteral("Брусвель.txt");
            dialog.filter = QStringLiteral("*.txt");
            dialog.title = QStringLiteral("Сохранить отчет игры");
            check_modal([&] { dialog.execute(Win_Form); }, titled);
        } else if (window == QLatin1String("error box")) {
            check_modal([] { platform::show_error(QStringLiteral("Stream write error")); }, titled);
        } else {
            QWidget* screen = window == QLatin1String("main menu") ? static_cast<QWidget*>(MainMenuFORM)
                : window == QLatin1String("game screen")           ? static_cast<QWidget*>(MAIN_FORM)
                : window == QLatin1String("defeat screen")         ? static_cast<QWidget*>(lose_form)
                                                                   : static_cast<QWidget*>(Win_Form);
            screen->show();
            check(screen, titled);
            if (screen != MainMenuFORM)
                screen->hide();
        }
    }

    // Where the compositor frames the windows, Qt drew in shared memory only, every window included.
    void no_gl_where_the_compositor_frames_the_windows()
    {
        if (drawn_by_ != QLatin1String("compositor"))
            QSKIP("Qt draws the title bars here, and may load GL for them");
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QStringList loaded;
        for (const QByteArray& line : maps.readAll().split('\n'))
            for (const char* part : {"libEGL_", "libGLX_", "libglapi", "libgallium", "_dri.so", "/dri/", "libLLVM",
                                     "wayland-egl", "WaylandEgl"})
                if (line.contains(part))
                    loaded << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
        loaded.removeDuplicates();
        QVERIFY2(loaded.isEmpty(), qPrintable(loaded.join(QLatin1String(", "))));
    }

    // The site line's browser starts with the environment as the player gave it.
    void programs_started_inherit_no_setting_of_the_games()
    {
        const QString log = qEnvironmentVariable("BRUSVEL_XDG_OPEN_LOG");
        QVERIFY2(!log.isEmpty(), "the test's xdg-open is not set up");
        QCOMPARE(platform::shell_open(MainMenuFORM, "https://example.org/brusvel", nullptr, nullptr, platform::sw_show),
                 42);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 20000);  // written whole, then renamed
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::optional<QByteArray> seen;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(QByteArray(setting) + '='))
                seen = line.mid(qstrlen(setting) + 1);
        QCOMPARE(seen, players_setting);
    }

private:
    // The window is shown and painted; it has a title bar of the kind the session gives, or none.
    void check(QWidget* widget, bool titled)
    {
        const auto* count = new PaintCount(widget);
        if (!QTest::qWaitForWindowExposed(widget, 20000))
            return fail(QStringLiteral("not shown"));
        // Painted at least once (exposed windows are), then Qt's title bar, if any, is there.
        widget->update();
        if (!QTest::qWaitFor([&] { return count->paints > 0; }, 20000))
            return fail(QStringLiteral("not painted"));
        const QMargins frame = widget->windowHandle()->frameMargins();
        const bool qt_draws = titled && drawn_by_ == QLatin1String("qt");
        // Qt's title bar is higher than its borders are wide, and holds the close button.
        if (qt_draws != (frame.top() > frame.left() && frame.top() > frame.bottom()))
            return fail(QStringLiteral("Qt's frame around %1: %2, %3, %4, %5")
                            .arg(widget->windowTitle())
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(frame.right())
                            .arg(frame.bottom()));
        if (titled && drawn_by_ == QLatin1String("compositor")) {
            QString border;
            if (!QTest::qWaitFor([&] { return (border = sway_border(widget->windowTitle())) == QLatin1String("normal"); },
                                 20000))
                fail(QStringLiteral("sway frames %1 as '%2'").arg(widget->windowTitle(), border));
        }
    }

    // Checks the modal window that `open` shows, then closes it.
    void check_modal(const std::function<void()>& open, bool titled)
    {
        bool checked = false;
        std::function<void()> look = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                QTimer::singleShot(10, look);
                return;
            }
            check(modal, titled);
            checked = true;
            modal->close();
        };
        QTimer::singleShot(0, look);
        open();
        if (!checked)
            fail(QStringLiteral("the window was not shown"));
    }

    void fail(const QString& failure) { QTest::qFail(qPrintable(failure), __FILE__, __LINE__); }

    QString drawn_by_;
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(setting))
        players_setting = qgetenv(setting);
    int result = 1;
    platform::run_program(argc, argv, QStringLiteral("Брусвель"), [&](platform::Application& application) {
        setting_at_start = setting_now();
        start_screens(application);
        QTimer::singleShot(0, &application, [&] {
            TitleBarsTest test(qEnvironmentVariable("BRUSVEL_TITLE_BARS"));
            result = QTest::qExec(&test, argc, argv);
            application.terminate();
        });
    });
    return result;
}

#include "title_bars_test.moc"
