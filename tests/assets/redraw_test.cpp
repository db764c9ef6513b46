// tools/draw_pictures against the committed pictures.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "picture_checks.h"

namespace {

// Drawing the pictures again gives the committed files: bitmaps, PNGs and icons byte for
// byte; JPEGs decoded pixel for pixel, since the encoder's byte stream (header fields, Huffman
// tables) belongs to the libjpeg build rather than to our drawing. Every drawn file is
// embedded; a file an artist replaced is simply no longer drawn.
TEST(DrawPictures, RedrawsTheCommittedFiles)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess tool;
    tool.start(QStringLiteral(DRAW_PICTURES_PATH), {out.path()});
    ASSERT_TRUE(tool.waitForFinished(120000)) << "draw_pictures did not finish";
    ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QStringList drawn = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    const QStringList embedded = QDir(QStringLiteral(":/pictures")).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(drawn.isEmpty());
    for (const QString& name : drawn)
        EXPECT_TRUE(embedded.contains(name)) << name.toStdString() << " is drawn but not embedded";

    for (const QString& name : drawn) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QDir(out.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray fresh = file.readAll();
        const QByteArray committed = picture_checks::resource_bytes(name);
        if (!name.endsWith(QLatin1String(".jpg"))) {
            EXPECT_TRUE(fresh == committed) << "bytes differ";
            continue;
        }
        const QImage a = QImage::fromData(fresh).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage::fromData(committed).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_EQ(differing, 0) << "pixels differ";
    }
}

} // namespace
