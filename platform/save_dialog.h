// The save-file dialog.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The save-file dialog.
class SaveDialog {
public:
    QString file_name;
    QString filter;
    QString title;

    // Runs the dialog; true when the player chose a file (then in file_name).
    bool execute(QWidget* owner);

    // For tests: answers instead of the dialog (nullopt = cancel); empty restores the dialog.
    using Answer = std::function<std::optional<QString>(const SaveDialog&)>;
    static void set_answer(Answer answer);
};

} // namespace platform
