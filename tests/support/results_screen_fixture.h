// The results screen as the tests of its saving drive it: Win_Form built, and the error boxes kept
// in `errors` instead of shown. All undone when the test goes: the save dialog asks the player
// again, the boxes show, and the screen is gone.
#pragma once

#include <QStringList>

#include "application.h"
#include "save_dialog.h"
#include "win.h"

class ResultsScreenFixture {
public:
    ResultsScreenFixture()
    {
        Win_Form = new TWin_Form(nullptr);
        platform::set_error_box([this](const QString& message) { errors << message; });
    }

    ~ResultsScreenFixture()
    {
        platform::SaveDialog::set_answer({});
        platform::set_error_box({});
        delete Win_Form;
        Win_Form = nullptr;
    }

    ResultsScreenFixture(const ResultsScreenFixture&) = delete;
    ResultsScreenFixture& operator=(const ResultsScreenFixture&) = delete;

protected:
    QStringList errors;
};
