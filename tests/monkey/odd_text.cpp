/*
 * Builds odd text by joining pieces drawn at random from four tables: characters, controls, line
 * breaks and broken byte sequences. odd_text() picks the recipe: the four plain kinds go to
 * small_text(), "html" and "mixed" join several of its results, and "huge" draws from the four
 * tables together until a mebibyte is reached. The choices come from the caller's generator, whose
 * state moves on with each call.
 */
#include "odd_text.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace monkey {
namespace {

using namespace std::string_view_literals;

// Characters Windows-1251 cannot hold, and a few it can, so that safe and unsafe text meet.
const std::vector<std::string_view> unencodable_pieces{
    "é", "ü", "ß", "Ω", "中文", "日本語", "한국어", "😀", "👍🏽", "🇷🇺", "ә", "ғ", "ң", "ө", "ү", "һ",
    "e\u0301", "\u200d", "\u200b", "\ufeff", "\ufffd", "\uffff", "\U0010ffff", "\ue000", "עברית",
    "العربية", "\u202e", "𝔘𝔫𝔦", "ẞ", "Привет", "ёЁ", "№", "«»", "—", "€", "і", "ї", "word", " "};

// C0 and C1 controls, NUL and DEL, alone and in escape sequences.
const std::vector<std::string_view> control_pieces{
    "\0"sv, "\x01", "\x02", "\x07", "\x08", "\x0b", "\x0c", "\x0e", "\x1a", "\x1b", "\x1b[31m", "\x1b]0;x\x07",
    "\x1f", "\x7f", "\u0080", "\u0085", "\u008d", "\u009b", "\u009f", "text", "текст", " "};

const std::vector<std::string_view> line_break_pieces{
    "\r\n", "\r", "\n", "\n\r", "\r\r\n", "\u2028", "\u2029", "\u0085", "\t", "\f", "\v", "строка", "line", " "};

const std::vector<std::string_view> leading_breaks{"\r\n", "\r", "\n", "\u2028", ""};

// Bytes that are not UTF-8: strays, overlong forms, surrogates, values past U+10FFFF, cut sequences,
// and Windows-1251 itself.
const std::vector<std::string_view> invalid_pieces{
    "\x80", "\xbf", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xed\xbf\xbf", "\xf4\x90\x80\x80", "\xfe", "\xff",
    "\xc3", "\xe2\x82", "\xcf\xf0\xe8\xe2\xe5\xf2", "ok", "да", " "};

// Gives 0 to n - 1; n must not be zero. The bare remainder gives the same number on each standard
// library, which std::uniform_int_distribution does not promise.
std::uint64_t below(std::mt19937_64& random, std::uint64_t n)
{
    return random() % n;
}

std::string_view pick(std::mt19937_64& random, const std::vector<std::string_view>& pieces)
{
    return pieces[below(random, pieces.size())];
}

// Puts nothing between the pieces, so neighbours can fuse: "\r" then "\n" becomes one "\r\n", and
// the cut "\xc3" then "\x80" becomes a valid two-byte character.
std::string pieces_of(std::mt19937_64& random, const std::vector<std::string_view>& pieces, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += pick(random, pieces);
    return text;
}

std::string small_text(std::string_view kind, std::mt19937_64& random)
{
    // 1 to 400 pieces. Drawn before the kind is looked at, so an unknown kind also moves the
    // generator on before it throws.
    const std::size_t count = 1 + below(random, 400);
    if (kind == "unencodable")
        return pieces_of(random, unencodable_pieces, count);
    if (kind == "control")
        return pieces_of(random, control_pieces, count);
    if (kind == "line-breaks") {
        // Breaks at both ends too: a paste that starts or ends a line.
        return std::string(pick(random, leading_breaks)) + pieces_of(random, line_break_pieces, count) + "\r\n";
    }
    if (kind == "invalid-utf8")
        return pieces_of(random, invalid_pieces, count);
    throw std::invalid_argument("no odd text of kind " + std::string(kind));
}

std::string huge_text(std::mt19937_64& random)
{
    constexpr std::size_t size = 1 << 20;
    const std::vector<const std::vector<std::string_view>*> all{&unencodable_pieces, &control_pieces, &line_break_pieces,
                                                                &invalid_pieces};
    std::string text;
    text.reserve(size + 64);
    // Lies in the first half, so the long line fits before the loop ends: at most 524287 + 63 +
    // 209715 bytes, short of 1048576.
    const std::size_t long_line_at = below(random, size / 2);
    while (text.size() < size) {
        // The longest piece has 14 bytes, so the growing text cannot step over a window of 64, and
        // the long line carries it past the window: this runs exactly once.
        if (text.size() >= long_line_at && text.size() < long_line_at + 64) {
            text.append(size / 5, 'W');  // one line of 200 KiB without a break
            continue;
        }
        text += pick(random, *all[below(random, all.size())]);
    }
    return text;
}

} // namespace

std::string odd_text(std::string_view kind, std::mt19937_64& random)
{
    if (kind == "huge")
        return huge_text(random);
    // The invalid bytes are left out here, so the page stays well-formed UTF-8. No piece holds an
    // angle bracket that could break the markup.
    if (kind == "html") {
        return "<html><body><p style=\"color:red\"><b>" + small_text("unencodable", random) + "</b></p><table><tr><td>"
               + small_text("line-breaks", random) + "</td></tr></table><img src=\"missing.png\"><pre>"
               + small_text("control", random) + "</pre></body></html>";
    }
    if (kind == "mixed") {
        std::string text;
        for (std::string_view part : {"unencodable"sv, "control"sv, "line-breaks"sv, "invalid-utf8"sv})
            text += small_text(part, random);
        return text;
    }
    return small_text(kind, random);
}

} // namespace monkey
