#include "tools/content_builder/dsk_sprite_infos.h"

#include "engine/render/texture.h"
#include "game/content/sprite_info_manager.h"

namespace Vyr::Content {

namespace {

constexpr const char* kGuiTexture = "textures\\dsk_gui.tex";
// The gemstone of the interface atlas, as the bottom bar shows it.
constexpr uint32_t kGemSprite = 428;

}  // namespace

StrongRef<DskSpriteInfoManager> BuildDskSpriteInfos() {
  StrongRef<DskSpriteInfoManager> sprites(new DskSpriteInfoManager("Sprites Info"));
  StrongRef<Texture> atlas(new Texture(kGuiTexture));
  auto* gem = new DskSpriteInfoObject("gemstone");
  gem->SetIndex(kGemstoneSpriteIndex);
  gem->SetTexture(atlas.Get());
  gem->SetField(&SpriteInfo::sprite, kGemSprite);
  // A little space on both sides keeps the gem off the digits and the bracket.
  gem->SetField(&SpriteInfo::padBefore, 2.0f);
  gem->SetField(&SpriteInfo::padAfter, 2.0f);
  sprites->InsertObject(gem, DskSpriteInfoManager::COMMON, 1);
  return sprites;
}

bool SaveDskSpriteInfos(std::string& error) {
  if (!BuildDskSpriteInfos()->Save()) {
    error = "cannot save the sprite infos into dsk";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
