#include "win.h"

#include "application.h"
#include "credits.h"

TWin_Form* Win_Form = nullptr;

namespace {

using enum platform::Kind;
using platform::window;
using S = TWin_Form;

constexpr QColor green = platform::colours::green;

constexpr platform::Control<S> layout_rows[] = {
    // kind, member, name, parent, {left, top, width, height}, caption, {settings}, handler
    // The title's green reads 1.39 : 1 on Qt's own highlight, as the screen was drawn, and keeps
    // that wherever it reads as well.
    {label, &S::Label1, "Label1", window, {296, 24, 260, 42}, u"КОНЕЦ ИГРЫ",
     {.font = {"Times New Roman", 37, {.bold = true}}, .colour = green}},
    {label, &S::Label2, "Label2", window, {232, 64, 408, 19}, u"Поздравляю! Вы закончили игру \"Брусвель\"!",
     {.font = {"Times New Roman", 16, {.bold = true, .underline = true}}, .colour = green}},
    {glyph_button, &S::BitBtn1, "BitBtn1", window, {8, 88, 113, 25}, u"Сохранить отчет",
     {.tab = 1, .picture = ":/pictures/save.bmp", .reader_description = u"Сохраняет отчет в текстовый файл"},
     &S::BitBtn1Click},
    {glyph_button, &S::BitBtn2, "BitBtn2", window, {752, 88, 105, 25}, u"Выйти из игры",
     {.tab = 2, .picture = ":/pictures/quit.bmp", .reader_description = u"Закрывает игру"}, &S::BitBtn2Click},
    // Only a vertical bar: long lines wrap on screen and stay one line in the file.
    {memo, &S::Memo1, "Memo1", window, {0, 112, 865, 457}, u"",
     {.tab = 0, .vertical_bar = true, .reader_name = u"Отчет об игре",
      .reader_description = u"Игрок, итоги героя и все встреченные враги; текст можно править"}},
    {label, &S::Label5, "Label5", window, {0, 570, 862, 26}, credits_banner,
     {.fixed_size = true, .word_wrap = true, .footer = true}},
};
static_assert(platform::well_formed<S>(layout_rows));

} // namespace

platform::Layout<TWin_Form> TWin_Form::layout()
{
    return layout_rows;
}

TWin_Form::TWin_Form(QWidget* owner)
    : platform::Form(owner)
{
    set_window(QStringLiteral("КОНЕЦ ИГРЫ"), 862, 596, platform::Border::fixed_single, QPalette::Highlight,
               platform::sans_serif_font(11));
    set_reader_role(QAccessible::Dialog);

    platform::build(*this, layout());
    SaveDialog1.file_name = QStringLiteral("Брусвель.txt");
    SaveDialog1.filter = QStringLiteral("*.txt");
    SaveDialog1.title = QStringLiteral("Сохранить отчет игры");

    Memo1->setFocus();  // the first in the tab order has the focus when the screen opens
}

void TWin_Form::BitBtn1Click(QObject*)
{
    SaveDialog1.file_name = QStringLiteral("Брусвель.txt");
    if (!SaveDialog1.execute(this))
        return;
    Memo1->save_to_file(SaveDialog1.file_name);
}

void TWin_Form::BitBtn2Click(QObject*)
{
    platform::application()->terminate();
}
