// A group box painted again in part (as under an arrow that was enabled or disabled, or under a
// caption that was written) shows there what a whole painting shows: frame, caption and background.
#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include "controls.h"
#include "look.h"
#include "test_main.h"

namespace {

QImage painted(QWidget& widget, const QRegion& part)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);  // anything left unpainted shows
    widget.render(&image, part.boundingRect().topLeft(), part);  // the part lands where it lies
    return image;
}

} // namespace

class GroupBoxTest : public QObject {
    Q_OBJECT

private slots:
    void a_part_painted_again_is_as_the_whole_data()
    {
        QTest::addColumn<QRegion>("part");
        // The caption's rows are those of the font's height; the caption starts 8 pixels in.
        const int caption_height = QFontMetrics(platform::sans_serif_font(13)).height();
        QTest::newRow("inside, under the children") << QRegion(20, 20, 40, 30);
        QTest::newRow("top rows of the caption") << QRegion(8, 0, 60, 3);
        QTest::newRow("bottom row of the caption") << QRegion(8, caption_height - 1, 60, 1);
        QTest::newRow("the caption's rows right of it") << QRegion(90, 0, 30, caption_height);
        QTest::newRow("frame corner") << QRegion(100, 60, 20, 20);
        QTest::newRow("two parts, one in the caption")
            << (QRegion(10, 25, 30, 10) + QRegion(30, caption_height / 2, 4, 2));
    }

    void a_part_painted_again_is_as_the_whole()
    {
        QFETCH(QRegion, part);
        platform::GroupBox box(nullptr, "box", 0, 0, 120, 80, QStringLiteral("Управление"));
        box.setFont(platform::sans_serif_font(13));
        const QImage whole = painted(box, box.rect());
        const QImage again = painted(box, part);
        for (const QRect& rect : part)
            QCOMPARE(again.copy(rect), whole.copy(rect));
    }
};

BRUSVEL_TEST_MAIN(GroupBoxTest)
#include "group_box_test.moc"
