// Texture export and import, sprite-info arrays, sprite ranges and the texture modifier.
#include <filesystem>
#include <fstream>

#include "engine/render/device_texture.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/sprite_range.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/texture_modifier.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using TextureTest::MakeTga;
using Vyr::SpriteRange;
using Vyr::StrongRef;
using Vyr::Texture;
using Vyr::TextureModifier;
using Vyr::VectorFile;

// Each test gets its own directory, named after the test, so files of tests run side by side do
// not mix.
class TextureExportTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    const char* tmp = std::getenv("VYR_TEST_TMP");
    dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "texture_export" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form reports failure without throwing, so the base TearDown runs even when
    // the directory cannot be removed.
    std::filesystem::remove_all(dir, ec);
    RenderFixture::TearDown();
  }
  // Puts the bytes into the package under the name and loads them as a file. The caller holds a
  // reference and has to release it.
  Texture* Load(const std::string& name, std::vector<uint8_t> bytes) {
    package->files[name] = std::move(bytes);
    return Vyr::TextureManager::Get()->GetTexture(name, true);
  }
  // Reads from the device texture and not from pixels kept in memory, which is what lets a test
  // see whether a change was uploaded.
  static uint32_t PixelOf(Texture* t, int x, int y) {
    Vyr::RgbaImage image(1, 1);
    DX8::CopyImageFromTexture(image, t->GetDeviceTexture(), x, y, 1, 1);
    return image.Pixel(0, 0);
  }
  std::filesystem::path dir;
};

// Red follows x and green follows y in steps of 16, so a flipped image or swapped channels show
// up. (3, 2) gives 0xFF302040. Coordinates above 15 would spill into the next channel.
uint32_t Gradient(int x, int y) {
  return 0xFF000000u | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16) << 8 | 0x40u;
}

TEST_F(TextureExportTest, ExportKindsAndTheirExtensions) {
  StrongRef<Texture> png(new Texture("ui\\frame.png"));
  StrongRef<Texture> bare(new Texture("frame"));
  std::string description, extension;
  EXPECT_EQ(png->GetExportTypeCount(), 3);
  EXPECT_EQ(png->GetImportTypeCount(), 2);
  ASSERT_TRUE(png->GetExportTypeInfo(1, description, extension));
  EXPECT_EQ(description, "Export Texture ExInfo (Sprites)");
  // The sprite table extension is the texture's own plus _ex; a name without an extension counts
  // as .tga.
  EXPECT_EQ(extension, ".png_ex");
  ASSERT_TRUE(bare->GetImportTypeInfo(0, description, extension));
  EXPECT_EQ(extension, ".tga_ex");
  ASSERT_TRUE(png->GetExportTypeInfo(0, description, extension));
  EXPECT_EQ(description, "Save texture image as TGA");
  EXPECT_EQ(extension, ".tga");
  EXPECT_FALSE(png->GetExportTypeInfo(3, description, extension));
  StrongRef<VectorFile> file(new VectorFile());
  EXPECT_FALSE(bare->SaveTexture(Texture::EXPORT_TGA, file.Get()));
  EXPECT_TRUE(log->Contains("Texture::SaveTextureToTGA() -> The texture is not initialized!!!"));
}

