// The _w literal that writes the record's fixed texts as Windows-1251 bytes.
#include <gtest/gtest.h>

#include <string_view>

#include "win1251_literal.h"

namespace {

TEST(Win1251Literal, GivesWindows1251Bytes)
{
    // ASCII stays as it is, А..я become 0xC0..0xFF, Ё 0xA8 and ё 0xB8.
    struct Case {
        std::string_view encoded;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"Барыга"_w, "\xC1\xE0\xF0\xFB\xE3\xE0"},
        {"Тимрон"_w, "\xD2\xE8\xEC\xF0\xEE\xED"},
        {"Ёлка ёж"_w, "\xA8\xEB\xEA\xE0 \xB8\xE6"},
        {"Аяz"_w, "\xC0\xFF" "z"},
        {"ByteRat"_w, "ByteRat"},
        {""_w, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.encoded, c.bytes);
}

} // namespace
