// Starting without a display. Qt aborts with a long message when no window system can be reached;
// instead the player reads one line and the program ends with code 1. Qt's own messages of a
// start-up that goes well are passed on once the application is up.
#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "application_parts.h"

namespace platform::application_parts {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::mutex held_lock;
std::vector<HeldMessage> held_messages;

QString variable_state(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QString::fromLatin1(name) + (value.isEmpty() ? QStringLiteral(" не задан") : QStringLiteral("=") + value);
}

void hold_start_up_message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        QStringList where = {variable_state("DISPLAY"), variable_state("WAYLAND_DISPLAY")};
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            where << variable_state("QT_QPA_PLATFORM");
        const QString line = QStringLiteral("Брусвель: окно игры не открыть — нет доступного дисплея (%1).\n")
                                 .arg(where.join(QStringLiteral(", ")));
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(held_lock);
    held_messages.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

} // namespace

std::unique_ptr<Application> start_application(int& argc, char** argv)
{
    const QtMessageHandler qt_handler = qInstallMessageHandler(hold_start_up_message);
    auto application = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(qt_handler);
    const std::lock_guard lock(held_lock);
    for (const HeldMessage& message : std::exchange(held_messages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

} // namespace platform::application_parts