TEST_F(TextureExportTest, ATgaWrittenAndReadBack) {
  Texture* t = Load("pic.tga", MakeTga(8, 4, Gradient));
  ASSERT_NE(t->GetDeviceTexture(), nullptr);
  StrongRef<VectorFile> file(new VectorFile());
  ASSERT_TRUE(t->SaveTexture(Texture::EXPORT_TGA, file.Get()));
  const std::vector<uint8_t>& bytes = file->Bytes();
  // An 18 byte header, then 8 * 4 pixels of 4 bytes, 146 bytes in all, with no footer. Type 2 at
  // byte 2 is uncompressed true colour; bytes 12 and 14 are the low bytes of width and height, and
  // byte 16 is the bits per pixel.
  ASSERT_EQ(bytes.size(), 18u + 8 * 4 * 4);
  EXPECT_EQ(bytes[2], 2);
  EXPECT_EQ(bytes[12], 8);
  EXPECT_EQ(bytes[14], 4);
  EXPECT_EQ(bytes[16], 32);

  Texture* back = Load("back.tga", bytes);
  ASSERT_NE(back->GetDeviceTexture(), nullptr);
  EXPECT_EQ(back->GetWidth(), 8u);
  EXPECT_EQ(back->GetHeight(), 4u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelOf(back, x, y), Gradient(x, y)) << x << "," << y;

  // Through the editor's path too.
  std::string path = (dir / "out.tga").string();
  ASSERT_TRUE(t->Export(Texture::EXPORT_TGA, path));
  EXPECT_EQ(std::filesystem::file_size(path), bytes.size());
  back->Release();
  t->Release();
}

TEST_F(TextureExportTest, XmlSpriteListRoundTripsPlainSprites) {
  StrongRef<Texture> t(new Texture("atlas.tga"));
  ASSERT_TRUE(t->CreateEmpty(300, 200));
  // The arguments are corners, while the text holds a size: 10 to 110 is written as Width 100. The
  // negative hot spot checks that the sign survives.
  t->AddSpriteEx(10, 20, 110, 70, 5, -3);
  t->AddSprite(299, 0, 300, 200);
  std::string path = (dir / "atlas.txt").string();
  ASSERT_TRUE(t->Export(Texture::EXPORT_SPRITE_TEXT, path));
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // These strings are matched to the letter, spacing and the spelling xOrgin included, so a change
  // in the writer fails here.
  EXPECT_NE(text.find("<Texture Ver=\"1.0\" SpritesNum=\"3\" Width=\"300\" Height=\"200\">"), std::string::npos);
  EXPECT_NE(text.find("\n    <Sprite ID=\"1\" x=\"10\" y=\"20\" Width=\"100\" Height=\"50\" xOrgin=\"5\" yOrgin=\"-3\" />"),
            std::string::npos);

  StrongRef<Texture> back(new Texture("atlas.tga"));
  ASSERT_TRUE(back->CreateEmpty(300, 200));
  // With this sprite, back holds two records before the import. Ending with 3 and not 5 shows that
  // the text import replaces the list.
  back->AddSprite(0, 0, 1, 1);
  ASSERT_TRUE(back->Import(Texture::IMPORT_SPRITE_TEXT, path));
  ASSERT_EQ(back->GetSpriteCount(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back->GetSprite(i).width, t->GetSprite(i).width);
    EXPECT_EQ(back->GetSprite(i).hotY, t->GetSprite(i).hotY);
    EXPECT_FLOAT_EQ(back->GetSprite(i).left, t->GetSprite(i).left);
    EXPECT_FLOAT_EQ(back->GetSprite(i).bottom, t->GetSprite(i).bottom);
  }

  // The temporary stream closes at the end of the statement, so the file is complete before Import
  // opens it.
  std::ofstream(dir / "bad.txt") << "<Other/>";
  EXPECT_FALSE(back->Import(Texture::IMPORT_SPRITE_TEXT, (dir / "bad.txt").string()));
  EXPECT_TRUE(log->Contains("Texture text file corrupted"));
  std::ofstream(dir / "zero.txt") << "<Texture Width=\"0\" Height=\"4\" SpritesNum=\"1\"/>";
  EXPECT_FALSE(back->Import(Texture::IMPORT_SPRITE_TEXT, (dir / "zero.txt").string()));
  EXPECT_TRUE(log->Contains("Failed parsing texture sprite text file->.."));
  // Both failed imports leave the earlier list as it was.
  EXPECT_EQ(back->GetSpriteCount(), 3u);

  // The sprite-table import appends after what is there.
  std::string table = (dir / "atlas.tga_ex").string();
  ASSERT_TRUE(t->Export(Texture::EXPORT_SPRITE_TABLE, table));
  ASSERT_TRUE(back->Import(Texture::IMPORT_SPRITE_TABLE, table));
  // t has three records, yet the count rises by two, from 3 to 5.
  EXPECT_EQ(back->GetSpriteCount(), 5u);
}

