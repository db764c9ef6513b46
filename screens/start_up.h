// The screens of the program, created as start-up creates them; the tests, the soak and the
// benchmarks create them the same way.
#pragma once

namespace platform {
class Application;
}

// Creates the four screens in their fixed order: the main menu, which becomes the main window,
// the game screen, the defeat screen and the results screen. The application owns them.
void create_screens(platform::Application& application);

// The same for the program: the menu at once, the three screens it hides right after the menu is
// first painted (or before the first handler, if one comes sooner), so that the menu comes up at
// the pace of a bare window. An exception while they are built ends the program as one in start-up
// does (Application::after_first_paint).
void start_screens(platform::Application& application);
