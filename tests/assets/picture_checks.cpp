#include "picture_checks.h"

#include <QFile>

#include <cstdlib>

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
    if (r < 70 && g < 70 && b < 70 && std::abs(r - g) < 20 && std::abs(g - b) < 20)
        return Look::asphalt;
    if (g > r + 25 && g > b + 25)
        return Look::green;
    if (r > 90 && r > g + 50 && r > b + 50)
        return Look::red_brick;
    return Look::other;
}

quint16 u16(const QByteArray& bytes, int offset)
{
    return static_cast<quint16>(static_cast<quint8>(bytes.at(offset)) | static_cast<quint8>(bytes.at(offset + 1)) << 8);
}

quint32 u32(const QByteArray& bytes, int offset)
{
    return u16(bytes, offset) | static_cast<quint32>(u16(bytes, offset + 2)) << 16;
}

} // namespace picture_checks
