#include "accessible.h"

#include <QAccessibleWidget>
#include <QMetaObject>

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
    return nullptr;
}

} // namespace

void install_accessible_interfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(&platform_interface);
        return true;
    }();
    (void)installed;
}

} // namespace platform
