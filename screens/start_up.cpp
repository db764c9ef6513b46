#include "start_up.h"

#include "application.h"
#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "win.h"

void create_screens(platform::Application& application)
{
    application.create_form(MainMenuFORM);
    application.create_form(MAIN_FORM);
    application.create_form(lose_form);
    application.create_form(Win_Form);
}
