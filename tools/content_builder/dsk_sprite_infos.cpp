#include "tools/content_builder/dsk_sprite_infos.h"

#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/render/texture.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/content/sprite_info_object.h"
#include "game/screens/pad_input/controller_glyphs.h"
#include "tools/content_builder/canvas.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/emw_gui_atlas.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr::Content {

StrongRef<DskSpriteInfoManager> BuildDskSpriteInfos() {
  StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("Sprites Info"));
  StrongRef<Texture> icons(new Texture(kTextIconsTexture));
  auto* gem = new DskSpriteInfoObject("gemstone");
  gem->SetIndex(kGemstoneSpriteIndex);
  gem->SetTexture(icons.Get());
  gem->SetField(&SpriteInfo::sprite, kTextIconGemstone);
  // A little space on both sides keeps the gem off the digits and the bracket.
  gem->SetField(&SpriteInfo::padBefore, 2.0f);
  gem->SetField(&SpriteInfo::padAfter, 2.0f);
  sprites->InsertObject(gem, DskSpriteInfoManager::COMMON, 1);
  // The pad's button pictures: the controller entries the glyph set refills while a pad is in use,
  // first showing the fixed sprites of the drawer's atlas.
  StrongRef<Texture> atlas(new Texture(kEmwGuiTexture));
  for (int k = 0; k < DskControllerGlyphSet::kEntryCount; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "controller_entry_%02d", k);
    auto* entry = new DskSpriteInfoObject(name);
    entry->SetIndex(int32_t(DskControllerGlyphSet::kFirstEntry) + k);
    entry->SetTexture(atlas.Get());
    entry->SetField(&SpriteInfo::sprite, DskControllerGlyphSet::kFixedSprites[size_t(k)]);
    sprites->InsertObject(entry, DskSpriteInfoManager::GAME_CONTROLLER, 1);
  }
  return sprites;
}

bool BuildDskTextIconsTexture(const std::string& dskFolder, std::string& error) {
  std::map<uint32_t, SpriteArt> art;
  // The gemstone in the bottom bar's gold, cut as a diamond.
  art[kTextIconGemstone] = {24, 24, -1, -1, [](Canvas& c) {
                              c.FillPolygon({{12, 1}, {23, 10}, {12, 23}, {1, 10}}, 0xFFFFD040u);
                              c.FillPolygon({{12, 4}, {18, 10}, {12, 10}}, 0xFFFFF0B0u);
                            }};
  const std::string base(kTextIconsTexture, std::string(kTextIconsTexture).size() - 4);
  AtlasFiles files;
  if (!BuildSpriteSheet(art, 64, kTextIconGemstone + 1, kTextIconGemstone, base + ".tga", base + ".tga_ex", files,
                        error))
    return false;
  const std::filesystem::path folder(dskFolder);
  return WriteNamedFile(folder, kTextIconsTexture, files.descriptor, error) &&
         WriteNamedFile(folder, base + ".tga", files.image, error) &&
         WriteNamedFile(folder, base + ".tga_ex", files.spriteTable, error);
}

bool SaveDskSpriteInfos(std::string& error) {
  if (!BuildDskSpriteInfos()->Save()) {
    error = "cannot save the sprite infos into dsk";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
