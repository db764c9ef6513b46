#include "text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {
namespace {

constexpr const char* codec_name = "windows-1251";

// Encodes one character (a code point, maybe a surrogate pair); false if it has no byte.
bool encode_one(QStringView character, std::string& out)
{
    QStringEncoder encoder(codec_name, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(character);
    if (encoder.hasError() || bytes.size() != 1)
        return false;
    out.push_back(bytes.front());
    return true;
}

template <typename OnCharacter>
void for_each_character(const QString& text, OnCharacter&& on_character)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        on_character(QStringView(text).mid(i, length));
        i += length;
    }
}

} // namespace

std::string to_win1251(const QString& text)
{
    // Fast path: the whole text converts cleanly (the usual case).
    QStringEncoder encoder(codec_name, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));

    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for_each_character(text, [&](QStringView character) {
        if (!encode_one(character, out))
            out.push_back('?');
    });
    return out;
}

QString from_win1251(std::string_view bytes)
{
    // Opening the codec costs far more than decoding a line, and the game screen decodes on every refresh.
    thread_local QStringDecoder decoder(codec_name, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool fits_win1251(const QString& text)
{
    QStringEncoder encoder(codec_name, QStringConverter::Flag::Stateless);
    // encode() is lazy: only converting its result runs the encoder and sets the error.
    const QByteArray bytes = encoder.encode(text);
    return !encoder.hasError();
}

QString win1251_safe(const QString& text)
{
    if (fits_win1251(text))
        return text;
    return from_win1251(to_win1251(text));
}

} // namespace platform
