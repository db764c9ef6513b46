// Pictures: the embedded ones load without image format plugins.
#include <QFile>
#include <QTest>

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
};

BRUSVEL_TEST_MAIN(PicturesTest)
#include "pictures_test.moc"
