// Pictures are decoded only as PNG or JPEG, of at most 8192 pixels a side
// (found by fuzzing): a damaged file in another format SDL_image knows (a
// GIMP XCF here), or a JPEG whose header claims 35327 x 65535 pixels, made
// the decoder ask for gigabytes. Such a file is refused with one line naming it.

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

TEST(ImageFormats, PicturesClaimingMoreThan8192PixelsASideAreRefused) {
    std::vector<uint8_t> jpeg = fixtureBytes("fuzz/jpeg_claims_35327x65535.jpg");
    // The same claim behind a fill byte (FF FF), which the decoder skips.
    std::vector<uint8_t> filled = fixtureBytes("fuzz/jpeg_fill_bytes_claims_20039x35152.jpg");
    std::vector<uint8_t> png = fixtureBytes("skeleton/test_figure.png");
    ASSERT_GT(png.size(), 24u);
    png[16] = 0, png[17] = 1, png[18] = 0x86, png[19] = 0xa0; // width 100000 in the header
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
    };
    for (const Case& c :
         {Case{"claims.jpg", jpeg}, Case{"filled.jpg", filled}, Case{"claims.png", png}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        eng::Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), c.bytes.size(), c.name));
        EXPECT_EQ(log.count(c.name), 1);
        EXPECT_EQ(log.count("more than 8192 a side"), 1);
    }
}

// A 178-byte PNG whose data chunk claims 33353 bytes kept the decoder busy for
// ever (found by fuzzing): a PNG whose chunks overrun the file is refused.
TEST(ImageFormats, APngChunkLongerThanTheFileIsRefused) {
    const std::vector<uint8_t> png = fixtureBytes("fuzz/png_chunk_longer_than_file.png");
    ASSERT_EQ(png.size(), 178u);
    LogCapture log;
    eng::Image image;
    EXPECT_FALSE(image.initWithImageData(png.data(), png.size(), "overrun.png"));
    EXPECT_EQ(log.count("overrun.png"), 1);
}

} // namespace
} // namespace capecrew::test
