// The results screen: the report of the finished game, which the player can save.
#pragma once

#include "controls.h"
#include "form.h"
#include "layout.h"

class TWin_Form : public platform::Form {
public:
    explicit TWin_Form(QWidget* owner);

    // The controls, as the constructor builds them.
    static platform::Layout<TWin_Form> layout();

    platform::Label* Label1;
    platform::Label* Label2;
    platform::GlyphButton* BitBtn1;
    platform::GlyphButton* BitBtn2;
    platform::Memo* Memo1;
    platform::Label* Label5;
    platform::SaveDialog SaveDialog1;

    void BitBtn1Click(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
};

extern TWin_Form* Win_Form;
