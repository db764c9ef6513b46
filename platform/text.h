// Conversion between the screens' Unicode text and the game's Windows-1251 bytes.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace platform {

// Characters that Windows-1251 cannot hold become '?', one per character.
std::string to_win1251(const QString& text);
QString from_win1251(std::string_view bytes);

// True when every character of the text has a Windows-1251 byte.
bool fits_win1251(const QString& text);
// The text as it will be stored: every character Windows-1251 cannot hold replaced by '?'.
QString win1251_safe(const QString& text);

} // namespace platform
