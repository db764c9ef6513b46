// The defeat screen: shown when the hero falls; Escape quits, as a system close of the borderless
// window does (the FormClose of every screen).
#pragma once

#include "controls.h"
#include "form.h"
#include "layout.h"

class Tlose_form : public platform::Form {
public:
    explicit Tlose_form(QWidget* owner);

    // The controls, as the constructor builds them.
    static platform::Layout<Tlose_form> layout();

    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Label* Label5;

    void FormKeyDown(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
};

extern Tlose_form* lose_form;
