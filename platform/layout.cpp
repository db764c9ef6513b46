#include "layout.h"

#include <QTabBar>
#include <algorithm>
#include <utility>

#include "pictures.h"

namespace platform::layout_detail {

namespace {

// The index of the row of that name; every table is checked to name its parents and buddies (well_formed).
std::size_t index_of(std::span<const Row> rows, const char* name)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (std::string_view(rows[i].name) == name)
            return i;
    return rows.size();
}

// Sets what every kind of control may carry, in the order the screens always set it.
void set_common(QWidget* control, const Settings& more)
{
    if (more.font.family)
        control->setFont(make_font(QString::fromLatin1(more.font.family), more.font.pixel_height, more.font.style));
    if (more.colour.isValid())
        set_readable_text_colour(control, more.colour);
    if (!more.reader_name.isEmpty())
        control->setAccessibleName(more.reader_name.toString());
    if (!more.reader_description.isEmpty())
        control->setAccessibleDescription(more.reader_description.toString());
    if (more.hidden)
        control->hide();
    if (more.disabled)
        control->setEnabled(false);
}

// A control of the row's class at the row's place under `parent`, with the row's common settings;
// `more_arguments` are what its constructor takes after the place.
template <class Control, class... Arguments>
Control* placed(const Row& row, QWidget* parent, Arguments&&... more_arguments)
{
    const Place& at = row.place;
    auto* control = new Control(parent, row.name, at.left, at.top, at.width, at.height,
                                std::forward<Arguments>(more_arguments)...);
    set_common(control, row.settings);
    return control;
}

// A button (or the link) of the row's class with its caption, common settings, tip, key and handler;
// `more_arguments` are what its constructor takes after the caption. Its key clicks it where the
// focus is, as a click of the mouse would but for the focus, which stays.
template <class Pressed, class... Arguments>
Pressed* pressed(const Row& row, QWidget* parent, Form* screen, const std::function<void(QObject*)>& handler,
                 Arguments&&... more_arguments)
{
    auto* button = placed<Pressed>(row, parent, row.caption.toString(), std::forward<Arguments>(more_arguments)...);
    const Settings& more = row.settings;
    if (!more.tip.isEmpty())
        button->setToolTip(more.tip.toString());
    if (more.key)
        screen->bind_key(more.key, button, [button] { button->click(); });
    if (handler)
        on_click(button, [handler, button] { handler(button); });
    return button;
}

Label* make_label(const Row& row, QWidget* parent)
{
    const Place& at = row.place;
    const Settings& more = row.settings;
    // Created without its caption, which it fits only once it has its font.
    auto* label = new Label(parent, row.name, at.left, at.top, at.width, at.height, QString(), !more.fixed_size);
    set_common(label, more);
    label->set_caption(row.caption.toString());
    label->setWordWrap(more.word_wrap);
    if (more.footer)
        label->set_footer();
    if (!more.heading.isEmpty())
        label->set_heading(more.heading.toString());
    return label;
}

Picture* make_picture(const Row& row, QWidget* parent)
{
    const Place& at = row.place;
    const Settings& more = row.settings;
    auto* picture = new Picture(parent, row.name, at.left, at.top, at.width, at.height);
    if (more.picture) {
        const QString drawing = QString::fromLatin1(more.picture);
        picture->set_picture_source(drawing, {.transparent_corner = more.transparent, .flat_colours = more.flat_colours},
                                    more.fit_picture);
        if (more.decode_ahead)
            picture->decode_ahead();
    }
    set_common(picture, more);
    return picture;
}

QWidget* make_page(const Row& row, QWidget* parent, Form* screen)
{
    auto* notebook = static_cast<TabbedNotebook*>(parent);
    QWidget* page = notebook->add_page(row.name, row.caption.toString());
    const int index = notebook->page_count() - 1;
    if (!row.settings.tip.isEmpty())
        notebook->tabs()->setTabToolTip(index, row.settings.tip.toString());
    if (row.settings.key)
        screen->bind_key(row.settings.key, notebook, [notebook, index] { notebook->show_page_by_key(index); });
    return page;
}

} // namespace

