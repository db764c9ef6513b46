// Messages for screen readers: a change a sighted player sees, spoken without moving the focus.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Has screen readers speak the message about the window after what they are saying; nothing is
// shown and the focus stays where it is. From Qt 6.8 on it is Qt's announcement, which Orca 48
// speaks as it is. Qt 6.4 has none: there it is a notification in a status bar of the window, both
// hidden, told to have appeared, which Orca 43 speaks by its name alone (Orca 43 drops the name
// changes of labels and of everything but the focus, and speaks no announcement).
void announce(QWidget* window, const QString& message);

// For tests: messages go to this function instead of to screen readers (empty restores them).
void set_announcement_listener(std::function<void(QWidget* window, const QString& message)> listener);

} // namespace platform
