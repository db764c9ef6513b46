// The main menu: the main window, where the player types a name and a nick and starts the game.
#pragma once

#include "controls.h"
#include "form.h"
#include "layout.h"

// The maker's web page, a build setting (BRUSVEL_SITE_URL), under 80 characters.
extern const char* const site_address;

class TMainMenuFORM : public platform::Form {
public:
    explicit TMainMenuFORM(QWidget* owner);

    // The controls, as the constructor builds them.
    static platform::Layout<TMainMenuFORM> layout();

    platform::Picture* Image1;
    platform::Label* Label1;
    platform::GroupBox* GroupBox1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::LinkLabel* Label6;
    platform::Label* Label4;
    platform::GroupBox* GroupBox2;
    platform::Label* Label7;
    platform::Label* Label8;
    platform::Edit* Edit1;
    platform::Edit* Edit2;
    platform::Button* Button1;
    platform::GlyphButton* BitBtn2;
    platform::Label* Label5;

    void Label6Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
};

extern TMainMenuFORM* MainMenuFORM;
