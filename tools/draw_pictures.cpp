// Draws every picture of the game into the folder named on the command line:
// each picture at its own size and as "@2x" at twice the size. The desktop's icons go below it
// into hicolor/, laid out as the icon theme they are installed into.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "drawings.h"
#include "picture_files.h"

namespace {

// Opening with WriteOnly truncates an existing file, so a repeated run replaces the old pictures.
// The folder must already exist, since QFile creates none. A write that takes fewer bytes than
// given counts as a failure, just like a failed open.
bool write_file(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The format is named explicitly, so the encoder does not depend on the path's suffix. ARGB32
// carries the alpha channel, which keeps an icon's transparent ground.
bool write_png(const QString& path, const QImage& image)
{
    QImageWriter writer(path, "png");
    return writer.write(image.convertToFormat(QImage::Format_ARGB32));
}

// One row of the table in main. `format` alone picks the encoder; `extension` only ends up in the
// file name, so the two have to be kept in agreement by hand.
struct Picture {
    const char* name;
    const char* extension;
    std::function<QImage(int scale)> draw;
    enum Format { jpeg, bmp24, bmp4, png } format;
};

QString file_name(const Picture& picture, int scale)
{
    return QString::fromLatin1(picture.name) + (scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale))
        + QLatin1Char('.') + QString::fromLatin1(picture.extension);
}

} // namespace

int main(int argc, char* argv[])
{
    // Fonts need a GUI application; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable has to be set before it. Qt also
    // removes the options it recognises from argc and argv here, which is why the arguments are
    // counted only afterwards.
    QGuiApplication app(argc, argv);

    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output-dir>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Creates the output folder itself with any missing parents; a folder that already exists
    // counts as success.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "draw_pictures: cannot create %s\n", argv[1]);
        return 1;
    }

    using pictures::Direction;
    // Name and extension together must be unique, or a later row overwrites an earlier one: the
    // two "icon" rows differ only by extension. The lambdas bind a district or direction, so that
    // every drawer takes just the scale.
    const Picture all[] = {
        {"district1", "jpg",
         [](int s) { return pictures::draw_district(world::district1, world::link_in_district1, s); }, Picture::jpeg},
        {"district2", "jpg",
         [](int s) { return pictures::draw_district(world::district2, world::link_in_district2, s); }, Picture::jpeg},
        {"hero", "bmp", pictures::draw_hero, Picture::bmp24},
        {"arrow_up", "bmp", [](int s) { return pictures::draw_arrow_glyph(Direction::up, s); }, Picture::bmp4},
        {"arrow_down", "bmp", [](int s) { return pictures::draw_arrow_glyph(Direction::down, s); }, Picture::bmp4},
        {"arrow_left", "bmp", [](int s) { return pictures::draw_arrow_glyph(Direction::left, s); }, Picture::bmp4},
        {"arrow_right", "bmp", [](int s) { return pictures::draw_arrow_glyph(Direction::right, s); }, Picture::bmp4},
        {"quit", "bmp", pictures::draw_quit_glyph, Picture::bmp4},
        {"save", "bmp", pictures::draw_save_glyph, Picture::bmp4},
        {"title", "jpg", pictures::draw_title, Picture::jpeg},
        {"icon", "png", pictures::draw_icon, Picture::png},
        // The same icon for the game's own window, in the form of the glyphs: its ground olive.
        {"icon", "bmp", [](int s) { return pictures::on_olive(pictures::draw_icon(s)); }, Picture::bmp4},
    };

    // A failure is noted and the work goes on, so one run reports each file that could not be
    // written.
    bool ok = true;
    for (const Picture& picture : all) {
        for (int scale : {1, 2}) {
            const QString path = out.filePath(file_name(picture, scale));
            const QImage image = picture.draw(scale);
            // Starting from false, a format without a case below would be reported as not written.
            bool written = false;
            switch (picture.format) {
            case Picture::jpeg: written = write_file(path, pictures::jpeg_file(image, 92)); break;
            case Picture::bmp24: written = write_file(path, pictures::bmp24(image)); break;
            case Picture::bmp4: written = write_file(path, pictures::bmp4(image)); break;
            case Picture::png: written = write_png(path, image); break;
            }
            if (!written) {
                std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
                ok = false;
            }
        }
    }
    // The application icon also as a 16-colour icon file holding both sizes.
    const QString icon_path = out.filePath(QStringLiteral("icon.ico"));
    // The two images are 32 and 64 pixels square. The second is the 32-pixel layout with each
    // pixel doubled, not the finer layout that draw_desktop_icon(64) gives.
    if (!write_file(icon_path, pictures::ico4({pictures::draw_icon(1), pictures::draw_icon(2)}))) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(icon_path));
        ok = false;
    }
    // Each size needs its row in hints_by_size, otherwise hints_for ends the program through
    // qFatal.
    for (int size : pictures::desktop_icon_sizes) {
        // Both %1 marks take the same number: 48 gives hicolor/48x48/apps.
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        const QString path = out.filePath(folder + QStringLiteral("/org.velmora.brusvel.png"));
        // The folder comes first because the image writer makes none; if that fails, the icon is
        // not drawn at all.
        if (!out.mkpath(folder) || !write_png(path, pictures::draw_desktop_icon(size))) {
            std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    const QString svg_folder = QStringLiteral("hicolor/scalable/apps");
    const QString svg_path = out.filePath(svg_folder + QStringLiteral("/org.velmora.brusvel.svg"));
    if (!out.mkpath(svg_folder) || !write_file(svg_path, pictures::desktop_icon_svg())) {
        std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(svg_path));
        ok = false;
    }
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
