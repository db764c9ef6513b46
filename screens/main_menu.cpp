#include "main_menu.h"


#include "application.h"
#include "credits.h"
#include "look.h"
#include "main_unit.h"
#include "pictures.h"
#include "shell.h"
#include "text.h"

TMainMenuFORM* MainMenuFORM = nullptr;

const char* const site_address = BRUSVEL_SITE_URL;

namespace {


} // namespace

TMainMenuFORM::TMainMenuFORM(QWidget* owner)
    : platform::Form(owner)
{
    using platform::make_font;
    set_window(QStringLiteral("Брусвель - Главное меню"), 1002, 409, platform::Border::fixed_single,
               platform::colours::button_face(), platform::sans_serif_font(11));
    platform::set_text_colour(this, platform::colours::window_text());

    // The title picture is decoded on a thread of its own while the rest of the menu is built.
    Image1 = new platform::Picture(this, "Image1", 0, 0, 496, 410);
    Image1->set_picture_source(QStringLiteral(":/pictures/title.jpg"), false, true);
    Image1->decode_ahead();
    Image1->setAccessibleName(QStringLiteral("Брусвель"));
    Image1->setAccessibleDescription(QStringLiteral("Заставка игры: имя Velmora и название БРУСВЕЛЬ на кирпичной стене"));

    Label1 = new platform::Label(this, "Label1", 560, 8, 386, 36, QStringLiteral("БРУСВЕЛЬ"), false);
    Label1->setFont(make_font(QStringLiteral("Times New Roman"), 32, {.bold = true}));

    GroupBox1 = new platform::GroupBox(this, "GroupBox1", 504, 56, 233, 97, QStringLiteral("Информация"));
    GroupBox1->setAccessibleDescription(QStringLiteral("Версия, автор, сайт и дата выпуска игры"));
    Label2 = new platform::Label(GroupBox1, "Label2", 15, 16, 58, 13, QStringLiteral("Версия: 1.0"));
    Label3 = new platform::Label(GroupBox1, "Label3", 13, 32, 132, 13, QStringLiteral("Автор: Брыщев Тимрон"));
    Label6 = new platform::LinkLabel(GroupBox1, "Label6", 11, 50, 174, 15, QString());
    Label6->setFont(make_font(QStringLiteral("Times New Roman"), 13, {.italic = true, .underline = true}));
    platform::set_text_colour(Label6, platform::colours::blue);
    Label6->set_caption(QStringLiteral("Сайт: ") + QString::fromUtf8(site_address));
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->setAccessibleDescription(QStringLiteral("Открывает сайт разработчика в браузере"));
    Label6->on_activate = [this] { Label6Click(Label6); };
    Label4 = new platform::Label(GroupBox1, "Label4", 9, 72, 120, 13, QStringLiteral("Дата выпуска: 19.02.07"));

    GroupBox2 = new platform::GroupBox(this, "GroupBox2", 504, 160, 369, 81, QStringLiteral("Игра"));
    GroupBox2->setAccessibleDescription(QStringLiteral("Имя и ник героя и начало игры"));
    Label7 = new platform::Label(GroupBox2, "Label7", 8, 24, 92, 13, QStringLiteral("Введите свое имя"));
    Label8 = new platform::Label(GroupBox2, "Label8", 152, 24, 90, 13, QStringLiteral("Введите свой ник"));
    Edit1 = new platform::Edit(GroupBox2, "Edit1", 8, 48, 121, 21);
    Edit1->setAccessibleName(Label7->text());
    Edit1->setAccessibleDescription(QStringLiteral("Имя героя: его видно в игре и в отчете"));
    Label7->setBuddy(Edit1);
    Edit2 = new platform::Edit(GroupBox2, "Edit2", 152, 48, 121, 21);
    Edit2->setAccessibleName(Label8->text());
    Edit2->setAccessibleDescription(QStringLiteral("Ник героя: его видно в игре и в отчете"));
    Label8->setBuddy(Edit2);
    Button1 = new platform::Button(GroupBox2, "Button1", 280, 48, 81, 25, QStringLiteral("НАЧАТЬ ИГРУ!"));
    Button1->setAccessibleDescription(QStringLiteral("Начинает игру с этими именем и ником"));
    platform::on_click(Button1, [this] { Button1Click(Button1); });

    BitBtn2 = new platform::GlyphButton(this, "BitBtn2", 744, 128, 105, 25, QStringLiteral("Выйти из игры"),
                                        QStringLiteral(":/pictures/quit.bmp"));
    BitBtn2->setAccessibleDescription(QStringLiteral("Закрывает игру"));
    platform::on_click(BitBtn2, [this] { BitBtn2Click(BitBtn2); });

    Label5 = new platform::Label(this, "Label5", 504, 368, 468, 26, credits_banner(), false);
    Label5->setWordWrap(true);

    // Site line (in the first group box), name box, nick box, start button, quit button; the name box
    // has the focus when the menu opens.
    setTabOrder(Label6, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, BitBtn2);
    Edit1->setFocus();

    on_close = [this] { FormClose(this); };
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

void TMainMenuFORM::FormClose(QObject*)
{
    platform::application()->terminate();
}
