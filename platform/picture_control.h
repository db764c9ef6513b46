// The picture control: a drawing embedded in the program, shown at its place.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

#include <future>
#include <thread>

#include "pictures.h"

namespace platform {

// A picture that sizes itself to what it shows.
class Picture : public QLabel {
public:
    Picture(QWidget* parent, const char* name, int left, int top, int width, int height);
    void set_picture(const QPixmap& pixmap, bool auto_size);
    // An embedded picture decoded the first time it is shown (or asked for), so that
    // screens created hidden at start-up decode nothing until they appear.
    void set_picture_source(const QString& resource, Decoding decoding, bool auto_size);
    // Starts decoding the embedded picture ahead of its first showing, on a thread of its own, and
    // takes it from the window's event loop once it is decoded. Once until the picture is taken.
    void decode_ahead();
    QPixmap picture();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void take_decoded_ahead();

    QString source_;
    Decoding decoding_;
    bool auto_size_ = false;
    // The picture decoding ahead, until taken. Its thread comes after it, so that it is joined first
    // when the control goes: a control destroyed while its picture decodes waits for the decoding.
    std::future<QImage> ahead_;
    std::jthread decoder_;
};

} // namespace platform
