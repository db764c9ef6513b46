#include "lose.h"

#include "application.h"
#include "credits.h"

Tlose_form* lose_form = nullptr;

namespace {

using enum platform::Kind;
using platform::window;
using S = Tlose_form;

constexpr platform::FontStyle bold_italic{.bold = true, .italic = true};
constexpr QColor red = platform::colours::red;

constexpr platform::Control<S> layout_rows[] = {
    // kind, member, name, parent, {left, top, width, height}, caption, {settings}, handler
    {label, &S::Label1, "Label1", window, {248, 72, 267, 54}, u"Вы погибли!",
     {.font = {"Times New Roman", 48, bold_italic}, .colour = red}},
    {label, &S::Label2, "Label2", window, {16, 216, 833, 108}, u"ИГРА ОКОНЧЕНА",
     {.font = {"Times New Roman", 96, bold_italic}, .colour = red}},
    {label, &S::Label3, "Label3", window, {160, 408, 519, 43}, u"Нажмите ESCAPE для выхода",
     {.font = {"Times New Roman", 37, bold_italic}, .colour = red}},
    {label, &S::Label5, "Label5", window, {0, 525, 862, 81}, credits_banner,
     {.font = {"Times New Roman", 24}, .colour = red, .fixed_size = true, .word_wrap = true, .footer = true}},
};
static_assert(platform::well_formed<S>(layout_rows));

} // namespace

platform::Layout<Tlose_form> Tlose_form::layout()
{
    return layout_rows;
}

Tlose_form::Tlose_form(QWidget* owner)
    : platform::Form(owner)
{
    // The borderless window shows no caption; a taskbar or window switcher names it as the game's
    // other windows. Its design name stays its name and its X window role.
    setObjectName(QStringLiteral("lose_form"));
    setWindowRole(objectName());
    set_window(QStringLiteral("Брусвель"), 862, 606, platform::Border::none, platform::colours::black,
               platform::sans_serif_font(11));
    // No control takes the focus, so the window itself must, to receive its keys.
    setFocusPolicy(Qt::StrongFocus);
    // A screen reader says this rather than the title the window shares with the game screen, then
    // the labels of more than two words: "Нажмите ESCAPE для выхода", once.
    setAccessibleName(QStringLiteral("Вы погибли! Игра окончена"));
    set_reader_role(QAccessible::Dialog);

    platform::build(*this, layout());

    on_key_down = [this](int key, Qt::KeyboardModifiers shift) { FormKeyDown(this, key, shift); };
}

void Tlose_form::FormKeyDown(QObject*, int Key, Qt::KeyboardModifiers)
{
    if (Key == platform::vk_escape)
        platform::application()->terminate();
}
