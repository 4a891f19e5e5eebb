#pragma once
// The battle screen's banners and buttons: the widget files of the end-turn and toggle-hand buttons
// and of the two piles, their sprites in the game's interface atlas, the banner's band sheet and
// effects, the swoosh and the turn jingles, and the texts they show.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content_builder/sprite_sheet.h"

namespace Vyr {
class PacWriter;
}

namespace Vyr::Content {

// The banner's sheet: sprite 6 is the band's shade.
inline constexpr const char* kEffectsTexture = "textures\\effects.tex";
inline constexpr const char* kEffectsImage = "textures\\effects.tga";
inline constexpr const char* kEffectsTable = "textures\\effects.tga_ex";
inline constexpr uint32_t kBandShadeSprite = 6;
inline constexpr const char* kInfoBarEffect = "effects\\ui_infobar.vyr";
inline constexpr const char* kEndTurnEffect = "effects\\end_turn_button_fx.vyr";
inline constexpr const char* kSwooshSound = "sound_emw\\card_join_swoosh.ogg";
inline constexpr const char* kTurnJingles[4] = {"music\\jingle_boss_trigger3.ogg", "music\\jingle_level_up.ogg",
                                                "music\\jingle_level_clear.ogg", "music\\jingle_new_gossip.ogg"};
// The buttons' pictures in "textures\\dsk_gui.tex".
inline constexpr uint32_t kDrawPileSprite = 780, kDiscardPileSprite = 781, kPileGlowSprite = 782,
                          kEndTurnGlowSprite = 783;
// The frames' layout on the 1920 x 1080 design screen.
inline constexpr float kPileWidth = 130, kPileHeight = 150, kPileY = 1080 - 15 - kPileHeight;
inline constexpr float kEndTurnWidth = 200, kEndTurnHeight = 48;
// The toggle's longest label, "Companion's hand (LB)", needs 300 between the frame's pointed ends.
inline constexpr float kToggleHandWidth = 300, kToggleHandGap = 10;

// The band sheet, "textures\\effects.tex": the game's banners draw its shade, and so do the avatar
// pictures' shine in the game and in the launcher, which carries a copy of its own.
bool BuildEffectsSheet(AtlasFiles& out, std::string& error);
// Adds the buttons' pictures to the interface atlas's art.
void AddRoundWidgetArt(std::map<uint32_t, SpriteArt>& art);
// Adds the band sheet and the two effects to the package that holds the particle sheet.
bool AddRoundWidgetEffects(PacWriter& pac, std::string& error);
// Writes the four widget files, the swoosh and the jingles below `dskFolder`.
bool BuildDskRoundWidgetContent(const std::string& dskFolder, std::string& error);
// The banners' and buttons' texts as string-file statements.
std::string DskRoundWidgetTexts();
// The effects' file names.
const std::vector<std::string>& RoundWidgetEffectNames();

}  // namespace Vyr::Content
