#include "announce.h"

#include <QAccessible>
#include <QWidget>
#include <utility>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleWidget>
#include <array>
#endif

namespace platform {

namespace {

std::function<void(QWidget*, const QString&)> announcement_listener;

// Whether a test takes the message.
bool listened(QWidget* window, const QString& message)
{
    if (!announcement_listener)
        return false;
    announcement_listener(window, message);
    return true;
}

} // namespace

void set_announcement_listener(std::function<void(QWidget* window, const QString& message)> listener)
{
    announcement_listener = std::move(listener);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void announce(QWidget* window, const QString& message)
{
    if (listened(window, message))
        return;
    QAccessibleAnnouncementEvent event(window, message);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// One message: a notification, never shown to the eye.
class ReaderMessage : public QWidget {
public:
    explicit ReaderMessage(QWidget* news)
        : QWidget(news)
    {
        setObjectName(QStringLiteral("reader_message"));
        hide();
    }
};

// A window's hidden status bar of messages. A reader reads a notification's name only when it comes
// to its event, maybe after the next message: the last few keep their own, each message in turn.
class ReaderNews : public QWidget {
public:
    explicit ReaderNews(QWidget* window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("reader_news"));
        setAccessibleName(QStringLiteral("Сообщения игры"));
        hide();
    }

    void tell(const QString& message)
    {
        ReaderMessage*& item = items_[next_];
        next_ = (next_ + 1) % items_.size();
        if (!item)
            item = new ReaderMessage(this);
        item->setAccessibleName(message);
        QAccessibleEvent shown(item, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    std::array<ReaderMessage*, 4> items_{};
    std::size_t next_ = 0;
};

// Orca leaves out the role of a notification that lies in a status bar.
QAccessibleInterface* news_interface(const QString&, QObject* object)
{
    if (auto* news = dynamic_cast<ReaderNews*>(object))
        return new QAccessibleWidget(news, QAccessible::StatusBar);
    if (auto* message = dynamic_cast<ReaderMessage*>(object))
        return new QAccessibleWidget(message, QAccessible::Notification);
    return nullptr;
}

} // namespace

void announce(QWidget* window, const QString& message)
{
    if (listened(window, message))
        return;
    static const bool installed = [] {
        QAccessible::installFactory(&news_interface);
        return true;
    }();
    (void)installed;
    ReaderNews* news = nullptr;
    for (QObject* child : window->children())
        if (!news)
            news = dynamic_cast<ReaderNews*>(child);
    if (!news)
        news = new ReaderNews(window);
    news->tell(message);
}

#endif

} // namespace platform
