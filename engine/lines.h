// Building the game's Windows-1251 lines piece by piece.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lines {

// Plain decimal, with a minus sign when negative.
inline std::string number(std::int32_t value)
{
    return std::to_string(value);
}

// line = the pieces one after the other.
template <typename... Pieces>
void assemble(std::string& line, const Pieces&... pieces)
{
    line.clear();
    (line.append(std::string_view(pieces)), ...);
}

} // namespace lines
