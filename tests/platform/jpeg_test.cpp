// JPEG decoding through libjpeg: whole pictures decode, damaged ones throw instead of crashing,
// and a drawing of flat colours keeps them as 256 colours of its own.
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTest>

#include <algorithm>

#include "application.h"
#include "jpeg.h"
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

class JpegTest : public QObject {
    Q_OBJECT

private slots:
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

        QFile embedded(QStringLiteral(":/pictures/district1.jpg"));
        QVERIFY(embedded.open(QIODevice::ReadOnly));
        const QByteArray map_bytes = embedded.readAll();
        const QImage map = platform::decode_jpeg(map_bytes);
        const QImage map_flat = platform::decode_jpeg(map_bytes, true);
        QCOMPARE(map_flat.format(), QImage::Format_Indexed8);
        double error = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x)
                error += distance(map_flat.pixel(x, y), map.pixel(x, y));
        // On average within a few levels of 255 in its worst channel.
        QVERIFY2(error / (map.width() * map.height()) < 8.0, qPrintable(QString::number(error / (map.width() * map.height()))));
    }
};

BRUSVEL_TEST_MAIN(JpegTest)
#include "jpeg_test.moc"
