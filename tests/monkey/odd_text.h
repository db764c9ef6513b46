// Text that a careless or hostile program may offer on the clipboard: UTF-8 bytes, not always valid.
#pragma once

#include <array>
#include <random>
#include <string>
#include <string_view>

namespace monkey {

inline constexpr std::array<std::string_view, 7> odd_text_kinds{
    "unencodable", "control", "line-breaks", "invalid-utf8", "huge", "html", "mixed"};

// One of odd_text_kinds; "html" is a page of the other kinds' text in markup, for a text/html offer.
// "huge" is about a megabyte, with one line of a fifth of that; the others stay under 8 KiB.
std::string odd_text(std::string_view kind, std::mt19937_64& random);

} // namespace monkey
