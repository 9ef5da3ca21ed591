// Pictures (PNG, JPEG and whatever else the decoder recognises): a decoded
// picture has pixels for its whole size and survives the in-place edits; a
// refused one logs a line naming it.

#include "engine/render/Image.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

CAPECREW_FUZZ_TARGET(image) {
    using namespace capecrew::fuzz;
    setUp();
    resetLog();
    eng::Image image;
    if (!image.initWithImageData(data, size, "fuzz-image")) {
        check(errorLinesNaming("fuzz-image") >= 1, "a refused picture logged no line naming it");
        return 0;
    }
    check(image.getWidth() > 0 && image.getHeight() > 0, "a decoded picture without pixels");
    check(image.getDataLen() == static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4,
          "a picture's pixels do not match its size");
    (void)image.getPixel(image.getWidth() - 1, image.getHeight() - 1);
    image.premultiplyAlpha();
    image.flipVertically();
    image.unpremultiplyAlpha();
    return 0;
}
