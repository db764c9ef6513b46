#include "accessible.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>
#include <vector>

#include "controls.h"
#include "form.h"

namespace platform {

namespace {

// A screen is a window of its own, announced by its title (or by its accessible name).
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
    }

    QAccessible::Role role() const override { return static_cast<const Form*>(widget())->reader_role(); }

    // Named by its title also while it is hidden, as a reader that reads the screens before they
    // show finds them (Qt 6.11 names a window only once it has been shown).
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

// A label is read as Label::spoken_name says, never as the caption of the group box around it,
// which is what Qt falls back to for a label without text.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QAccessible::Role role() const override
    {
        return static_cast<const Label*>(widget())->footer() ? QAccessible::Footer : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const Label*>(widget())->spoken_name();
        return QAccessibleWidget::text(kind);
    }
};

// A picture is an image to a reader, also before its drawing is first decoded.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(Picture* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    {
    }
};

// The link line: a link, named by its caption, that a screen reader can press.
class LinkAccessible : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link)
        : QAccessibleWidget(link, QAccessible::Link)
    {
    }

    // Not the caption of the group box around it, which is what Qt falls back to without a name.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const LinkLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Later, from the event loop, as a button's press is: the reader's call returns at once
        // even when what the link opens takes its time.
        QMetaObject::invokeMethod(static_cast<LinkLabel*>(widget()), &LinkLabel::click, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }
};

// A control that holds others and lists only those shown: a reader that looked at a hidden one
// would keep it as not visible once it is shown (see tell_only_what_is_shown), so it finds them
// only shown. The notebook's pages and the map's district pictures come and go.
class ShownPartsAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(shown_parts().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QWidget*> parts = shown_parts();
        if (index < 0 || index >= static_cast<int>(parts.size()))
            return nullptr;
        return QAccessible::queryAccessibleInterface(parts[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QWidget*> parts = shown_parts();
        const auto found = std::find(parts.begin(), parts.end(), child ? child->object() : nullptr);
        return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
    }

private:
    std::vector<QWidget*> shown_parts() const
    {
        std::vector<QWidget*> parts;
        for (QObject* part : widget()->children())
            if (auto* shown = qobject_cast<QWidget*>(part); shown && !shown->isWindow() && !shown->isHidden())
                parts.push_back(shown);
        return parts;
    }
};

// Whether the widget is a notebook's stack of pages, or one of its pages.
bool notebook_part(const QWidget* widget)
{
    const auto stack = [](const QWidget* part) {
        return part && qobject_cast<const QStackedWidget*>(part) && dynamic_cast<const TabbedNotebook*>(part->parentWidget());
    };
    return stack(widget) || stack(widget->parentWidget());
}

QAccessibleInterface* platform_interface(const QString&, QObject* object)
{
    if (auto* form = dynamic_cast<Form*>(object))
        return new FormAccessible(form);
    if (auto* link = dynamic_cast<LinkLabel*>(object))
        return new LinkAccessible(link);
    if (auto* label = dynamic_cast<Label*>(object))
        return new LabelAccessible(label);
    if (auto* picture = dynamic_cast<Picture*>(object))
        return new PictureAccessible(picture);
    // A panel is the pane that holds its controls, not a border that Qt reads every frame as.
    if (auto* panel = dynamic_cast<Panel*>(object))
        return new ShownPartsAccessible(panel, QAccessible::Client);
    // A notebook's stack of pages holds them, unnamed: not a layered pane a reader names on the way
    // into a page; a page holds its controls.
    if (auto* part = qobject_cast<QWidget*>(object); part && notebook_part(part))
        return new ShownPartsAccessible(part, QAccessible::Client);
    return nullptr;
}

// Whether the event comes from a control that is not shown, other than its coming or going, or a
// notification's message (which is never shown to the eye).
bool from_hidden_control(QAccessibleEvent* event)
{
    const auto* control = qobject_cast<const QWidget*>(event->object());
    if (!control || control->isVisible() || event->type() == QAccessible::ObjectShow
        || event->type() == QAccessible::ObjectHide)
        return false;
    const QAccessibleInterface* view = event->accessibleInterface();
    return !(view && view->role() == QAccessible::Notification && control->window()->isVisible());
}

// Whether the event is the notebook's tabs changing their current tab while the focus is elsewhere:
// a page key tells the page itself, and Orca 48 takes a newly selected tab for the focus (reading
// it over what it was saying). With the focus on the tabs, their Left and Right tell it.
bool tab_chosen_elsewhere(const QAccessibleEvent* event)
{
    const auto* tabs = qobject_cast<const QTabBar*>(event->object());
    const bool selection = event->type() == QAccessible::Selection || event->type() == QAccessible::SelectionAdd
        || event->type() == QAccessible::SelectionRemove;
    return tabs && selection && !tabs->hasFocus();
}

// A control that is not shown tells screen readers nothing. A reader that looked at one then (at a
// change of its name, say) keeps it as not visible, since Qt tells it "showing" but not "visible"
// when it is shown: Orca's flat review read nothing of a screen built hidden while Orca ran before
// the game started, nor of the notebook's pages but the first. Qt passes every event to this
// handler instead of to the reader; those it lets through it passes on the way Qt would, with
// itself out of the way.
void tell_only_what_is_shown(QAccessibleEvent* event)
{
    if (from_hidden_control(event) || tab_chosen_elsewhere(event))
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&tell_only_what_is_shown);
}

} // namespace

void install_accessible_interfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&platform_interface);
        QAccessible::installUpdateHandler(&tell_only_what_is_shown);
        return true;
    }();
    (void)installed;
}

} // namespace platform
