// The layout builder on a small screen whose rows are not in tab order: every row built into its
// member, Tab by the table's tab order, handlers told their control, and tables that cannot be
// built refused when compiled.
#include <QTabBar>
#include <QTest>

#include "form.h"
#include "layout.h"
#include "layout_checks.h"
#include "test_main.h"

namespace {

using enum platform::Kind;
using platform::window;

// Rows in an order of their own: the second button before the group box, in the box the last
// control before the first; a label naming its edit box, a notebook with a page, a clock.
class Fixture : public platform::Form {
public:
    Fixture() { platform::build(*this, layout()); }
    static platform::Layout<Fixture> layout();

    platform::Button* second = nullptr;
    platform::GroupBox* box = nullptr;
    platform::Label* caption = nullptr;
    platform::Edit* edit = nullptr;
    platform::Button* first = nullptr;
    platform::TabbedNotebook* book = nullptr;
    platform::Button* on_page = nullptr;
    platform::Timer* clock = nullptr;

    QObjectList senders;
    void clicked(QObject* sender) { senders << sender; }
};

using F = Fixture;
constexpr platform::Control<F> fixture_rows[] = {
    {button, &F::second, "second", window, {10, 100, 80, 25}, u"Второй", {.tab = 1, .tip = u"F4", .key = Qt::Key_F4},
     &F::clicked},
    {group_box, &F::box, "box", window, {0, 0, 200, 90}, u"Группа", {.tab = 0}},
    {label, &F::caption, "caption", "box", {8, 20, 60, 13}, u"Имя", {.buddy = "edit"}},
    {edit, &F::edit, "edit", "box", {8, 40, 80, 21}, u"", {.tab = 1, .reader_description = u"Имя героя"}},
    {button, &F::first, "first", "box", {100, 40, 80, 25}, u"Первый", {.font = {"Times New Roman", 13}, .tab = 0},
     &F::clicked},
    {notebook, &F::book, "book", window, {0, 130, 300, 80}, u"", {.tab = 2}},
    {page, {}, "book_page0", "book", {}, u"Страница", {.tip = u"Страница (F2)", .key = Qt::Key_F2}},
    {button, &F::on_page, "on_page", "book_page0", {0, 4, 80, 25}, u"На странице",
     {.colour = platform::colours::red, .tab = 0, .disabled = true}},
    {timer, &F::clock, "clock", window, {}, u"", {}, &F::clicked},
};
static_assert(platform::well_formed<F>(fixture_rows));

platform::Layout<Fixture> Fixture::layout()
{
    return fixture_rows;
}

// Tables that cannot be built.
constexpr platform::Control<F> duplicate_name[] = {
    {button, &F::first, "same", window, {}, u""},
    {button, &F::second, "same", window, {}, u""},
};
constexpr platform::Control<F> parent_named_later[] = {
    {button, &F::first, "first", "box", {}, u""},
    {group_box, &F::box, "box", window, {}, u""},
};
constexpr platform::Control<F> parent_not_a_group[] = {
    {button, &F::second, "second", window, {}, u""},
    {button, &F::first, "first", "second", {}, u""},
};
constexpr platform::Control<F> member_of_another_kind[] = {
    {glyph_button, &F::first, "first", window, {}, u""},
};
constexpr platform::Control<F> page_on_the_window[] = {
    {page, {}, "page", window, {}, u""},
};
constexpr platform::Control<F> button_on_a_notebook[] = {
    {notebook, &F::book, "book", window, {}, u""},
    {button, &F::first, "first", "book", {}, u""},
};
constexpr platform::Control<F> buddy_mistyped[] = {
    {label, &F::caption, "caption", window, {}, u"Имя", {.buddy = "Edit"}},
    {edit, &F::edit, "edit", window, {}, u""},
};
constexpr platform::Control<F> buddy_a_timer[] = {
    {label, &F::caption, "caption", window, {}, u"Часы", {.buddy = "clock"}},
    {timer, &F::clock, "clock", window, {}, u""},
};
constexpr platform::Control<F> buddy_of_a_button[] = {
    {button, &F::first, "first", window, {}, u"", {.buddy = "edit"}},
    {edit, &F::edit, "edit", window, {}, u""},
};

QStringList focus_chain(QWidget* window)
{
    QStringList chain;
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain())
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->isHidden())
            chain << widget->objectName();
    return chain;
}

} // namespace

class LayoutBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < Fixture::layout().size(); ++i)
            QTest::newRow(Fixture::layout()[i].name) << static_cast<int>(i);
    }

    // Each row is built into its member as the row has it, and its label names its edit box.
    void rows()
    {
        QFETCH(int, row);
        Fixture screen;
        layout_checks::check(screen, Fixture::layout()[static_cast<std::size_t>(row)]);
    }

    // An auto-sized label fits the caption it has when it comes into sight, whatever captions it had
    // out of sight (on a screen built hidden, or hidden itself on a shown one), and fits each new
    // caption at once while in sight.
    void labels_fit_their_caption_when_shown()
    {
        QWidget window;
        platform::Label label(&window, "label", 0, 0, 10, 10, QStringLiteral("Имя"));
        label.set_caption(QStringLiteral("Подпись гораздо длиннее прежней"));
        window.show();
        QCOMPARE(label.size(), label.sizeHint());
        QVERIFY(label.width() > 100);
        label.set_caption(QStringLiteral("Ник"));
        QCOMPARE(label.size(), label.sizeHint());
        label.hide();
        label.set_caption(QStringLiteral("Снова длинная подпись"));
        label.show();
        QCOMPARE(label.size(), label.sizeHint());
        QVERIFY(label.width() > 60);
    }

    // Tab goes by the tab order of each parent, a group's controls right after the group and a
    // notebook's tabs before its pages, whatever the order of the rows.
    void tab_order_follows_the_table()
    {
        Fixture screen;
        QCOMPARE(focus_chain(&screen), (QStringList{"first", "edit", "second", "book_tabs", "on_page"}));
    }

    // A click or a tick runs the row's handler with the control as Sender.
    void handlers_are_told_their_control()
    {
        Fixture screen;
        screen.second->click();
        screen.first->click();
        screen.clock->on_timer();
        QCOMPARE(screen.senders, (QObjectList{screen.second, screen.first, screen.clock}));
    }

    // A table with a name twice, a parent after its child or not a group, a member of another kind
    // than its row, a page anywhere but on a notebook, or a buddy that is no control of the table
    // (mistyped, a timer) or not a label's is refused.
    void malformed_tables_are_refused()
    {
        QVERIFY(!platform::well_formed<F>(duplicate_name));
        QVERIFY(!platform::well_formed<F>(parent_named_later));
        QVERIFY(!platform::well_formed<F>(parent_not_a_group));
        QVERIFY(!platform::well_formed<F>(member_of_another_kind));
        QVERIFY(!platform::well_formed<F>(page_on_the_window));
        QVERIFY(!platform::well_formed<F>(button_on_a_notebook));
        QVERIFY(!platform::well_formed<F>(buddy_mistyped));
        QVERIFY(!platform::well_formed<F>(buddy_a_timer));
        QVERIFY(!platform::well_formed<F>(buddy_of_a_button));
    }
};

BRUSVEL_TEST_MAIN(LayoutBuilderTest)
#include "layout_test.moc"
