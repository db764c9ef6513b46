#include "text.h"

#include <cerrno>
#include <iconv.h>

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

// A UTF-16 character that Windows-1251 cannot hold: '?' for the whole character.
struct QuestionMark {
    std::string stand_in = "?";
    std::size_t operator()(std::string_view rest, std::size_t) const
    {
        const auto unit = [&](std::size_t at) {
            return static_cast<char16_t>(static_cast<unsigned char>(rest[at]) | (static_cast<unsigned char>(rest[at + 1]) << 8));
        };
        if (rest.size() >= 4 && QChar::isHighSurrogate(unit(0)) && QChar::isLowSurrogate(unit(2)))
            return 4;
        return 2;
    }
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

std::string_view utf16_bytes(const QString& text)
{
    return {reinterpret_cast<const char*>(text.utf16()), static_cast<std::size_t>(text.size()) * 2};
}

} // namespace

std::string to_win1251(const QString& text)
{
    return encoder().convert(utf16_bytes(text), 2, QuestionMark{});
}

QString from_win1251(std::string_view bytes)
{
    const std::string utf16 = decoder().convert(bytes, 1, ReplacementCharacter{});
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.data()), static_cast<qsizetype>(utf16.size() / 2));
}

bool fits_win1251(const QString& text)
{
    bool failed = false;
    encoder().convert(utf16_bytes(text), 2, Reject{{}, &failed});
    return !failed;
}

QString win1251_safe(const QString& text)
{
    if (fits_win1251(text))
        return text;
    return from_win1251(to_win1251(text));
}

} // namespace platform
