// Pictures: the embedded ones load without image format plugins; JPEG decoding through libjpeg:
// whole pictures decode, damaged ones throw instead of crashing.
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QResource>
#include <QTest>

#include <algorithm>

#include <unistd.h>

#include "application.h"
#include "pictures.h"
#include "test_main.h"

namespace {

QByteArray small_jpeg()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.write(image);
    return bytes;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    // The game's own pictures load with Qt's built-in readers and libjpeg alone: no image format
    // plugin is loaded to sniff them. (First: the JPEG writer of the cases below loads a plugin.)
    void pictures_load_without_format_plugins()
    {
        for (const char* resource : {":/pictures/icon.bmp", ":/pictures/quit.bmp", ":/pictures/hero.bmp", ":/pictures/title.jpg"})
            QVERIFY2(!platform::load_picture(QString::fromLatin1(resource), {.transparent_corner = true}).isNull(), resource);
        platform::decode_ahead(QStringLiteral(":/pictures/district1.jpg"), {.flat_colours = true});
        QVERIFY(!platform::load_picture(QStringLiteral(":/pictures/district1.jpg"), {.flat_colours = true}).isNull());
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QByteArrayList plugins;
        for (const QByteArray& line : maps.readAll().split('\n'))
            if (line.contains("/imageformats/"))
                plugins << line;
        QVERIFY2(plugins.isEmpty(), plugins.join('\n').constData());
    }

    // Once decoded, the embedded bytes of the pictures no longer count in the game's memory: no page
    // wholly inside them is mapped (they stay in the kernel's cache of the program file).
    void decoded_pictures_give_their_bytes_back()
    {
        const QResource title(QStringLiteral(":/pictures/title.jpg"));
        const QResource map(QStringLiteral(":/pictures/district1.jpg"));
        QVERIFY(title.isValid() && map.isValid());
        QVERIFY(!platform::load_picture(QStringLiteral(":/pictures/title.jpg")).isNull());
        QVERIFY(!platform::load_picture(QStringLiteral(":/pictures/district1.jpg")).isNull());
        QFile pagemap(QStringLiteral("/proc/self/pagemap"));
        QVERIFY(pagemap.open(QIODevice::ReadOnly));
        const qint64 page = sysconf(_SC_PAGESIZE);
        for (const QResource* embedded : {&title, &map}) {
            const auto begin = reinterpret_cast<quintptr>(embedded->data());
            const quintptr first = (begin + page - 1) / page, last = (begin + embedded->size()) / page;
            QVERIFY(last > first + 4);
            int mapped = 0;
            for (quintptr at = first; at < last; ++at) {
                QVERIFY(pagemap.seek(static_cast<qint64>(at * 8)));
                quint64 entry = 0;
                QCOMPARE(pagemap.read(reinterpret_cast<char*>(&entry), 8), 8);
                mapped += (entry >> 63) & 1;
            }
            QCOMPARE(mapped, 0);
        }
    }

    // A whole JPEG decodes at its size and colour.
    void whole_picture_decodes()
    {
        const QImage image = platform::decode_jpeg(small_jpeg());
        QCOMPARE(image.size(), QSize(24, 16));
        const QColor centre = image.pixelColor(12, 8);
        QVERIFY(qAbs(centre.red() - 200) < 8 && centre.green() < 40 && centre.blue() < 40);
    }

