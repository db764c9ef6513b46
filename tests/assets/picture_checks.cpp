/*
 * Reads embedded pictures, sorts pixel colours into looks and compares two pictures within a
 * tolerance. The comparison maps the changed pixels, checks their total, then floods that map to
 * measure each clump, stopping at the first limit broken. No state is kept between calls.
 */
#include "picture_checks.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace picture_checks {

QByteArray resource_bytes(const QString& file)
{
    QFile f(QStringLiteral(":/pictures/") + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage resource_image(const QString& file)
{
    return QImage(QStringLiteral(":/pictures/") + file);
}

const char* look_name(Look look)
{
    switch (look) {
    case Look::asphalt: return "asphalt";
    case Look::green: return "green";
    case Look::red_brick: return "red brick";
    case Look::other: break;
    }
    return "other";
}

Look look_of(QRgb rgb)
{
    const int r = qRed(rgb), g = qGreen(rgb), b = qBlue(rgb);
    // The looks exclude each other, so the order of the tests does not matter: asphalt needs red
    // and green less than 20 apart, green a lead over 25, brick one over 50.
    if (r < 70 && g < 70 && b < 70 && std::abs(r - g) < 20 && std::abs(g - b) < 20)
        return Look::asphalt;
    if (g > r + 25 && g > b + 25)
        return Look::green;
    if (r > 90 && r > g + 50 && r > b + 50)
        return Look::red_brick;
    return Look::other;
}

std::string stray_pixels(const QImage& committed, const QImage& fresh, const Tolerance& tolerance)
{
    if (committed.size() != fresh.size())
        return "size differs";
    const QImage a = committed.convertToFormat(QImage::Format_ARGB32);
    const QImage b = fresh.convertToFormat(QImage::Format_ARGB32);
    const int w = a.width(), h = a.height();
    auto channel_moved = [&](QRgb p, QRgb q) {
        return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    };
    std::vector<char> changed(static_cast<size_t>(w) * h);
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            count += changed[static_cast<size_t>(y) * w + x] = channel_moved(a.pixel(x, y), b.pixel(x, y)) > tolerance.channel_slack;
    // A 40 x 40 picture at 5 per mille gives 1600 * 5 / 1000 = 8; the division rounds down, so
    // small pictures rely on at_least.
    const int allowed = std::max(tolerance.at_least, w * h * tolerance.per_mille / 1000);
    if (count > allowed)
        return std::to_string(count) + " pixels changed, more than " + std::to_string(allowed);

    // Flood each clump of changed pixels; the stack holds pixels whose neighbours are still to see.
    std::vector<char> seen(changed.size());
    for (int start = 0; start < w * h; ++start) {
        if (!changed[start] || seen[start])
            continue;
        std::vector<int> stack{start};
        seen[start] = 1;
        int clump = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++clump;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % w + dx, y = at / w + dy;
                    if (x < 0 || y < 0 || x >= w || y >= h)
                        continue;
                    const int next = y * w + x;
                    if (changed[next] && !seen[next]) {
                        // Marked when pushed, not when popped, so a pixel with several changed
                        // neighbours is counted once.
                        seen[next] = 1;
                        stack.push_back(next);
                    }
                }
        }
        // The scan goes row by row, so start is the leftmost pixel of the clump's top row.
        if (clump > tolerance.largest_clump)
            return std::to_string(clump) + " changed pixels together at " + std::to_string(start % w) + "," +
                   std::to_string(start / w) + ", more than " + std::to_string(tolerance.largest_clump);
    }
    return {};
}

quint16 u16(const QByteArray& bytes, int offset)
{
    // Cast to quint8 first, since a signed char above 0x7f would spread its sign over the upper
    // bits. Bytes 0x34, 0x12 give 0x1234.
    return static_cast<quint16>(static_cast<quint8>(bytes.at(offset)) | static_cast<quint8>(bytes.at(offset + 1)) << 8);
}

quint32 u32(const QByteArray& bytes, int offset)
{
    // Widened before the shift: in int, a high half of 0x8000 or more would reach the sign bit.
    return u16(bytes, offset) | static_cast<quint32>(u16(bytes, offset + 2)) << 16;
}

} // namespace picture_checks
