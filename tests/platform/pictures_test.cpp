// Pictures: the embedded ones load without image format plugins and give their bytes back once
// decoded.
#include <QFile>
#include <QResource>
#include <QTest>

#include <unistd.h>

#include "application.h"
#include "pictures.h"
#include "test_main.h"

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    // The game's own pictures load with Qt's built-in readers and libjpeg alone: no image format
    // plugin is loaded to sniff them.
    void pictures_load_without_format_plugins()
    {
        for (const char* resource : {":/pictures/icon.bmp", ":/pictures/quit.bmp", ":/pictures/hero.bmp", ":/pictures/title.jpg"})
            QVERIFY2(!platform::load_picture(QString::fromLatin1(resource), {.transparent_corner = true}).isNull(), resource);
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
};

BRUSVEL_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