TEST_F(TextureExportTest, SpriteInfoArraysHoldTheirTextures) {
  StrongRef<Texture> t(new Texture("icons"));
  int32_t before = t->GetRefCount();
  StrongRef<Vyr::SpriteInfoArray> array(new Vyr::SpriteInfoArray());
  EXPECT_EQ(array->GetCount(), 0u);
  array->Resize(3);
  (*array)[0].SetTexture(t.Get());
  (*array)[2].SetTexture(t.Get());
  EXPECT_EQ(t->GetRefCount(), before + 2);
  Vyr::SpriteInfo copy = (*array)[0];
  EXPECT_EQ(t->GetRefCount(), before + 3);
  // Shrinking destroys the two elements that held the texture and releases their references. The
  // copy is independent and keeps its one.
  array->Resize(0);
  EXPECT_EQ(t->GetRefCount(), before + 1);
  auto* made = Vyr::Class::FindClass("SpriteInfoArray")->CreateRefInstance();
  ASSERT_NE(made, nullptr);
  made->Release();
}

TEST(SpriteRangeTest, RangeTextsAndTheirTextForm) {
  SpriteRange range(nullptr, true);
  // 3-1 is put in order as 1-3 and 5 becomes 5-5; x and the 7 followed by a space yield no pair.
  range.Parse("3-1;5;x;7 ");
  ASSERT_EQ(range.Pairs().size(), 2u);
  EXPECT_EQ(range.Pairs()[0], std::make_pair(1u, 3u));
  EXPECT_EQ(range.Pairs()[1], std::make_pair(5u, 5u));
  EXPECT_EQ(range.ToString(), "1-3; 5");
  // Parse starts from an empty list, so null clears the pairs of the call before.
  range.Parse(nullptr);
  EXPECT_TRUE(range.Pairs().empty());
  range.Parse(";;2-2;");
  EXPECT_EQ(range.ToString(), "2");
}

TEST(ColourSpaceTest, HslRoundTrips) {
  // Grey is the awkward case: its saturation is 0 and it has no hue, so the conversion must not
  // divide by the channel spread.
  const float colours[][3] = {{1, 0, 0}, {0.2f, 0.6f, 0.4f}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.1f, 0.8f}};
  for (const auto& c : colours) {
    Vyr::HslColour hsl = Vyr::RgbToHsl(c[0], c[1], c[2]);
    float r, g, b;
    Vyr::HslToRgb(hsl.h, hsl.s, hsl.l, r, g, b);
    EXPECT_NEAR(r, c[0], 1e-5);
    EXPECT_NEAR(g, c[1], 1e-5);
    EXPECT_NEAR(b, c[2], 1e-5);
  }
  EXPECT_FLOAT_EQ(Vyr::RgbToHsl(1, 0, 0).h, 0);
  EXPECT_FLOAT_EQ(Vyr::RgbToHsl(1, 0, 0).l, 0.5f);
}

