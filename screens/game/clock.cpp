// The game clock: five minutes counted down one tick at a time, then the end of the game.
#include "application.h"
#include "main_unit.h"
#include "rules.h"
#include "text.h"
#include "win.h"

void TMAIN_FORM::Timer1Timer(QObject*)
{
    const rules::Tick tick = rules::tick(game_world);
    TIME_MACHINE->set_caption(QString::fromLatin1(tick.label));
    if (tick.game_over)
        end_game();  // returns only when the results screen's showing ends
    TIME_MACHINE->set_caption(TIME_MACHINE->caption() + QString::fromLatin1(tick.seconds));
}

void TMAIN_FORM::end_game()
{
    write_report();
    Timer1->set_enabled(false);
    hide();
    platform::application()->show_modal(Win_Form);
}

void TMAIN_FORM::write_report()
{
    const std::vector<std::string> report = rules::report_lines(game_world);
    for (const std::string& line : report)
        Win_Form->Memo1->add_line(platform::from_win1251(line));
    // work_line keeps the last enemy line built: the name line of the last slot listed.
    work_line = report[report.size() - 2];
}
