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
    // the caption is empty), and is told of each new caption as a change of name.
    void set_heading(const QString& heading);
    // The label is the heading of another label, which a screen reader reads with it: alone it is not
    // read at all, so that a reader going over the screen hears the heading once.
    void set_heading_only();
    bool heading_only() const { return heading_only_; }
    // What a screen reader reads: the heading with the caption, else the accessible name, else the
    // caption; nothing for a heading only.
    QString spoken_name() const;
    // A screen reader takes the label for the screen's footnote, which it reads when asked, not
    // as a message of a window that opens.
    void set_footer() { footer_ = true; }
    bool footer() const { return footer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fit_caption();
    QString start_of_caption(int width) const;

    bool auto_size_;
    bool fit_when_shown_ = false;
    QString heading_;
    bool heading_only_ = false;
    bool footer_ = false;
    int max_width_ = 0;  // 0: no limit
};

} // namespace platform
