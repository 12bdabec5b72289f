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

// A header that declares a huge picture is refused before the decoder allocates for it: the first
// case, found by fuzzing, is a 4-pixel-wide BMP claiming 2^31 - 3 rows.
TEST(PictureDecoder, AHeaderDeclaringAHugePictureIsRefused)
{
    std::string hugeBmp
        = std::string("BM\xaa\0\0\0\0\0\0\0z\0\0\0l\0\0\0\x04\0\0\0\x03\0\0\x80\x01\0 \0\x03\0\0\0", 34);
    hugeBmp += std::string(0xaa - hugeBmp.size(), '\x1e');
    std::string widePng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\0\0\x01\x08\x06\0\0\0", 29);
    widePng += std::string(64, '\0');
    std::string tallJpeg("\xff\xd8\xff\xe0\0\x04\0\0\xff\xc0\0\x0b\x08\xff\xff\0\x10\x01\x01\x11\0", 21);
    tallJpeg += std::string(64, '\0');
    for (const std::string& bytes : { hugeBmp, widePng, tallJpeg }) {
        test::LogCapture capture;
        EXPECT_FALSE(PictureDecoder::Decode(test::AsBytes(bytes), "huge"));
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
    }
}

// A PNG of a hundred bytes that declares 8192 x 8192 pixels, a size the app allows, cannot hold
// them: it is refused at once instead of being decoded into a quarter of a gigabyte. A large picture
// of one colour, which packs as tightly as real files do, still decodes.
TEST(PictureDecoder, APictureDeclaringMorePixelsThanItsBytesCanHoldIsRefused)
{
    std::string tinyPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x20\0\0\0\x20\0\x08\x06\0\0\0", 29);
    tinyPng += std::string(71, '\0');
    {
        test::LogCapture capture;
        EXPECT_FALSE(PictureDecoder::Decode(test::AsBytes(tinyPng), "tiny"));
        EXPECT_EQ(capture.Count(log::ELevel::Warning), 1);
        // Refused from its header, not after the decoder ran out of data.
        EXPECT_TRUE(capture.Contains("more than its 100 bytes can hold"));
    }

    test::TestAssets assets;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, 0xFF336699u);
    const std::filesystem::path file = assets.Root() / "flat.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    const std::string flat = test::ReadFile(file);
    ASSERT_LT(flat.size(), 2048u * 2048u / 100) << "the flat picture packs tightly";
    const auto bitmap = PictureDecoder::Decode(test::AsBytes(flat), "flat");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 2048);
    EXPECT_EQ(bitmap->GetHeight(), 2048);
}

}
}
