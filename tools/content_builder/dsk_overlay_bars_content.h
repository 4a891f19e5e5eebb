#pragma once
// The run screens' top bars: the options bar's and the info bar's widget files, their pictures in
// the game's interface atlas (with the combined torment icon) and the texts they show.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/ref_obj.h"
#include "tools/content_builder/sprite_sheet.h"

namespace Vyr {
class GUIWidget;
}

namespace Vyr::Content {

inline constexpr const char* kOptionsBarFrame = "frames\\common_gui\\option_bar.vyr";
inline constexpr const char* kInfoBarFrame = "frames\\common_gui\\game_info_bar.vyr";
// Pictures in "textures\\dsk_gui.tex". The combined torment icon's id is fixed by the game.
inline constexpr uint32_t kComboTormentSprite = 816;
inline constexpr uint32_t kDeckIconSprite = 817, kAlmanacIconSprite = 818, kMenuIconSprite = 819,
                          kBarButtonSprite = 820, kBarButtonGlowSprite = 821, kBarIconGlowSprite = 822,
                          kFloorIconSprite = 823, kTormentPointsSprite = 824, kInfoBarBackSprite = 825;
// The sample torments' icons.
inline constexpr uint32_t kSampleTormentSprites[3] = {826, 827, 828};
// The atlas's records reach this far.
inline constexpr uint32_t kOverlayBarSpriteEnd = 829;
// The layouts' sizes.
inline constexpr float kBarButtonSize = 72, kBarButtonGap = 8;
inline constexpr float kInfoBarWidth = 340, kInfoBarHeight = 64;

// Adds the bars' pictures to the interface atlas's art.
void AddOverlayBarArt(std::map<uint32_t, SpriteArt>& art);
// The two layouts as widget trees, as written into their files.
StrongRef<GUIWidget> OptionsBarLayout();
StrongRef<GUIWidget> InfoBarLayout();
// Writes the two widget files below `dskFolder`.
bool BuildDskOverlayBarContent(const std::string& dskFolder, std::string& error);
// The bars' texts as string-file statements.
std::string DskOverlayBarTexts();

}  // namespace Vyr::Content
