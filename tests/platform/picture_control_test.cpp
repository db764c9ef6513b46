// A picture control draws its picture pixel for pixel, in whole or in part (as when the hero leaves a
// cell of the map): a picture kept as 256 colours in those colours, a full-colour one as it is.
#include <QTest>

#include "controls.h"
#include "test_main.h"

class PictureControlTest : public QObject {
    Q_OBJECT

private slots:
    void draws_its_picture_pixel_for_pixel_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("flat_colours");
        QTest::newRow("map as 256 colours") << QStringLiteral(":/pictures/district1.jpg") << true;
        QTest::newRow("title in full colour") << QStringLiteral(":/pictures/title.jpg") << false;
    }

    void draws_its_picture_pixel_for_pixel()
    {
        QFETCH(QString, resource);
        QFETCH(bool, flat_colours);
        platform::Picture picture(nullptr, "picture", 0, 0, 10, 10);
        picture.set_picture_source(resource, {.flat_colours = flat_colours}, true);
        const QImage drawing = picture.picture().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), drawing.size());

        QCOMPARE(picture.grab().toImage().convertToFormat(QImage::Format_RGB32), drawing);
        // Parts that begin and end between the bands the picture is drawn in, and two at once.
        const QRect cell(3 * 86 - 80, 2 * 55 - 55 + 7, 86, 55);
        QCOMPARE(picture.grab(cell).toImage().convertToFormat(QImage::Format_RGB32), drawing.copy(cell));
        const QRect edge(drawing.width() - 41, drawing.height() - 23, 41, 23);
        QCOMPARE(picture.grab(edge).toImage().convertToFormat(QImage::Format_RGB32), drawing.copy(edge));

        // In its place in a window, away from the window's corner, as the maps stand.
        QWidget window;
        window.resize(drawing.width() + 20, drawing.height() + 30);
        platform::Picture placed(&window, "placed", 7, 13, 10, 10);
        placed.set_picture_source(resource, {.flat_colours = flat_colours}, true);
        placed.picture();  // decoded as it is shown
        const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(whole.copy(QRect(QPoint(7, 13), drawing.size())), drawing);
    }
};

BRUSVEL_TEST_MAIN(PictureControlTest)
#include "picture_control_test.moc"
