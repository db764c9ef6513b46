// The tabbed notebook.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace platform {

// A tabbed notebook: tabs along the top, each page's area 4 px right of and 24 px below its top left corner.
// The tabs are labelled in MS Sans Serif 8 pt in the button-text colour, whatever the pages' font.
// Disabling the notebook disables its pages and everything on them.
class TabbedNotebook : public QWidget {
public:
    TabbedNotebook(QWidget* parent, const char* name, int left, int top, int width, int height);
    // A new page, named by its caption for screen readers.
    QWidget* add_page(const char* name, const QString& caption);
    QWidget* page(int index) const;
    int page_count() const;
    int current_page() const;
    void set_current_page(int index);
    QTabBar* tabs() const { return tabs_; }
    // Shows the page as a click on its tab does and gives the focus to its first button that can
    // take it: what a key of the page does. A focus left on the page that goes away goes nowhere
    // when there is none. A screen reader is told the page's name and number, unless the focus is
    // on the tabs, which it then reads itself.
    void show_page_by_key(int index);

    static constexpr int page_left = 4;
    static constexpr int page_top = 24;
    // Where every page lies in a notebook of that size.
    static constexpr QRect page_area(int width, int height)
    {
        return {page_left, page_top, width - 2 * page_left, height - page_top - 4};
    }

private:
    QTabBar* tabs_;
    QStackedWidget* pages_;
};

} // namespace platform
