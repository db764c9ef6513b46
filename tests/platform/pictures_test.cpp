// Pictures: the embedded ones load without image format plugins; JPEG decoding through libjpeg:
// whole pictures decode, damaged ones throw instead of crashing.
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QResource>
#include <QTest>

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
    // plugin is loaded to sniff them, which cost a start-up a millisecond. (First: the JPEG
    // writer of the cases below loads a plugin.)
    void pictures_load_without_format_plugins()
    {
        for (const char* resource : {":/pictures/icon.bmp", ":/pictures/quit.bmp", ":/pictures/hero.bmp", ":/pictures/title.jpg"})
            QVERIFY2(!platform::load_picture(QString::fromLatin1(resource), true).isNull(), resource);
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
    }

    // A picture decoded ahead, on a thread of its own, loads as the same pixels as one decoded on
    // the spot, with and without a transparent corner; asked for twice, it is decoded once ahead.
    void decoded_ahead_is_the_same_picture_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("transparent_corner");
        QTest::newRow("district map") << QStringLiteral(":/pictures/district2.jpg") << false;
        QTest::newRow("hero") << QStringLiteral(":/pictures/hero.bmp") << true;
    }

    void decoded_ahead_is_the_same_picture()
    {
        QFETCH(QString, resource);
        QFETCH(bool, transparent_corner);
        const QImage on_the_spot = platform::load_picture(resource, transparent_corner).toImage();
        platform::decode_ahead(resource, transparent_corner);
        platform::decode_ahead(resource, transparent_corner);
        const QImage ahead = platform::load_picture(resource, transparent_corner).toImage();
        QVERIFY(!ahead.isNull());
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
