// The game screen: the window in which the whole game is played, and every rule
// that its buttons and its clock carry out on game_world.
#pragma once

#include <QObject>
#include <string>

#include "controls.h"
#include "form.h"
#include "layout.h"
#include "rules.h"
#include "speech.h"
#include "tgame.h"

class TMAIN_FORM : public platform::Form {
public:
    explicit TMAIN_FORM(QWidget* owner);
    ~TMAIN_FORM() override;

    // The controls, as the constructor builds them.
    static platform::Layout<TMAIN_FORM> layout();

    // Map panel: map_location2 at the bottom, map_location1 over it, hero_pic on top.
    platform::Panel* map_place;
    platform::Picture* map_location2;
    platform::Picture* map_location1;
    platform::Picture* hero_pic;

    platform::GroupBox* navigator;
    platform::GlyphButton* move_up;
    platform::GlyphButton* move_down;
    platform::GlyphButton* move_right;
    platform::GlyphButton* move_left;

    platform::GroupBox* infobox;
    platform::Label* Label1;
    platform::Label* Label2;
    platform::Label* Label3;
    platform::Label* Label4;
    platform::Label* Label5;
    platform::Label* Label6;
    platform::Label* Label7;
    platform::Label* Label8;
    platform::Label* Label9;
    platform::Label* Label10;
    platform::Label* Label11;
    platform::Label* name_c;
    platform::Label* nick_c;
    platform::Label* health_c;
    platform::Label* atack_c;
    platform::Label* def_c;
    platform::Label* money_c;
    platform::Label* respect_c;
    platform::Label* status_c;
    platform::Label* xp_c;
    platform::Label* killes;
    platform::Label* status2_c;
    platform::Label* add_at;
    platform::Label* add_de;

    platform::Memo* show_inside;
    platform::Button* att_button;
    platform::Button* auto_but;

    platform::TabbedNotebook* TabbedNotebook1;
    platform::Button* upg_at;
    platform::Button* upg_def;
    platform::Button* upg_lev;
    platform::Label* label_points_skill;
    platform::Label* label_points_level;
    platform::Label* Label12;
    platform::Button* bue_weapon1;
    platform::Button* bue_weapon2;
    platform::Button* bue_weapon3;
    platform::Button* bue_weapon4;
    platform::Label* Label13;
    platform::Label* Label14;
    platform::Label* Label15;
    platform::Label* Label16;
    platform::Label* Label17;
    platform::Button* bue_medecine1;
    platform::Button* bue_medecine2;
    platform::Button* bue_medecine3;
    platform::Label* Label18;
    platform::Label* Label19;
    platform::Label* Label20;

    platform::Label* Label21;
    platform::Label* TIME_MACHINE;
    platform::Timer* Timer1;
    platform::Label* Label22;

    // Windows-1251 bytes. work_line is scratch space for the memo and report lines;
    // the main menu's start button fills entered_name and entered_nick.
    std::string work_line;
    std::string entered_name;
    std::string entered_nick;

    // Refresh operations: each reads game_world and writes only controls.
    void show_stats();
    void place_hero_pic();
    void update_controls();
    void describe_place();  // draws one random number, whatever the cell

    // Puts an enemy into slot `kills` after a move, or not; once the table is full nobody is met.
    void meet_enemy();
    // Shows the defeat screen modally; returns when that showing ends.
    void show_defeat_screen();
    // Appends the results report to the results screen's memo.
    void write_report();

    void FormShow(QObject* Sender);
    void move_upClick(QObject* Sender);
    void move_downClick(QObject* Sender);
    void move_leftClick(QObject* Sender);
    void move_rightClick(QObject* Sender);
    void att_buttonClick(QObject* Sender);
    void auto_butClick(QObject* Sender);
    void upg_atClick(QObject* Sender);
    void upg_defClick(QObject* Sender);
    void upg_levClick(QObject* Sender);
    void bue_weapon1Click(QObject* Sender);
    void bue_weapon2Click(QObject* Sender);
    void bue_weapon3Click(QObject* Sender);
    void bue_weapon4Click(QObject* Sender);
    void bue_medecine1Click(QObject* Sender);
    void bue_medecine2Click(QObject* Sender);
    void bue_medecine3Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);

    // What a screen reader is told besides what it reads of the controls; it only watches.
    GameSpeech reader_speech{*this};

private:
    void walk(rules::Direction direction);  // one step, its refreshes, the encounter and the health cap
    void announce_enemy();     // the two memo lines of the current enemy; enables att_button
    void win_fight();          // the victory steps
    void buy_weapon(int weapon);  // 1..4
    void heal(int medicine);      // 1..3
    void end_game();
};

extern TMAIN_FORM* MAIN_FORM;
// The one game record of the program; it lives as long as the process.
extern Tgame game_world;
