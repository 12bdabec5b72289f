#include "platform/assets/PictureDecoder.h"

#include "tests/platform/assets/TestAssets.h"
#include "tests/platform/log/LogCapture.h"

#include <gtest/gtest.h>

namespace platform::assets {
namespace {

TEST(PictureDecoder, APngDecodesToStraightRgba)
{
    test::TestAssets assets;
    assets.WritePng("strip.png", 5);
    const auto bitmap = PictureDecoder::Decode(test::AsBytes(test::ReadFile(assets.Root() / "strip.png")), "strip");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 5);
    EXPECT_EQ(bitmap->GetHeight(), 1);
    const std::vector<std::uint8_t>& pixels = bitmap->Pixels();
    ASSERT_EQ(pixels.size(), 5u * 4u);
    EXPECT_EQ((std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 4)),
              (std::vector<std::uint8_t> { 0, 10, 20, 255 }));
    EXPECT_EQ((std::vector<std::uint8_t>(pixels.end() - 4, pixels.end())),
              (std::vector<std::uint8_t> { 4, 10, 20, 251 }));
}

TEST(PictureDecoder, UnreadableBytesGiveNoBitmapAndAWarning)
{
    test::TestAssets assets;
    assets.WritePng("strip.png", 64);
    const std::string png = test::ReadFile(assets.Root() / "strip.png");
    const std::string cases[] = { "", "not a picture", png.substr(0, 40) };
    for (const std::string& bytes : cases) {
        test::LogCapture capture;
        EXPECT_FALSE(PictureDecoder::Decode(test::AsBytes(bytes), "broken"));
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
    }
}

}
}
