#include "win.h"

#include "application.h"
#include "credits.h"
#include "look.h"

TWin_Form* Win_Form = nullptr;

TWin_Form::TWin_Form(QWidget* owner)
    : platform::Form(owner)
{
    using platform::make_font;
    set_window(QStringLiteral("КОНЕЦ ИГРЫ"), 862, 596, platform::Border::fixed_single, platform::colours::highlight(),
               platform::sans_serif_font(11));
    platform::set_text_colour(this, platform::colours::window_text());
    set_reader_role(QAccessible::Dialog);

    Label1 = new platform::Label(this, "Label1", 296, 24, 260, 42, QString());
    Label1->setFont(make_font(QStringLiteral("Times New Roman"), 37, {.bold = true}));
    platform::set_text_colour(Label1, platform::colours::green);
    Label1->set_caption(QStringLiteral("КОНЕЦ ИГРЫ"));

    Label2 = new platform::Label(this, "Label2", 232, 64, 408, 19, QString());
    Label2->setFont(make_font(QStringLiteral("Times New Roman"), 16, {.bold = true, .underline = true}));
    platform::set_text_colour(Label2, platform::colours::green);
    Label2->set_caption(QStringLiteral("Поздравляю! Вы закончили игру \"Брусвель\"!"));

    BitBtn1 = new platform::GlyphButton(this, "BitBtn1", 8, 88, 113, 25, QStringLiteral("Сохранить отчет"),
                                        QStringLiteral(":/pictures/save.bmp"));
    BitBtn1->setAccessibleDescription(QStringLiteral("Сохраняет отчет в текстовый файл"));
    platform::on_click(BitBtn1, [this] { BitBtn1Click(BitBtn1); });
    BitBtn2 = new platform::GlyphButton(this, "BitBtn2", 752, 88, 105, 25, QStringLiteral("Выйти из игры"),
                                        QStringLiteral(":/pictures/quit.bmp"));
    BitBtn2->setAccessibleDescription(QStringLiteral("Закрывает игру"));
    platform::on_click(BitBtn2, [this] { BitBtn2Click(BitBtn2); });

    // Only a vertical bar: long lines wrap on screen and stay one line in the file.
    Memo1 = new platform::Memo(this, "Memo1", 0, 112, 865, 457);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setAccessibleName(QStringLiteral("Отчет об игре"));
    Memo1->setAccessibleDescription(QStringLiteral("Игрок, итоги героя и все встреченные враги; текст можно править"));

    Label5 = new platform::Label(this, "Label5", 0, 570, 862, 26, credits_banner(), false);
    Label5->setWordWrap(true);

    SaveDialog1.file_name = QStringLiteral("Брусвель.txt");
    SaveDialog1.filter = QStringLiteral("*.txt");
    SaveDialog1.title = QStringLiteral("Сохранить отчет игры");

    // Memo, save button, quit button; the memo has the focus when the screen opens.
    setTabOrder(Memo1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    Memo1->setFocus();

    on_close = [this] { FormClose(this); };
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

void TWin_Form::FormClose(QObject*)
{
    platform::application()->terminate();
}
