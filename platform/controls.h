// The controls the screens are built from. Each takes its parent, its name (the
// widget's objectName) and its place inside the parent, as the screen layouts give them.
#pragma once

#include "buttons.h"
#include "labels.h"
#include "notebook.h"
#include "picture_control.h"
#include "place.h"
#include "save_dialog.h"
#include "text_boxes.h"
#include "timer.h"
