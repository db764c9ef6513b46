#include "notebook.h"

#include <QStackedWidget>
#include <QTabBar>

#include "announce.h"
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

void TabbedNotebook::show_page_by_key(int index)
{
    QWidget* shown = page(index);
    QWidget* first = nullptr;
    for (QWidget* control = shown->nextInFocusChain(); control != shown && !first; control = control->nextInFocusChain())
        if (shown->isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled()
            && control->isVisibleTo(shown))
            first = control;
    QWidget* focus = window()->focusWidget();
    // With the focus on the tabs the reader reads the new tab itself; else it is told the page before
    // the button it reads next.
    if (focus != tabs_)
        announce(window(), QStringLiteral("%1, вкладка %2 из %3.").arg(tabs_->tabText(index)).arg(index + 1).arg(page_count()));
    // A focus on the page that goes away goes nowhere, rather than on to the next control, which the
    // reader would read, or to the tabs, which would take the next Left or Right from the hero: the
    // game's keys go on working, and Tab starts again from the first control.
    if (focus && pages_->currentWidget()->isAncestorOf(focus))
        focus->clearFocus();
    set_current_page(index);
    if (first)
        first->setFocus(Qt::ShortcutFocusReason);
}

} // namespace platform
