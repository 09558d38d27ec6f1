// Pictures as the toolkit draws them.
#pragma once

#include <QImage>

#include "pictures.h"

namespace common {

// The picture's pixels seen as the toolkit's image, without a copy: it lives no longer than the
// picture (copy() it to keep it).
QImage qt_image(const Picture& picture);
// The picture of a handle as the toolkit's image (a copy); null when the handle is not alive.
QImage image_of_handle(int handle);

}  // namespace common
