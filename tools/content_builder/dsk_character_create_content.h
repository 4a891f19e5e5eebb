#pragma once
// Hero creation's files: the screen's widget file with its floating buttons, the class and
// customisation frames, the class button in its normal and locked forms, the two lock overlays,
// and the screen's texts.
#include <cstdint>
#include <string>
#include <vector>

class DskCharacterLookManager;
class DskCharacterManager;

namespace Vyr::Content {

inline constexpr const char* kCharacterCreateScreen = "frames\\char_creat\\character_create_screen.vyr";
inline constexpr const char* kSelectClassFrame = "frames\\char_creat\\left_wnd_create.proto_frm";
inline constexpr const char* kSelectClassFrameExtended = "frames\\char_creat\\left_wnd_create_extended.proto_frm";
inline constexpr const char* kCustomizeFrame = "frames\\char_creat\\right_wnd_create.proto_frm";
inline constexpr const char* kClassButton = "frames\\char_creat\\char_class_button.vyr";
inline constexpr const char* kClassButtonLocked = "frames\\char_creat\\char_class_button_locked.vyr";
inline constexpr const char* kNoArtifactsLock = "frames\\char_creat\\no_artifacts_lock.vyr";
inline constexpr const char* kNoModifiersLock = "frames\\char_creat\\no_modifiers_lock.vyr";
inline constexpr const char* kOutfitListItem = "frames\\char_creat\\outfit_list_item.vyr";
// The class portraits (ids 1 and 2), the hero list item's marks (3 and 4), the class button's ring (5) and
// the outfit items' sprites
// (ids 116, 140, 142 and 143).
inline constexpr const char* kCharCreateTexture = "textures\\char_creat.tex";
inline constexpr const char* kCharCreateImage = "textures\\char_creat.tga";
inline constexpr const char* kCharCreateTable = "textures\\char_creat.tga_ex";
inline constexpr uint32_t kWayfarerPortraitSprite = 1, kBellwardenPortraitSprite = 2;
// The hero list item's selection marks (the gold bars either side of the selected item) and its
// pointer-over glow, drawn from their top-left corners.
inline constexpr uint32_t kListSelectedMarkSprite = 3, kListHoverGlowSprite = 4;
// The ring around the selected class's portrait on its button, drawn from its centre.
inline constexpr uint32_t kClassHighlightSprite = 5;
inline constexpr int kListMarkWidth = 6, kListItemArtWidth = 440, kListItemArtHeight = 60;
// The side frames' design size.
inline constexpr float kCreateFrameWidth = 530, kCreateFrameHeight = 720;

// Hero creation's second class, locked until a won run opens it, and the sample hero's looks of every
// rarity past the starter (1 to 3 rolled, 4 never rolled, 5 a stream drop, 6 seasonal in October);
// their texts with the outfits' names.
inline constexpr const char* kLockedHeroClass = "bellwarden";
inline constexpr const char* kLockedHeroLook = "bellwarden_ringer";
inline constexpr const char* kSampleCommonLook = "wayfarer_ashcoat";
inline constexpr const char* kSampleRareLook = "wayfarer_gilded";
inline constexpr const char* kSampleEpicLook = "wayfarer_emberveil";
inline constexpr const char* kSampleSpecialLook = "wayfarer_pathfinder";
inline constexpr const char* kSampleStreamLook = "wayfarer_signal";
inline constexpr const char* kSampleSeasonalLook = "wayfarer_harvest";
void AddDskCreationHeroes(DskCharacterManager* characters, DskCharacterLookManager* looks);
std::string DskCreationHeroTexts();

// Every file above, as the game reads it, by its package name.
bool BuildCharacterCreateFiles(std::vector<std::pair<std::string, std::vector<uint8_t>>>& out);
// Writes them below `dskFolder`.
bool BuildDskCharacterCreateContent(const std::string& dskFolder, std::string& error);
// The screen's texts as string-file statements.
std::string DskCharacterCreateTexts();

}  // namespace Vyr::Content
