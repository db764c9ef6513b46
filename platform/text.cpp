#include "text.h"

#include <array>

namespace platform {
namespace {

// The characters of bytes 0x80..0xBF; 0xC0..0xFF are А..я (U+0410..U+044F) in order.
// Byte 0x98 has no character of its own and stands for U+0098, so every byte reads back as itself.
constexpr std::array<char16_t, 64> upper_half = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',  // 0x80
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',  // 0x88
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',  // 0x90
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',  // 0x98
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',  // 0xA0
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',  // 0xA8
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',  // 0xB0
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',  // 0xB8
};

char16_t character_of(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return upper_half[byte - 0x80];
    return static_cast<char16_t>(0x0410 + (byte - 0xC0));
}

// The byte of one UTF-16 unit, or 0 for none (NUL itself is byte 0 and handled by the caller).
unsigned char byte_of(char16_t character)
{
    if (character < 0x80)
        return static_cast<unsigned char>(character);
    if (character >= 0x0410 && character <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (character - 0x0410));
    for (std::size_t i = 0; i < upper_half.size(); ++i)
        if (upper_half[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

bool encodable(char16_t character)
{
    return character == 0 || byte_of(character) != 0;
}

} // namespace

// Our own table rather than the system's codec: the same bytes everywhere, and no codec
// library to load at start-up.
std::string to_win1251(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.push_back('?');  // one character outside the basic plane, one '?'
            ++i;
        } else if (encodable(unit)) {
            out.push_back(static_cast<char>(unit == 0 ? 0 : byte_of(unit)));
        } else {
            out.push_back('?');
        }
    }
    return out;
}

QString from_win1251(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(character_of(static_cast<unsigned char>(byte)));
    return text;
}

bool fits_win1251(const QString& text)
{
    for (const QChar character : text)
        if (!encodable(character.unicode()))
            return false;
    return true;
}

QString win1251_safe(const QString& text)
{
    if (fits_win1251(text))
        return text;
    return from_win1251(to_win1251(text));
}

} // namespace platform
