// The screen layout tests' one check: a built control against its row of the screen's layout table.
#pragma once

#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "layout.h"
#include "look.h"

namespace layout_checks {

// The kind of control a widget is, by the platform class it was created as.
inline bool is_kind(QObject* control, platform::Kind kind)
{
    using platform::Kind;
    switch (kind) {
    case Kind::page: return control->isWidgetType() && control->parent() && control->parent()->parent()
            && dynamic_cast<platform::TabbedNotebook*>(control->parent()->parent());
    case Kind::label: return dynamic_cast<platform::Label*>(control);
    case Kind::link: return dynamic_cast<platform::LinkLabel*>(control);
    case Kind::edit: return dynamic_cast<platform::Edit*>(control);
    case Kind::button: return dynamic_cast<platform::Button*>(control) && !dynamic_cast<platform::GlyphButton*>(control);
    case Kind::glyph_button: return dynamic_cast<platform::GlyphButton*>(control);
    case Kind::group_box: return dynamic_cast<platform::GroupBox*>(control);
    case Kind::panel: return dynamic_cast<platform::Panel*>(control);
    case Kind::picture: return dynamic_cast<platform::Picture*>(control);
    case Kind::memo: return dynamic_cast<platform::Memo*>(control);
    case Kind::notebook: return dynamic_cast<platform::TabbedNotebook*>(control);
    case Kind::timer: return dynamic_cast<platform::Timer*>(control);
    }
    return false;
}

inline QString caption_of(QObject* control)
{
    if (auto* memo = dynamic_cast<platform::Memo*>(control))
        return memo->lines().join(QLatin1Char('\n'));
    if (auto* label = dynamic_cast<QLabel*>(control))
        return label->text();
    if (auto* button = dynamic_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* box = dynamic_cast<QGroupBox*>(control))
        return box->title();
    return QString();
}

// The notebook of a page and the page's index in it.
inline std::pair<platform::TabbedNotebook*, int> notebook_of(QWidget* page)
{
    auto* notebook = dynamic_cast<platform::TabbedNotebook*>(page->parentWidget()->parentWidget());
    for (int index = 0; notebook && index < notebook->page_count(); ++index)
        if (notebook->page(index) == page)
            return {notebook, index};
    return {notebook, -1};
}

// Whether a key of the screen presses the control, or shows a page of the notebook that is the control.
inline bool key_bound(QWidget* window, int key, QWidget* control)
{
    const auto* screen = dynamic_cast<platform::Form*>(window);
    return screen && screen->key_control(key) == control;
}

// The control is the one in `member`, of the row's kind, in its parent at its place, with its
// caption, font, colour, state, picture, screen reader's name and description, tooltip and key.
// A label that fits its caption has the size of its caption in our fonts; an empty setting is
// the parent's font and colour, enabled and shown.
inline void check(QWidget* window, const platform::Row& row, QObject* member)
{
    using platform::Kind;
    const platform::Settings& more = row.settings;
    const QList<QObject*> found = window->findChildren<QObject*>(QString::fromLatin1(row.name));
    QCOMPARE(found.size(), 1);
    QObject* control = found.front();
    if (row.kind != Kind::page)
        QCOMPARE(member, control);
    QVERIFY2(is_kind(control, row.kind), "not a control of the row's kind");
    if (row.kind == Kind::timer) {
        QCOMPARE(control->parent(), window);
        return;
    }

    auto* widget = static_cast<QWidget*>(control);
    QWidget* parent = widget->parentWidget();
    if (row.kind == Kind::page) {
        const auto [notebook, index] = notebook_of(widget);
        QVERIFY(notebook && index >= 0);
        QCOMPARE(notebook->objectName(), QString::fromLatin1(row.parent));
        QCOMPARE(notebook->tabs()->tabText(index), row.caption.toString());
        QCOMPARE(notebook->tabs()->tabToolTip(index), more.tip.toString());
        QCOMPARE(widget->accessibleName(), row.caption.toString());
        QCOMPARE(widget->mapTo(notebook, QPoint(0, 0)),
                 QPoint(platform::TabbedNotebook::page_left, platform::TabbedNotebook::page_top));
        if (more.key)
            QVERIFY(key_bound(window, more.key, notebook));
        return;
    }

    QCOMPARE(parent, row.parent ? window->findChild<QWidget*>(QString::fromLatin1(row.parent)) : window);
    QCOMPARE(widget->pos(), QPoint(row.place.left, row.place.top));
    QCOMPARE(caption_of(widget), row.caption.toString());
    const bool fits_caption = (row.kind == Kind::label || row.kind == Kind::link) && !more.fixed_size;
    if (!fits_caption)
        QCOMPARE(widget->size(), QSize(row.place.width, row.place.height));

    if (more.font.family) {
        const QFont font = platform::make_font(QString::fromLatin1(more.font.family), more.font.pixel_height,
                                               more.font.style);
        QCOMPARE(widget->font().family(), font.family());
        QCOMPARE(widget->font().pixelSize(), font.pixelSize());
        QCOMPARE(widget->font().bold(), font.bold());
        QCOMPARE(widget->font().italic(), font.italic());
        QCOMPARE(widget->font().underline(), font.underline());
        QCOMPARE(widget->font().styleStrategy(), font.styleStrategy());  // the screens', not the dialogs'
    } else {
        QCOMPARE(widget->font(), parent->font());
    }
    QCOMPARE(widget->palette().color(QPalette::WindowText),
             more.colour.isValid() ? more.colour : parent->palette().color(QPalette::WindowText));

    QCOMPARE(widget->isEnabled(), !more.disabled);
    QCOMPARE(widget->isHidden(), more.hidden);
    if (auto* label = dynamic_cast<QLabel*>(widget))
        QCOMPARE(label->wordWrap(), more.word_wrap);
    if (!more.reader_name.isEmpty())
        QCOMPARE(widget->accessibleName(), more.reader_name.toString());
    QCOMPARE(widget->accessibleDescription(), more.reader_description.toString());
    if (auto* label = dynamic_cast<platform::Label*>(widget); label && !more.heading.isEmpty())
        QCOMPARE(label->spoken_name(), more.heading.toString() + QLatin1Char(' ') + label->text());
    if (more.buddy) {
        auto* label = static_cast<QLabel*>(widget);
        QCOMPARE(label->buddy(), window->findChild<QWidget*>(QString::fromLatin1(more.buddy)));
        QCOMPARE(label->buddy()->accessibleName(), label->text());
    }
    QCOMPARE(widget->toolTip(), more.tip.toString());
    if (more.key)
        QVERIFY(key_bound(window, more.key, widget));

    if (auto* button = dynamic_cast<platform::GlyphButton*>(widget))
        QVERIFY(!button->icon().isNull());
    if (auto* picture = dynamic_cast<platform::Picture*>(widget); picture && more.picture) {
        QVERIFY(!picture->picture().isNull());
        if (more.fit_picture)
            QCOMPARE(picture->size(), picture->picture().deviceIndependentSize().toSize());
        if (more.transparent) {
            const QImage image = picture->picture().toImage();
            QCOMPARE(image.pixelColor(0, image.height() - 1).alpha(), 0);
        }
    }

    if (fits_caption) {
        // Fits its caption in our fonts once the player can see it (its window, notebook page and
        // itself shown): a label takes its size as it is shown. Last, since showing a screen runs
        // its own show handler.
        std::vector<std::pair<QWidget*, bool>> hidden;
        for (QWidget* w = widget; w; w = w->parentWidget())
            hidden.emplace_back(w, w->isHidden());
        for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
            it->first->show();
        QCOMPARE(widget->size(), widget->sizeHint());
        for (const auto& [w, was_hidden] : hidden)
            if (w != window)
                w->setHidden(was_hidden);
    }
}

// The same for a row of a screen's own table, whose member holds the control.
template <class Screen>
void check(Screen& screen, const platform::Control<Screen>& row)
{
    QObject* member = nullptr;
    std::visit(
        [&]<class M>(M pointer) {
            if constexpr (!std::is_same_v<M, std::monostate>)
                member = screen.*pointer;
        },
        row.member);
    check(&screen, platform::row_of(row), member);
}

} // namespace layout_checks
