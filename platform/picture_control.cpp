#include "picture_control.h"

#include <chrono>
#include <utility>

#include "accessible.h"
#include "place.h"

namespace platform {

Picture::Picture(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    install_accessible_interfaces();
    place(this, parent, name, left, top, width, height);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // No picture in the game is clicked: the pointer's events go to what lies under it. So when a
    // picture under the pointer is hidden or shown (a district's map at a crossing), Qt has no enter
    // and leave events to send about it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Picture::set_picture(const QPixmap& pixmap, bool auto_size)
{
    setPixmap(pixmap);
    if (auto_size)
        resize(pixmap.deviceIndependentSize().toSize());
    // A picture without transparency that fills the control hides what lies under it, so that is
    // not painted first (for a map, a fill of the whole map's area at every crossing).
    const QSize size = pixmap.deviceIndependentSize().toSize();
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !pixmap.isNull() && !pixmap.hasAlphaChannel() && size.width() >= width() && size.height() >= height());
}

void Picture::set_picture_source(const QString& resource, Decoding decoding, bool auto_size)
{
    decoder_ = {};  // a decoding of the picture before is let finish, and dropped
    ahead_ = {};
    source_ = resource;
    decoding_ = decoding;
    auto_size_ = auto_size;
    if (isVisible())
        picture();
}

void Picture::decode_ahead()
{
    if (source_.isEmpty() || ahead_.valid())
        return;
    std::packaged_task<QImage()> decode([drawing = drawing_for_screen(source_), decoding = decoding_] {
        return decode_picture(drawing, decoding);  // a damaged picture throws when it is taken
    });
    ahead_ = decode.get_future();
    decoder_ = std::jthread([this, decode = std::move(decode)]() mutable {
        decode();
        // Taken as soon as it is decoded, while the window waits for the player anyway: its first
        // showing (a click that crosses into the other district) then only paints it. A control
        // destroyed before the call is delivered takes the call with it.
        QMetaObject::invokeMethod(this, [this] { take_decoded_ahead(); }, Qt::QueuedConnection);
    });
}

void Picture::take_decoded_ahead()
{
    // Only a decoding that has ended: the call may come from one that was dropped for another picture.
    if (ahead_.valid() && ahead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        picture();
}

QPixmap Picture::picture()
{
    if (!source_.isEmpty()) {
        const QString resource = std::exchange(source_, QString());
        set_picture(ahead_.valid() ? to_pixmap(ahead_.get()) : load_picture(resource, decoding_), auto_size_);
    }
    return pixmap();
}

void Picture::showEvent(QShowEvent* event)
{
    picture();
    QLabel::showEvent(event);
}

} // namespace platform
