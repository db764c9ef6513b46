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
    QPalette tab_colours = tabs_->palette();
    tab_colours.setColor(QPalette::ButtonText, colours::button_text());
    tabs_->setPalette(tab_colours);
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
    const bool focus_on_page = focus && pages_->currentWidget()->isAncestorOf(focus);
    // Nothing on the page to press: a focus on the page that goes away goes to the tabs.
    if (!first && focus_on_page)
        first = tabs_;
    // Told before the focus moves, so that the page comes before the button the reader reads next;
    // the reader reads the tabs itself.
    if (first != tabs_ && focus != tabs_)
        announce(window(), QStringLiteral("%1, вкладка %2 из %3.").arg(tabs_->tabText(index)).arg(index + 1).arg(page_count()));
    // Not passed on to the next control as the page goes away, which the reader would read first.
    if (focus_on_page)
        focus->clearFocus();
    set_current_page(index);
    if (first)
        first->setFocus(Qt::ShortcutFocusReason);
}

} // namespace platform
