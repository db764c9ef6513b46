// Where a control goes: its parent, its name (the widget's objectName) and its place inside the
// parent, as the screen layouts give them.
#pragma once

class QWidget;

namespace platform {

// Sets parent, objectName and geometry in one step.
void place(QWidget* control, QWidget* parent, const char* name, int left, int top, int width, int height);

} // namespace platform
