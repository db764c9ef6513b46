// Prints where the layout tables put the controls of the four screens, one per line, in the client
// area of their window, so that the real-window players read them from the tables instead of
// keeping copies:
//   control <screen> <name> <left> <top> <width> <height>     screen: menu, game, defeat or results
// A notebook's page stands at its page area. A label is given at its size in the table; on screen
// a label that fits its caption takes its caption's size.
#include <QRect>
#include <cstdio>
#include <string_view>

#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "win.h"

namespace {

template <class Screen>
QRect place_in_window(platform::Layout<Screen> layout, std::size_t index)
{
    const platform::Control<Screen>& row = layout[index];
    QRect parent_area;
    for (std::size_t i = 0; row.parent && i < index; ++i)
        if (std::string_view(layout[i].name) == row.parent)
            parent_area = place_in_window(layout, i);
    if (row.kind == platform::Kind::page)
        return platform::TabbedNotebook::page_area(parent_area.width(), parent_area.height())
            .translated(parent_area.topLeft());
    return QRect(row.place.left, row.place.top, row.place.width, row.place.height).translated(parent_area.topLeft());
}

template <class Screen>
void print(const char* screen, platform::Layout<Screen> layout)
{
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].kind == platform::Kind::timer)
            continue;
        const QRect area = place_in_window(layout, i);
        std::printf("control %s %s %d %d %d %d\n", screen, layout[i].name, area.left(), area.top(), area.width(),
                    area.height());
    }
}

} // namespace

int main()
{
    print("menu", TMainMenuFORM::layout());
    print("game", TMAIN_FORM::layout());
    print("defeat", Tlose_form::layout());
    print("results", TWin_Form::layout());
    return 0;
}
