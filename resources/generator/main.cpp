// Draws the program's pictures and icon files into a folder:
//
//     resource_generator <output folder>
//
// The build uses the committed output in resources/ and never runs this; rerun
// it (target regenerate_resources) after changing a drawing, and commit the result.

#include "background.h"
#include "emblem.h"
#include "iconfile.h"
#include "pngfile.h"
#include "skill.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>

#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr int BackgroundQuality = 88;
constexpr int SkillQuality = 95;
constexpr int DotsPerMeter96Dpi = 3780; // the JPEG writer rounds this to 96 dpi
constexpr int UpscaleFactor = 8;        // the 256 pixel icon is the 32 pixel one, blown up
constexpr int FirstIconResourceId = 30001;

[[noreturn]] void fail(const QString &message)
{
    QTextStream(stderr) << "resource_generator: " << message << '\n';
    std::exit(1);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(path));
}

void writeJpeg(const QString &path, QImage image, int quality)
{
    image.setDotsPerMeterX(DotsPerMeter96Dpi);
    image.setDotsPerMeterY(DotsPerMeter96Dpi);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
}

QImage upscale(const QImage &image, int factor)
{
    QImage large(image.width() * factor, image.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, image.pixel(x / factor, y / factor));
    }
    return large;
}

// The icon drawn at each size it is offered in.
struct IconDrawings
{
    QImage small = drawIcon(16);
    QImage medium = drawIcon(32);
    QImage large = drawIcon(48);
    QImage huge = upscale(medium, UpscaleFactor);
};

// Windows shows the icon from whichever image fits best, so the file offers
// old 16-colour and 256-colour ones next to true colour.
QList<IconImage> iconImages(const IconDrawings &icon)
{
    return {
        bitmapIcon4(icon.medium),  bitmapIcon4(icon.small),
        bitmapIcon8(icon.large),   bitmapIcon8(icon.medium), bitmapIcon8(icon.small),
        pngIcon(icon.huge),
        bitmapIcon32(icon.large),  bitmapIcon32(icon.medium), bitmapIcon32(icon.small),
    };
}

// The Windows resource script cannot split an .ico into resources with ids
// of our choosing, so it takes the images and the group directory as is.
void writeWindowsResources(const QDir &folder, const QList<IconImage> &images)
{
    writeFile(folder.filePath(QStringLiteral("icon-group.bin")), iconGroup(images, FirstIconResourceId));
    for (int i = 0; i < images.size(); ++i)
        writeFile(folder.filePath(QStringLiteral("icon-image-%1.bin").arg(i + 1)), images[i].data);
}

// Desktop environments on Linux look the icon up by size in the hicolor theme.
void writeHicolorIcons(const QDir &folder, const IconDrawings &icon)
{
    const std::array<std::pair<int, const QImage *>, 4> sizes {
        { { 16, &icon.small }, { 32, &icon.medium }, { 48, &icon.large }, { 256, &icon.huge } }
    };
    for (const auto &[size, image] : sizes)
        writeFile(folder.filePath(QStringLiteral("morvessa-%1.png").arg(size)), encodePng(*image));
}

QDir subfolder(const QDir &parent, const QString &name)
{
    if (!parent.mkpath(name))
        fail(QStringLiteral("cannot create %1").arg(parent.filePath(name)));
    return QDir(parent.filePath(name));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv); // for the image format plugins
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2)
        fail(QStringLiteral("usage: resource_generator <output folder>"));
    const QDir output(arguments.at(1));
    if (!QDir().mkpath(output.path()))
        fail(QStringLiteral("cannot create %1").arg(output.path()));

    writeJpeg(output.filePath(QStringLiteral("background.jpg")), drawBackground(), BackgroundQuality);
    writeJpeg(output.filePath(QStringLiteral("skill.jpg")), drawSkill(), SkillQuality);

    const IconDrawings icon;
    const QList<IconImage> images = iconImages(icon);
    writeFile(output.filePath(QStringLiteral("icon.ico")), iconFile(images));
    writeWindowsResources(subfolder(output, QStringLiteral("windows")), images);
    writeHicolorIcons(subfolder(output, QStringLiteral("icons")), icon);
    return 0;
}