TEST_F(TextureExportTest, ModifierChangesTheSelectedPixelsUntilCommit) {
  Texture* t = Load("mod.tga", MakeTga(16, 8, [](int, int) { return 0x80604020u; }));
  ASSERT_NE(t->GetDeviceTexture(), nullptr);
  int left = t->AddSprite(0, 0, 8, 8);
  int right = t->AddSprite(8, 0, 16, 8);
  StrongRef<TextureModifier> modifier(new TextureModifier(t, 0));
  ASSERT_NE(modifier->GetPixels(), nullptr);
  EXPECT_EQ(modifier->GetSpriteRect(static_cast<uint32_t>(right)), (std::array<int, 4>{8, 0, 16, 8}));

  // Identity operations leave the pixels as they were.
  SpriteRange* all = modifier->Sprites(nullptr, true);
  all->AdjustIntensity(0)->AdjustGamma(1)->AdjustContrastAndBrightness(1, 0);
  EXPECT_EQ(modifier->GetPixels()->Pixel(3, 3), 0x80604020u);

  // At threshold 0 these pixels all turn white. The change stays within the sprite's rectangle, x
  // 8 to 15, and in the modifier's copy until Commit.
  modifier->Sprites(std::to_string(right).c_str(), true)->BlackAndWhite(0);
  EXPECT_EQ(modifier->GetPixels()->Pixel(12, 3), 0x80FFFFFFu);  // alpha untouched
  EXPECT_EQ(modifier->GetPixels()->Pixel(3, 3), 0x80604020u);
  EXPECT_EQ(PixelOf(t, 12, 3), 0x80604020u);  // not before Commit
  modifier->Commit();
  EXPECT_EQ(PixelOf(t, 12, 3), 0x80FFFFFFu);
  modifier->Commit();
  EXPECT_TRUE(log->Contains("TextureModifier::Commit(): nothing has been changed"));

  // The three channels average to (0x60 + 0x40 + 0x20) / 3 = 0x40; a weighted luma would give
  // about 0x46.
  modifier->Sprites(std::to_string(left).c_str(), true)->GrayScale();
  EXPECT_EQ(modifier->GetPixels()->Pixel(3, 3), 0x80404040u);

  // A range whose modifier is gone does nothing.
  SpriteRange* orphan = nullptr;
  {
    StrongRef<TextureModifier> temporary(new TextureModifier(t, 0));
    orphan = temporary->Sprites("1", true);
    // The extra reference keeps the range alive after its modifier is destroyed, so GrayScale has
    // to notice that the modifier is gone before touching pixels.
    orphan->AddRef();
  }
  orphan->GrayScale();
  orphan->Release();
  StrongRef<TextureModifier> none(new TextureModifier(nullptr, 0));
  none->Sprites(nullptr, true)->GrayScale();
  EXPECT_EQ(none->GetPixels(), nullptr);
  t->Release();
}

TEST_F(TextureExportTest, MarginsStayInsideTheTextureAndCompositesGiveTheirParts) {
  Texture* t = Load("m.tga", MakeTga(16, 16, [](int, int) { return 0xFF102030u; }));
  int corner = t->AddSprite(12, 12, 16, 16);
  Vyr::SpriteRecord composite;
  composite.composite = 1;
  composite.firstPart = static_cast<uint32_t>(corner);
  composite.lastPart = 100000;
  t->Sprites().push_back(composite);
  uint32_t c = t->GetSpriteCount() - 1;
  StrongRef<TextureModifier> modifier(new TextureModifier(t, 3));
  // The margin of 3 moves 12 to 9, while 16 + 3 = 19 is cut to the texture size of 16.
  EXPECT_EQ(modifier->GetSpriteRect(static_cast<uint32_t>(corner)), (std::array<int, 4>{9, 9, 16, 16}));
  SpriteRange* parts = modifier->Sprites(std::to_string(c).c_str(), false);
  // With false a composite stands for its parts. lastPart is cut to the end of the table, giving
  // indices 1 and 2, and index 2 is the composite itself, counted as one more rectangle.
  ASSERT_EQ(parts->SelectedRects().size(), static_cast<size_t>(t->GetSpriteCount() - corner));
  SpriteRange* skipped = modifier->Sprites(std::to_string(c).c_str(), true);
  EXPECT_TRUE(skipped->SelectedRects().empty());
  // Indices past the table are dropped and the composite is skipped, which leaves sprites 0 and 1.
  SpriteRange* huge = modifier->Sprites("0-100000", true);
  EXPECT_EQ(huge->SelectedRects().size(), 2u);
  t->Release();
}

}  // namespace
