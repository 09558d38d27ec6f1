// Pictures decoded by the toolkit's image readers.
#include "images.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPalette>
#include <cstring>

#include "encoding.h"
#include "layer.h"

namespace common {
namespace {

QString native_path(const std::string& path) {
    QString qt = to_qt(path);
    qt.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return qt;
}

Picture picture_of(const QImage& read) {
    Picture picture;
    if (read.isNull()) return picture;
    const QImage image = read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(std::size_t(image.width()) * std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture.pixels.data() + std::size_t(y) * std::size_t(image.width()),
                    image.constScanLine(y), std::size_t(image.width()) * 4);
    picture.has_alpha = image.hasAlphaChannel();
    return picture;
}

std::uint32_t opaque(const QColor& colour) {
    return 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
}

}  // namespace

Picture decode_picture_file(const std::string& path) {
    // The name's extension first, and only it: left to guess, the reader loads and asks every
    // image plugin there is, even for a bitmap it reads itself, which costs a program's
    // start-up more than reading its pictures does.
    const QString file = native_path(path);
    QImageReader reader(file, QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (!image.isNull()) return picture_of(image);
    // A picture whose name lies about its kind ("photo.jpg" holding a GIF) still loads.
    QImageReader by_content(file);
    by_content.setDecideFormatFromContent(true);
    return picture_of(by_content.read());
}

ThreeDColours system_3d_colours() {
    ensure_layer();
    const QPalette palette;
    return {opaque(palette.color(QPalette::Dark)), opaque(palette.color(QPalette::Button)),
            opaque(palette.color(QPalette::Light))};
}

QImage qt_image(const Picture& picture) {
    if (picture.empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, picture.width * 4, QImage::Format_ARGB32_Premultiplied);
}

QImage image_of_handle(int handle) {
    const Picture* picture = find_picture(handle);
    return picture != nullptr ? qt_image(*picture).copy() : QImage();
}

}  // namespace common