    // A buffer that is no JPEG, or one whose header is cut or spoiled, throws platform::Error.
    void damaged_buffer_throws_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray whole = small_jpeg();
        QByteArray no_width = whole;
        const qsizetype frame = no_width.indexOf("\xFF\xC0");  // start of frame: length, precision, height, width
        no_width[frame + 7] = 0;
        no_width[frame + 8] = 0;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("Результаты игры");
        QTest::newRow("start marker only") << whole.left(2);
        QTest::newRow("header cut short") << whole.left(40);
        QTest::newRow("frame of width 0") << no_width;
    }

    void damaged_buffer_throws()
    {
        QFETCH(QByteArray, data);
        QVERIFY_THROWS_EXCEPTION(platform::Error, platform::decode_jpeg(data));
        QVERIFY_THROWS_EXCEPTION(platform::Error, platform::decode_jpeg(data, true));
    }

    // A drawing of flat colours kept as 256 colours of its own: its areas keep their colours (no
    // dithering speckles them), so does a line two pixels wide, and the whole map stays the picture it was.
    void flat_colours_keep_the_drawing()
    {
        QImage drawing(96, 64, QImage::Format_RGB32);
        drawing.fill(QColor(32, 32, 34));                          // asphalt
        for (int y = 0; y < 32; ++y)
            for (int x = 48; x < 96; ++x)
                drawing.setPixelColor(x, y, QColor(105, 176, 67));  // yard
        for (int y = 48; y < 50; ++y)
            for (int x = 0; x < 96; ++x)
                drawing.setPixelColor(x, y, QColor(240, 200, 40));  // centre line, two pixels high
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(92);
        QVERIFY(writer.write(drawing));

        const QImage full = platform::decode_jpeg(bytes);
        const QImage flat = platform::decode_jpeg(bytes, true);
        QCOMPARE(flat.format(), QImage::Format_Indexed8);
        QVERIFY(flat.colorCount() <= 256);
        QCOMPARE(flat.size(), full.size());
        const auto distance = [](QRgb a, QRgb b) {
            return std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
        };
        // As near to what was drawn as the full decoding is (JPEG itself moves colours a little).
        for (const QPoint at : {QPoint(10, 10), QPoint(70, 10), QPoint(40, 48), QPoint(90, 49), QPoint(20, 60)})
            QVERIFY2(distance(flat.pixel(at), drawing.pixel(at)) <= std::max(8, distance(full.pixel(at), drawing.pixel(at))),
                     qPrintable(QStringLiteral("at %1,%2").arg(at.x()).arg(at.y())));
        // Inside an area, one colour: nothing dithered.
        for (int x = 4; x < 40; ++x)
            QCOMPARE(flat.pixelIndex(x, 16), flat.pixelIndex(4, 16));

        const QImage map = platform::load_picture(QStringLiteral(":/pictures/district1.jpg")).toImage();
        const QImage map_flat = platform::load_picture(QStringLiteral(":/pictures/district1.jpg"), {.flat_colours = true}).toImage();
        QCOMPARE(map_flat.format(), QImage::Format_Indexed8);
        double error = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x)
                error += distance(map_flat.pixel(x, y), map.pixel(x, y));
        // On average within a few levels of 255 in its worst channel (4.7 when this was written).
        QVERIFY2(error / (map.width() * map.height()) < 8.0, qPrintable(QString::number(error / (map.width() * map.height()))));
    }

    // A picture decoded ahead, on a thread of its own, loads as the same pixels as one decoded on
    // the spot, with and without a transparent corner; asked for twice, it is decoded once ahead.
    void decoded_ahead_is_the_same_picture_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<platform::Decoding>("decoding");
        QTest::newRow("title") << QStringLiteral(":/pictures/title.jpg") << platform::Decoding{};
        QTest::newRow("district map") << QStringLiteral(":/pictures/district2.jpg") << platform::Decoding{.flat_colours = true};
        QTest::newRow("hero") << QStringLiteral(":/pictures/hero.bmp") << platform::Decoding{.transparent_corner = true};
    }

    void decoded_ahead_is_the_same_picture()
    {
        QFETCH(QString, resource);
        QFETCH(platform::Decoding, decoding);
        const QImage on_the_spot = platform::load_picture(resource, decoding).toImage();
        platform::decode_ahead(resource, decoding);
        platform::decode_ahead(resource, decoding);
        const QImage ahead = platform::load_picture(resource, decoding).toImage();
        QVERIFY(!ahead.isNull());
        QCOMPARE(ahead.format(), on_the_spot.format());
        QCOMPARE(ahead, on_the_spot);
    }

    // A picture that cannot be read fails when it is loaded, whether or not it was decoded ahead.
    void missing_picture_decoded_ahead_throws_on_loading()
    {
        platform::decode_ahead(QStringLiteral(":/pictures/no-such-picture.jpg"));
        QVERIFY_THROWS_EXCEPTION(platform::Error, platform::load_picture(QStringLiteral(":/pictures/no-such-picture.jpg")));
    }
};

BRUSVEL_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
