// Pictures are decoded only as PNG or JPEG (found by fuzzing): a damaged file
// in another format SDL_image knows (a GIMP XCF here) made its decoder ask for
// gigabytes. Such a file is refused with one line naming it.

#include "engine/render/Image.h"
#include "tests/engine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace capecrew::test {
namespace {

std::vector<uint8_t> fixtureBytes(const std::string& name) {
    std::ifstream in(std::string(CAPECREW_TEST_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageFormats, OnlyPngAndJpegAreDecoded) {
    const std::vector<uint8_t> xcf = fixtureBytes("fuzz/xcf_claims_gigabytes.xcf");
    ASSERT_FALSE(xcf.empty());
    {
        LogCapture log;
        eng::Image image;
        EXPECT_FALSE(image.initWithImageData(xcf.data(), xcf.size(), "claims.xcf"));
        EXPECT_EQ(log.count("claims.xcf"), 1);
        EXPECT_TRUE(image.isEmpty());
    }
    // A real PNG still decodes.
    const std::vector<uint8_t> png = fixtureBytes("skeleton/test_figure.png");
    eng::Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), png.size(), "test_figure.png"));
    EXPECT_GT(image.getWidth(), 0);
}

} // namespace
} // namespace capecrew::test
