#include "main_menu.h"

#include "application.h"
#include "credits.h"
#include "main_unit.h"
#include "shell.h"
#include "text.h"

TMainMenuFORM* MainMenuFORM = nullptr;

const char* const site_address = BRUSVEL_SITE_URL;

namespace {

using enum platform::Kind;
using platform::window;
using S = TMainMenuFORM;

constexpr platform::Control<S> layout_rows[] = {
    // kind, member, name, parent, {left, top, width, height}, caption, {settings}, handler
    {picture, &S::Image1, "Image1", window, {0, 0, 496, 410}, u"",
     {.picture = ":/pictures/title.jpg", .fit_picture = true, .decode_ahead = true, .reader_name = u"Брусвель",
      .reader_description = u"Заставка игры: имя Velmora и название БРУСВЕЛЬ на кирпичной стене"}},
    {label, &S::Label1, "Label1", window, {560, 8, 386, 36}, u"БРУСВЕЛЬ",
     {.font = {"Times New Roman", 32, {.bold = true}}, .fixed_size = true}},

    {group_box, &S::GroupBox1, "GroupBox1", window, {504, 56, 233, 97}, u"Информация",
     {.tab = 0, .reader_description = u"Версия, автор, сайт и дата выпуска игры"}},
    {label, &S::Label2, "Label2", "GroupBox1", {15, 16, 58, 13}, u"Версия: 1.0"},
    {label, &S::Label3, "Label3", "GroupBox1", {13, 32, 132, 13}, u"Автор: Брыщев Тимрон"},
    {link, &S::Label6, "Label6", "GroupBox1", {11, 50, 174, 15}, u"Сайт: " BRUSVEL_SITE_URL,
     {.font = {"Times New Roman", 13, {.italic = true, .underline = true}}, .colour = platform::colours::blue, .tab = 0,
      .reader_description = u"Открывает сайт разработчика в браузере"},
     &S::Label6Click},
    {label, &S::Label4, "Label4", "GroupBox1", {9, 72, 120, 13}, u"Дата выпуска: 19.02.07"},

    {group_box, &S::GroupBox2, "GroupBox2", window, {504, 160, 369, 81}, u"Игра",
     {.tab = 1, .reader_description = u"Имя и ник героя и начало игры"}},
    {label, &S::Label7, "Label7", "GroupBox2", {8, 24, 92, 13}, u"Введите свое имя", {.buddy = "Edit1"}},
    {label, &S::Label8, "Label8", "GroupBox2", {152, 24, 90, 13}, u"Введите свой ник", {.buddy = "Edit2"}},
    {edit, &S::Edit1, "Edit1", "GroupBox2", {8, 48, 121, 21}, u"",
     {.tab = 0, .reader_description = u"Имя героя: его видно в игре и в отчете"}},
    {edit, &S::Edit2, "Edit2", "GroupBox2", {152, 48, 121, 21}, u"",
     {.tab = 1, .reader_description = u"Ник героя: его видно в игре и в отчете"}},
    {button, &S::Button1, "Button1", "GroupBox2", {280, 48, 81, 25}, u"НАЧАТЬ ИГРУ!",
     {.tab = 2, .reader_description = u"Начинает игру с этими именем и ником"}, &S::Button1Click},

    {glyph_button, &S::BitBtn2, "BitBtn2", window, {744, 128, 105, 25}, u"Выйти из игры",
     {.tab = 2, .picture = ":/pictures/quit.bmp", .reader_description = u"Закрывает игру"}, &S::BitBtn2Click},
    {label, &S::Label5, "Label5", window, {504, 368, 468, 26}, credits_banner,
     {.fixed_size = true, .word_wrap = true, .footer = true}},
};
static_assert(platform::well_formed<S>(layout_rows));

} // namespace

platform::Layout<TMainMenuFORM> TMainMenuFORM::layout()
{
    return layout_rows;
}

TMainMenuFORM::TMainMenuFORM(QWidget* owner)
    : platform::Form(owner)
{
    set_window(QStringLiteral("Брусвель - Главное меню"), 1002, 409, platform::Border::fixed_single, QPalette::Button,
               platform::sans_serif_font(11));
    platform::build(*this, layout());
    // The name box has the focus when the menu opens, though the site line comes first in the tab order.
    Edit1->setFocus();
    // The first district's map is decoded while the player types a name or a nick, so that the start
    // of the game does not wait for it, and a menu left alone holds no map.
    for (platform::Edit* box : {Edit1, Edit2})
        connect(box, &QLineEdit::textEdited, this, [] {
            if (MAIN_FORM)
                MAIN_FORM->map_location1->decode_ahead();
        });
}

void TMainMenuFORM::Label6Click(QObject*)
{
    platform::shell_open(platform::application()->main_window(), site_address, "", "", platform::sw_show);
}

void TMainMenuFORM::Button1Click(QObject*)
{
    MAIN_FORM->entered_name = platform::to_win1251(Edit1->text());
    MAIN_FORM->entered_nick = platform::to_win1251(Edit2->text());
    hide();
    release_window();  // the menu never comes back: its picture and window buffer go now
    platform::application()->show_modal(MAIN_FORM);
}

void TMainMenuFORM::BitBtn2Click(QObject*)
{
    platform::application()->terminate();
}
