// Labels: text captions.
#pragma once

#include <QLabel>
#include <QString>

namespace platform {

// A text label. An auto-sized label takes the size of its text on every new caption; one not on
// screen takes it when it is shown, so that the screens built hidden at start-up open no face
// that only their own labels use.
class Label : public QLabel {
public:
    Label(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption,
          bool auto_size = true);
    void set_caption(const QString& caption);
    QString caption() const { return text(); }
    // An auto-sized label grows no wider than this; a longer caption is shown cut short with an
    // ellipsis, while caption() and text() keep it whole.
    void set_max_width(int width);

    // From now on a screen reader reads the label as "<heading> <caption>" ("<heading> пусто" while
    // the caption is empty). With announce_changes each new caption is reported to screen readers
    // as a change of name; without, only announce() reports one.
    void set_heading(const QString& heading, bool announce_changes = true);
    // What a screen reader reads: the heading with the caption, else the accessible name, else the caption.
    QString spoken_name() const;
    // Tells screen readers that the label's name has changed.
    void announce();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fit_caption();
    QString start_of_caption(int width) const;

    bool auto_size_;
    bool fit_when_shown_ = false;
    QString heading_;
    bool announce_changes_ = false;
    int max_width_ = 0;  // 0: no limit
};

} // namespace platform
