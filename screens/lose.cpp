#include "lose.h"

#include "application.h"
#include "credits.h"
#include "look.h"

Tlose_form* lose_form = nullptr;

namespace {

platform::Label* red_label(QWidget* parent, const char* name, int left, int top, int width, int height,
                           const QString& caption, int pixel_height, platform::FontStyle style, bool auto_size = true)
{
    auto* label = new platform::Label(parent, name, left, top, width, height, QString(), auto_size);
    label->setFont(platform::make_font(QStringLiteral("Times New Roman"), pixel_height, style));
    platform::set_text_colour(label, platform::colours::red);
    label->set_caption(caption);
    return label;
}

} // namespace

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
    // A screen reader says this rather than the title the window shares with the game screen.
    setAccessibleName(QStringLiteral("Вы погибли! Игра окончена"));
    setAccessibleDescription(QStringLiteral("Нажмите ESCAPE для выхода"));
    set_reader_role(QAccessible::Dialog);

    const platform::FontStyle bold_italic{.bold = true, .italic = true};
    Label1 = red_label(this, "Label1", 248, 72, 267, 54, QStringLiteral("Вы погибли!"), 48, bold_italic);
    Label2 = red_label(this, "Label2", 16, 216, 833, 108, QStringLiteral("ИГРА ОКОНЧЕНА"), 96, bold_italic);
    Label3 = red_label(this, "Label3", 160, 408, 519, 43, QStringLiteral("Нажмите ESCAPE для выхода"), 37, bold_italic);
    Label5 = red_label(this, "Label5", 0, 525, 862, 81, credits_banner(), 24, {}, false);
    Label5->setWordWrap(true);

    on_key_down = [this](int key, Qt::KeyboardModifiers shift) { FormKeyDown(this, key, shift); };
    on_close = [this] { FormClose(this); };
}

void Tlose_form::FormKeyDown(QObject*, int Key, Qt::KeyboardModifiers)
{
    if (Key == platform::vk_escape)
        platform::application()->terminate();
}

void Tlose_form::FormClose(QObject*)
{
    platform::application()->terminate();
}
