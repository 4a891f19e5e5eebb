// Stand-ins for the drawer's own texture and colour tables, until they land with the drawer's core.
#include "dungeon/gui/gui_drawer_base.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

namespace {
constexpr const char* kPaperTexture = "textures\\paper_treat.tex";
}  // namespace

namespace {
// One attempt per pair of `held` and `tried`: the flag is set before the lookup, so a missing
// manager or a failed load is not tried again and later calls go on returning null. A new texture
// needs its own pair, or it would get the picture already held.
Vyr::Texture* LoadOnce(Vyr::StrongRef<Vyr::Texture>& held, bool& tried, const char* name) {
  if (!tried) {
    tried = true;
    if (Vyr::TextureManager* textures = Vyr::TextureManager::Get()) held = textures->GetTexture(name, false);
  }
  return held.Get();
}
}  // namespace

Vyr::Texture* EmwGUIDrawerBase::GetGuiTexture() { return LoadOnce(guiTexture_, guiTried_, kAtlasTexture); }

Vyr::Texture* EmwGUIDrawerBase::GetPaperTexture() { return LoadOnce(paperTexture_, paperTried_, kPaperTexture); }

Vyr::Color EmwGUIDrawerBase::GetColor(int kind) {
  static constexpr uint32_t kColours[21] = {
      0xFFCDBA92u, 0xFFFFFFFFu, 0xFF646464u, 0x80000000u, 0xFF262729u, 0xFFFFFF00u, 0xFFFF00FFu,
      0xFFFFFFFFu, 0xFF585858u, 0xFF353631u, 0xFFCDBA92u, 0xFFCDBA92u, 0xFF32353Eu, 0xFFCDBA92u,
      0xFF47272Au, 0xFFC7A29Au, 0xFF424242u, 0xFFB4B4B4u, 0xFF353631u, 0xFFB6575Du, 0xFFFCDA92u,
  };
  // Kinds outside 0 to 20, such as -1 or 21, get the dark tone that entries 9 and 18 also hold.
  return Vyr::Color(kind >= 0 && kind <= 20 ? kColours[kind] : 0xFF353631u);
}
