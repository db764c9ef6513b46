#include "text.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <iconv.h>
#include <memory>
#include <optional>

#include "application.h"

namespace platform {
namespace {

// One conversion direction of the C library's iconv, opened on first use (so start-up
// loads no codec) and kept for the thread's life, since opening costs far more than a line.
class Converter {
public:
    Converter(const char* to, const char* from)
        : handle_(iconv_open(to, from))
    {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw Error(QStringLiteral("The Windows-1251 codec is missing (%1 to %2)").arg(from, to));
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the input; at a sequence with no counterpart, `on_unmappable` writes a
    // stand-in and returns how many input bytes it stands for.
    template <typename OnUnmappable>
    std::string convert(std::string_view input, std::size_t unit_bytes, OnUnmappable&& on_unmappable)
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string output(input.size() * 4 + 4, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t in_left = input.size();
        char* out = output.data();
        std::size_t out_left = output.size();
        while (in_left > 0) {
            if (iconv(handle_, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG) {
                const std::size_t written = output.size() - out_left;
                output.resize(output.size() * 2);
                out = output.data() + written;
                out_left = output.size() - written;
                continue;
            }
            // EILSEQ or EINVAL: one character here has no counterpart.
            const std::size_t skipped = std::min(in_left, on_unmappable(std::string_view(in, in_left), unit_bytes));
            const std::size_t written = output.size() - out_left;
            std::string stand_in = on_unmappable.stand_in;
            if (out_left < stand_in.size()) {
                output.resize(output.size() * 2);
                out = output.data() + written;
                out_left = output.size() - written;
            }
            for (char byte : stand_in) {
                *out++ = byte;
                --out_left;
            }
            in += skipped;
            in_left -= skipped;
        }
        output.resize(output.size() - out_left);
        return output;
    }

private:
    iconv_t handle_;
};

// The one Windows-1251 byte without a character (0x98) reads as the replacement character.
struct ReplacementCharacter {
    std::string stand_in = "\xFD\xFF";  // U+FFFD in UTF-16LE
    std::size_t operator()(std::string_view, std::size_t) const { return 1; }
};

struct Reject {
    std::string stand_in;
    bool* failed;
    std::size_t operator()(std::string_view rest, std::size_t) const
    {
        *failed = true;
        return rest.size();
    }
};

Converter& encoder()
{
    thread_local Converter converter("WINDOWS-1251", "UTF-16LE");
    return converter;
}

Converter& decoder()
{
    thread_local Converter converter("UTF-16LE", "WINDOWS-1251");
    return converter;
}

// The Windows-1251 byte of each UTF-16 unit, asked of iconv once per unit and remembered: a text
// full of characters Windows-1251 cannot hold (a pasted megabyte of them) would otherwise cost
// iconv a restart at every one of them, and keep the window busy for seconds. The encoding keeps
// no state between characters, so a unit's byte is the same wherever it stands.
class EncodedUnits {
public:
    // The unit's byte, or nothing when Windows-1251 has no such character.
    std::optional<char> byte_of(char16_t unit)
    {
        std::int16_t& known = bytes_[unit];
        if (known == unasked) {
            bool failed = false;
            const std::string_view one(reinterpret_cast<const char*>(&unit), 2);
            const std::string byte = encoder().convert(one, 2, Reject{{}, &failed});
            known = failed || byte.size() != 1 ? unmappable : static_cast<std::int16_t>(1 + static_cast<unsigned char>(byte[0]));
        }
        if (known == unmappable)
            return std::nullopt;
        return static_cast<char>(known - 1);
    }

private:
    // Zero means not asked yet, so that the table can start as fresh zeroed memory: only the pages
    // of the units a text uses (a page for Latin, one for Cyrillic) are ever touched.
    static constexpr std::int16_t unasked = 0, unmappable = -1;
    struct Free {
        void operator()(std::int16_t* table) const { std::free(table); }
    };
    std::unique_ptr<std::int16_t[], Free> bytes_{[] {
        auto* table = static_cast<std::int16_t*>(std::calloc(65536, sizeof(std::int16_t)));
        if (!table)
            throw std::bad_alloc();
        return table;
    }()};
};

EncodedUnits& encoded_units()
{
    thread_local EncodedUnits units;
    return units;
}

// Walks the text's characters in Windows-1251: `on_byte` for each that fits, `on_unmappable` for
// each that does not (a surrogate pair counts as one character); stops when either returns false.
template <typename OnByte, typename OnUnmappable>
void encode_each(const QString& text, OnByte&& on_byte, OnUnmappable&& on_unmappable)
{
    EncodedUnits& units = encoded_units();
    const char16_t* at = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = at + text.size();
    while (at < end) {
        if (QChar::isHighSurrogate(*at) && at + 1 < end && QChar::isLowSurrogate(at[1])) {
            at += 2;
            if (!on_unmappable())
                return;
            continue;
        }
        const std::optional<char> byte = units.byte_of(*at++);
        if (!(byte ? on_byte(*byte) : on_unmappable()))
            return;
    }
}

} // namespace

std::string to_win1251(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    encode_each(
        text, [&](char byte) { bytes += byte; return true; }, [&] { bytes += '?'; return true; });
    return bytes;
}

QString from_win1251(std::string_view bytes)
{
    const std::string utf16 = decoder().convert(bytes, 1, ReplacementCharacter{});
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.data()), static_cast<qsizetype>(utf16.size() / 2));
}

bool fits_win1251(const QString& text)
{
    bool fits = true;
    encode_each(text, [](char) { return true; }, [&] { return fits = false; });
    return fits;
}

QString win1251_safe(const QString& text)
{
    if (fits_win1251(text))
        return text;
    return from_win1251(to_win1251(text));
}

} // namespace platform
