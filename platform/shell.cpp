/*
 * Opens an absolute address through the desktop's services and reports the outcome as a number.
 */
#include "shell.h"

#include <QDesktopServices>
#include <QString>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t buffer_size = 80;

// The copy stops one short of the buffer, so the zeroed last byte ends the text; a null text
// leaves an empty string.
void copy_into(char (&buffer)[buffer_size], const char* text)
{
    std::memset(buffer, 0, buffer_size);
    if (text)
        std::strncpy(buffer, text, buffer_size - 1);
}

constexpr int opened = 42;  // any value above 32 means success
constexpr int not_opened = 0;

} // namespace

int shell_open(QWidget*, const char* file, const char* parameters, const char* directory, int)
{
    char file_buffer[buffer_size];
    char parameters_buffer[buffer_size];
    char directory_buffer[buffer_size];
    copy_into(file_buffer, file);
    copy_into(parameters_buffer, parameters);
    copy_into(directory_buffer, directory);

    const QUrl address(QString::fromUtf8(file_buffer), QUrl::StrictMode);
    // An address without a scheme, such as "page.html", is relative and is refused before the
    // desktop is asked.
    if (!address.isValid() || address.isRelative())
        return not_opened;
    return QDesktopServices::openUrl(address) ? opened : not_opened;
}

} // namespace platform
