// A screen's layout as data: one row per control, parents before their children, in the order the
// controls are created, and one builder that creates a screen's controls from its rows.
// The tables are constant data: building a screen looks up no font and decodes no picture that
// the controls themselves would not.
#pragma once

#include <QColor>
#include <QStringView>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "controls.h"
#include "form.h"
#include "look.h"

namespace platform {

enum class Kind { page, label, link, edit, button, glyph_button, group_box, panel, picture, memo, notebook, timer };

// The parent of the controls that sit on the window itself.
inline constexpr const char* window = nullptr;

// Left and top inside the parent, width and height, in pixels. A label that fits its caption is
// created with this size and then takes its caption's.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A font by the family names the layouts use (make_font); without a family the parent's.
struct Font {
    const char* family = nullptr;
    int pixel_height = 0;
    FontStyle style{};
};

// What a row sets besides its place and caption; every field is optional.
struct Settings {
    Font font{};
    QColor colour{};                   // of the text, made readable on what is behind it; invalid: the parent's
    int tab = -1;                      // place in the parent's tab order; -1: Tab passes it by
    bool fixed_size = false;           // a label keeps its place's size instead of fitting its caption
    bool word_wrap = false;
    bool footer = false;               // a label a screen reader takes for the screen's footnote, not one of its messages
    bool hidden = false;
    bool disabled = false;
    const char* picture = nullptr;     // a glyph button's glyph, a picture's drawing (":/pictures/…")
    bool transparent = false;          // the drawing's bottom-left colour is transparent
    bool flat_colours = false;         // the drawing (a JPEG) has flat colours only: kept as 256 of them
    bool fit_picture = false;          // the picture control takes its drawing's size
    bool decode_ahead = false;         // decoding starts, on a thread of its own, as the control is built
    bool vertical_bar = false;         // a memo scrolls up and down with a bar always shown; else no bars
    const char* buddy = nullptr;       // a label's control, which a screen reader names by the label's caption
    QStringView heading{};             // a value label is read as "<heading> <caption>"; its heading's label alone, not at all
    QStringView reader_name{};         // what a screen reader calls the control, when not its caption
    QStringView reader_description{};  // what it tells of the control
    QStringView tip{};                 // tooltip (of a page: of its tab)
    int key = 0;                       // Qt::Key that presses the button, or shows the page
};

template <class Screen>
using Member = std::variant<std::monostate, Label* Screen::*, LinkLabel* Screen::*, Edit* Screen::*, Button* Screen::*,
                            GlyphButton* Screen::*, GroupBox* Screen::*, Panel* Screen::*, Picture* Screen::*,
                            Memo* Screen::*, TabbedNotebook* Screen::*, Timer* Screen::*>;

// A click, a link's activation or a timer's tick, with the control as Sender.
template <class Screen>
using Handler = void (Screen::*)(QObject* Sender);

// One control of a screen. A page of a notebook has no member of its own; its caption labels its tab.
template <class Screen>
struct Control {
    Kind kind;
    Member<Screen> member;  // where the screen keeps it, of the type its kind creates
    const char* name;       // objectName
    const char* parent;     // a control's name, or window
    Place place;
    QStringView caption;    // of a memo: its first line
    Settings settings{};
    Handler<Screen> handler = nullptr;
};

template <class Screen>
using Layout = std::span<const Control<Screen>>;

// What a row is without its screen: what the builder and the layout tests read.
struct Row {
    Kind kind;
    const char* name;
    const char* parent;
    Place place;
    QStringView caption;
    const Settings& settings;
};

template <class Screen>
Row row_of(const Control<Screen>& control)
{
    return {control.kind, control.name, control.parent, control.place, control.caption, control.settings};
}

namespace layout_detail {

// The member's type is the one its kind creates, and a page has no member.
template <class Screen>
constexpr bool member_fits(const Control<Screen>& row)
{
    switch (row.kind) {
    case Kind::page: return std::holds_alternative<std::monostate>(row.member);
    case Kind::label: return std::holds_alternative<Label* Screen::*>(row.member);
    case Kind::link: return std::holds_alternative<LinkLabel* Screen::*>(row.member);
    case Kind::edit: return std::holds_alternative<Edit* Screen::*>(row.member);
    case Kind::button: return std::holds_alternative<Button* Screen::*>(row.member);
    case Kind::glyph_button: return std::holds_alternative<GlyphButton* Screen::*>(row.member);
    case Kind::group_box: return std::holds_alternative<GroupBox* Screen::*>(row.member);
    case Kind::panel: return std::holds_alternative<Panel* Screen::*>(row.member);
    case Kind::picture: return std::holds_alternative<Picture* Screen::*>(row.member);
    case Kind::memo: return std::holds_alternative<Memo* Screen::*>(row.member);
    case Kind::notebook: return std::holds_alternative<TabbedNotebook* Screen::*>(row.member);
    case Kind::timer: return std::holds_alternative<Timer* Screen::*>(row.member);
    }
    return false;
}

// Creates the control of the last row, under the control named as its parent among the earlier ones.
QObject* create(std::span<const Row> rows, std::span<QObject* const> earlier, Form* screen,
                std::function<void(QObject*)> handler);
// Gives labels their buddies and chains the tab order, once every control exists.
void finish(std::span<const Row> rows, std::span<QObject* const> controls);

// Whether the buddy a row names is a control of the table; only a label has one.
template <class Screen>
constexpr bool buddy_fits(Layout<Screen> layout, const Control<Screen>& row)
{
    if (row.settings.buddy == nullptr)
        return true;
    if (row.kind != Kind::label)
        return false;
    for (const Control<Screen>& other : layout)
        if (other.name && std::string_view(other.name) == row.settings.buddy)
            return other.kind != Kind::timer && &other != &row;
    return false;
}

} // namespace layout_detail

// Whether a table can be built: every member of the type its kind creates, every name given once,
// every parent a group box, panel, notebook or page named on an earlier row, only pages on a notebook,
// and every buddy a label's, naming another control of the table.
template <class Screen>
constexpr bool well_formed(Layout<Screen> layout)
{
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Control<Screen>& row = layout[i];
        if (!layout_detail::member_fits(row) || row.name == nullptr || !layout_detail::buddy_fits(layout, row))
            return false;
        bool parent_found = row.parent == nullptr;
        for (std::size_t j = 0; j < i; ++j) {
            const Control<Screen>& earlier = layout[j];
            if (std::string_view(earlier.name) == row.name)
                return false;
            if (row.parent && std::string_view(earlier.name) == row.parent) {
                const bool holds_controls = earlier.kind == Kind::group_box || earlier.kind == Kind::panel
                    || earlier.kind == Kind::page || earlier.kind == Kind::notebook;
                if (!holds_controls || (earlier.kind == Kind::notebook) != (row.kind == Kind::page))
                    return false;
                parent_found = true;
            }
        }
        if (!parent_found || (row.kind == Kind::page && row.parent == nullptr))
            return false;
    }
    return true;
}

// Creates the screen's controls row by row and stores each in its member; connects the handlers,
// binds the keys and chains the tab order: the window's controls by their tab order, the controls
// of a group (or of a notebook's page) right after the group, a notebook's tabs before its pages.
template <class Screen>
void build(Screen& screen, Layout<Screen> layout)
{
    std::vector<Row> rows;
    std::vector<QObject*> controls;
    rows.reserve(layout.size());
    controls.reserve(layout.size());
    for (const Control<Screen>& row : layout) {
        std::function<void(QObject*)> handler;
        if (row.handler)
            handler = [&screen, method = row.handler](QObject* sender) {
                screen.handle(sender, [&] { (screen.*method)(sender); });
            };
        rows.push_back(row_of(row));
        QObject* control = layout_detail::create(rows, controls, &screen, std::move(handler));
        controls.push_back(control);
        std::visit(
            [&screen, control]<class M>(M member) {
                if constexpr (!std::is_same_v<M, std::monostate>)
                    screen.*member = static_cast<std::remove_reference_t<decltype(screen.*member)>>(control);
            },
            row.member);
    }
    layout_detail::finish(rows, controls);
}

} // namespace platform
