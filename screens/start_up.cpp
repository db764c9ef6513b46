/*
 * Creates the program's screens, either all at once or with the hidden ones put off; one shared
 * helper keeps both orders alike.
 */
#include "start_up.h"

#include "application.h"
#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "win.h"

namespace {

void create_hidden_screens(platform::Application& application)
{
    application.create_form(MAIN_FORM);
    application.create_form(lose_form);
    application.create_form(Win_Form);
}

} // namespace

void create_screens(platform::Application& application)
{
    application.create_form(MainMenuFORM);
    create_hidden_screens(application);
}

void start_screens(platform::Application& application)
{
    application.create_form(MainMenuFORM);
    // The callback holds a reference, so the application must outlive it.
    application.after_first_paint([&application] { create_hidden_screens(application); });
}