QObject* create(std::span<const Row> rows, std::span<QObject* const> earlier, Form* screen,
                std::function<void(QObject*)> handler)
{
    const Row& row = rows.back();
    QWidget* parent = row.parent ? static_cast<QWidget*>(earlier[index_of(rows, row.parent)]) : screen;
    const Settings& more = row.settings;
    switch (row.kind) {
    case Kind::page:
        return make_page(row, parent, screen);
    case Kind::label:
        return make_label(row, parent);
    case Kind::link:
        return pressed<LinkLabel>(row, parent, screen, handler);
    case Kind::picture:
        return make_picture(row, parent);
    case Kind::edit:
        return placed<Edit>(row, parent);
    case Kind::button:
        return pressed<Button>(row, parent, screen, handler);
    case Kind::glyph_button:
        return pressed<GlyphButton>(row, parent, screen, handler, QString::fromLatin1(more.picture));
    case Kind::group_box:
        return placed<GroupBox>(row, parent, row.caption.toString());
    case Kind::panel:
        return placed<Panel>(row, parent);
    case Kind::memo: {
        auto* memo = placed<Memo>(row, parent);
        memo->setVerticalScrollBarPolicy(more.vertical_bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (!row.caption.isEmpty())
            memo->add_line(row.caption.toString());
        return memo;
    }
    case Kind::notebook:
        return placed<TabbedNotebook>(row, parent);
    case Kind::timer: {
        auto* timer = new Timer(screen, row.name);
        if (handler)
            timer->on_timer = [handler, timer] { handler(timer); };
        return timer;
    }
    }
    return nullptr;
}

namespace {

// What Tab stops at for a row: the control itself, or a notebook's tabs; nothing for the rest.
QWidget* tab_stop(const Row& row, QObject* control)
{
    switch (row.kind) {
    case Kind::notebook:
        return static_cast<TabbedNotebook*>(control)->tabs();
    case Kind::link:
    case Kind::edit:
    case Kind::button:
    case Kind::glyph_button:
    case Kind::memo:
        return row.settings.tab >= 0 ? static_cast<QWidget*>(control) : nullptr;
    default:
        return nullptr;
    }
}

// The tab stops of the parent's children, each followed by those of its own children.
void collect_tab_stops(std::span<const Row> rows, std::span<QObject* const> controls, const char* parent,
                       std::vector<QWidget*>& stops)
{
    std::vector<std::size_t> children;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool child = parent ? rows[i].parent && std::string_view(rows[i].parent) == parent : !rows[i].parent;
        if (child && (rows[i].settings.tab >= 0 || rows[i].kind == Kind::page))
            children.push_back(i);
    }
    // Pages keep their order; everything else goes by its tab order.
    std::stable_sort(children.begin(), children.end(),
                     [&](std::size_t a, std::size_t b) { return rows[a].settings.tab < rows[b].settings.tab; });
    for (std::size_t i : children) {
        if (QWidget* stop = tab_stop(rows[i], controls[i]))
            stops.push_back(stop);
        collect_tab_stops(rows, controls, rows[i].name, stops);
    }
}

// Whether the two rows have the same parent.
bool siblings(const Row& one, const Row& other)
{
    return one.parent == other.parent
        || (one.parent && other.parent && std::string_view(one.parent) == std::string_view(other.parent));
}

} // namespace

void finish(std::span<const Row> rows, std::span<QObject* const> controls)
{
    // A value label's heading is the label beside it with that caption and no heading of its own.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != Kind::label || rows[i].settings.heading.isEmpty())
            continue;
        for (std::size_t j = 0; j < rows.size(); ++j)
            if (rows[j].kind == Kind::label && rows[j].settings.heading.isEmpty() && siblings(rows[i], rows[j])
                && rows[j].caption == rows[i].settings.heading)
                static_cast<Label*>(controls[j])->set_heading_only();
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].settings.buddy)
            continue;
        auto* label = static_cast<Label*>(controls[i]);
        auto* buddy = static_cast<QWidget*>(controls[index_of(rows, rows[i].settings.buddy)]);
        label->setBuddy(buddy);
        if (buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(label->text());
    }

    std::vector<QWidget*> stops;
    collect_tab_stops(rows, controls, nullptr, stops);
    if (stops.empty())
        return;
    // Controls created in their tab order are chained already. Qt's setTabOrder would move them all
    // the same, past the inner parts of others (a tab bar's scroll buttons), and part those from their owner.
    std::vector<QWidget*> chained;
    QWidget* screen = stops.front()->window();
    for (QWidget* control = screen->nextInFocusChain(); control != screen; control = control->nextInFocusChain())
        if (std::find(stops.begin(), stops.end(), control) != stops.end())
            chained.push_back(control);
    if (chained == stops)
        return;
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace platform::layout_detail
