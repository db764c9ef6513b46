#include "notebook.h"

#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>

#include "look.h"
#include "place.h"

namespace platform {

TabbedNotebook::TabbedNotebook(QWidget* parent, const char* name, int left, int top, int width, int height)
    : tabs_(new QTabBar(this))
    , pages_(new QStackedWidget(this))
{
    place(this, parent, name, left, top, width, height);
    tabs_->setObjectName(QStringLiteral("%1_tabs").arg(QString::fromLatin1(name)));
    tabs_->setFont(sans_serif_font(11));
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setGeometry(2, 0, width - 4, page_top - 2);
    pages_->setGeometry(page_area(width, height));
    connect(tabs_, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
}

QWidget* TabbedNotebook::add_page(const char* name, const QString& caption)
{
    auto* page = new QWidget(pages_);
    page->setObjectName(QString::fromLatin1(name));
    page->setAccessibleName(caption);
    pages_->addWidget(page);
    tabs_->addTab(caption);
    return page;
}

QWidget* TabbedNotebook::page(int index) const
{
    return pages_->widget(index);
}

int TabbedNotebook::page_count() const
{
    return pages_->count();
}

int TabbedNotebook::current_page() const
{
    return pages_->currentIndex();
}

void TabbedNotebook::set_current_page(int index)
{
    tabs_->setCurrentIndex(index);
}

void TabbedNotebook::set_page_key(int index, const QKeySequence& key)
{
    auto* shortcut = new QShortcut(key, window());
    connect(shortcut, &QShortcut::activated, this, [this, index] {
        if (!isEnabled())
            return;
        set_current_page(index);
        QWidget* shown = page(index);
        for (QWidget* control = shown->nextInFocusChain(); control != shown; control = control->nextInFocusChain()) {
            if (shown->isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled()
                && control->isVisibleTo(shown)) {
                control->setFocus(Qt::ShortcutFocusReason);
                return;
            }
        }
        // Nothing on the page to press: a focus left on the page that went away goes to the tabs.
        QWidget* focus = window()->focusWidget();
        if (focus && !(focus->focusPolicy() & Qt::TabFocus))
            tabs_->setFocus(Qt::ShortcutFocusReason);
    });
}

} // namespace platform
