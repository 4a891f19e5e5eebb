// The bottom bar's content: the interface atlas holds every sprite the sections draw, at the sizes
// the art gives, and the four widget files are written and build again the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/storage/vector_file.h"
#include "tests/support/fresh_root.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_parts.h"
#include "tools/content_builder/dsk_bottom_bar_content.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;

// Needs nothing beyond the fresh root: the tests build their content themselves, in memory or in a
// scratch folder.
class DskBottomBarContentTest : public VyrTest::FreshRootTest {};

TEST_F(DskBottomBarContentTest, TheInterfaceAtlasHoldsTheSectionSprites) {
  Vyr::Content::AtlasFiles atlas;
  std::string error;
  ASSERT_TRUE(Vyr::Content::BuildGuiTexture(atlas, error)) << error;
  Vyr::StrongRef<Vyr::VectorFile> table(new Vyr::VectorFile());
  // The built sprite table goes straight into a memory file, so the sizes are checked without
  // writing the atlas to disk or mounting a package.
  table->Bytes() = atlas.spriteTable;
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("textures\\dsk_gui.tex"));
  ASSERT_TRUE(texture->LoadTextureExData(table.Get()));
  // Sprites are numbered from zero, so the count must be greater than the last number, not equal
  // to it. A short table stops the test here, before sprites are fetched by number.
  ASSERT_GT(texture->GetSpriteCount(), Vyr::Content::kBottomBarLastSprite);
  // A sprite's number in the atlas with the width and height its record must give.
  struct Expected {
    uint32_t sprite;
    uint16_t width, height;
  };
  // Hearts (local, teammate), separators, connection overlays, padlock and mute marks.
  const Expected expected[] = {{817, 72, 64}, {818, 72, 64}, {819, 52, 46}, {820, 52, 46}, {439, 8, 100},
                               {440, 8, 100}, {442, 48, 48}, {210, 48, 48}, {547, 32, 40}, {552, 32, 32},
                               {553, 32, 32}, {460, 36, 36}, {63, 36, 36}};
  for (const Expected& e : expected) {
    // Names the sprite number in a failure, since the size checks alone would not tell which row
    // of the table failed.
    SCOPED_TRACE(e.sprite);
    const Vyr::SpriteRecord& s = texture->GetSprite(e.sprite);
    EXPECT_EQ(s.width, e.width);
    EXPECT_EQ(s.height, e.height);
  }
}

// Every text the sections look up is in the sample strings, the portrait's caption among them.
TEST_F(DskBottomBarContentTest, TheSectionsTextsAreInTheSampleStrings) {
  // Each id is searched for with a line break before it and an equals sign and quote after it.
  // Thus "gui_HP" is not satisfied by the line of "gui_HP_ttip", nor by a longer id that merely
  // ends in "gui_HP". It also means that the first entry needs a line break before it.
  const std::string texts = Vyr::Content::DskBottomBarTexts();
  for (const char* id : {"bottom_bar_portrait", "gui_HP", "gui_HP_ttip", "gui_gems", "gui_gems_ttip",
                         "avatar_ttip_local", "avatar_ttip_local_pad", "avatar_ttip_remote", "avatar_ttip_remote_pad",
                         "battle_gui_mana", "battle_gui_mana_ttip"})
    EXPECT_NE(texts.find("\n" + std::string(id) + " = \""), std::string::npos) << id;
}

TEST_F(DskBottomBarContentTest, TheFourWidgetFilesAreWrittenAndOnlyThoseNamesBuild) {
  const fs::path folder = VyrTest::MakeScratchFolder("bottom_bar_content");
  std::string error;
  // The first build writes the files to the folder; BottomBarFrameBytes below makes each one again
  // in memory for the comparison.
  ASSERT_TRUE(Vyr::Content::BuildDskBottomBarContent(folder.string(), error)) << error;
  for (const char* name : {Vyr::Content::kSectionLocalFrame, Vyr::Content::kSectionTeammateFrame,
                           Vyr::Content::kAddonLocalFrame, Vyr::Content::kAddonTeammateFrame}) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Vyr::Content::BottomBarFrameBytes(name, bytes));
    std::string relative(name);
    // Content names separate folders with backslashes, while the path on disk is formed with
    // slashes: "a\b.vyr" is read from "a/b.vyr".
    for (char& c : relative)
      if (c == '\\') c = '/';
    // Binary mode keeps the bytes as they are; text mode may translate line ends on some platforms
    // and spoil the comparison.
    std::ifstream in(folder / relative, std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, bytes) << "building again gives the same bytes";
  }
  std::vector<uint8_t> none;
  // A name outside the four must be refused, even one that is also a widget file under the frames
  // folder.
  EXPECT_FALSE(Vyr::Content::BottomBarFrameBytes("frames\\common_gui\\option_bar.vyr", none));
  fs::remove_all(folder);
}

}  // namespace
