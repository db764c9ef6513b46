// Compile-time conversion of the game's fixed UTF-8 texts into Windows-1251 bytes.
//
// The game record stores every text as Windows-1251 bytes, while our sources stay
// UTF-8. The fixed texts of the rules (names, titles, place descriptions, report
// lines) are converted here by the compiler; a text with a character outside ASCII
// and the Russian alphabet does not compile. What the player types is converted at
// run time by platform/text.h, which uses the C library's iconv.
#pragma once

#include <cstddef>
#include <string_view>

namespace win1251 {

template <std::size_t N>
struct Utf8Text {
    char bytes[N]{};
    consteval Utf8Text(const char (&utf8)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = utf8[i];
    }
};

template <std::size_t N>
struct Encoded {
    char bytes[N]{};
    std::size_t size = 0;
};

// ASCII stays as it is; А..я are 0xC0..0xFF, Ё is 0xA8 and ё 0xB8.
template <std::size_t N>
consteval Encoded<N> encode(const Utf8Text<N>& text)
{
    Encoded<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        const unsigned char lead = static_cast<unsigned char>(text.bytes[i]);
        unsigned code = 0;
        if (lead < 0x80) {
            code = lead;
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && i + 2 < N + 1) {
            code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text.bytes[i + 1]) & 0x3Fu);
            i += 2;
        } else {
            throw "only ASCII and Russian letters can be written into the game record";
        }
        char byte = 0;
        if (code < 0x80)
            byte = static_cast<char>(code);
        else if (code >= 0x410 && code <= 0x44F)
            byte = static_cast<char>(0xC0 + (code - 0x410));
        else if (code == 0x401)
            byte = static_cast<char>(0xA8);
        else if (code == 0x451)
            byte = static_cast<char>(0xB8);
        else
            throw "only ASCII and Russian letters can be written into the game record";
        out.bytes[out.size++] = byte;
    }
    return out;
}

template <Utf8Text Text>
inline constexpr auto encoded = encode(Text);

} // namespace win1251

// "Барыга"_w is the Windows-1251 form of a UTF-8 literal, made at compile time.
template <win1251::Utf8Text Text>
constexpr std::string_view operator""_w()
{
    return {win1251::encoded<Text>.bytes, win1251::encoded<Text>.size};
}
