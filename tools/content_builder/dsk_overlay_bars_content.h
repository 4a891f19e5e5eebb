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
// The bars' own pictures, above the bottom bar's hearts (817 to 820, fixed by the game).
inline constexpr uint32_t kDeckIconSprite = 830, kAlmanacIconSprite = 831, kMenuIconSprite = 832,
                          kBarButtonSprite = 833, kBarButtonGlowSprite = 834, kBarIconGlowSprite = 835,
                          kFloorIconSprite = 836, kTormentPointsSprite = 837, kInfoBarBackSprite = 838;
// The sample torments' icons.
inline constexpr uint32_t kSampleTormentSprites[3] = {839, 840, 841};
// The atlas's records reach this far.
inline constexpr uint32_t kOverlayBarSpriteEnd = 842;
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
