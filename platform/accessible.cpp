#include "accessible.h"

#include <QAccessibleWidget>
#include <QMetaObject>
#include <QStackedWidget>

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
        return new QAccessibleWidget(panel, QAccessible::Client);
    // A notebook's stack of pages holds them, unnamed: not a layered pane a reader names on the way into a page.
    if (auto* pages = qobject_cast<QStackedWidget*>(object); pages && dynamic_cast<TabbedNotebook*>(pages->parentWidget()))
        return new QAccessibleWidget(pages, QAccessible::Client);
    return nullptr;
}

// Whether the event comes from a control of a window that is not shown, other than its leaving.
bool from_hidden_window(const QAccessibleEvent* event)
{
    const auto* control = qobject_cast<const QWidget*>(event->object());
    return control && !control->window()->isVisible() && event->type() != QAccessible::ObjectHide;
}

// A screen built hidden tells screen readers nothing until it is shown. A reader that looked at one
// of its controls then (at a change of its name, say) keeps it as not visible, since Qt tells it
// "showing" but not "visible" when the screen is shown: Orca's flat review read nothing of a screen
// while Orca ran before the game started. Qt passes every event to this handler instead of to the
// reader; those it lets through it passes on the way Qt would, with itself out of the way.
void tell_only_what_is_shown(QAccessibleEvent* event)
{
    if (from_hidden_window(event))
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
