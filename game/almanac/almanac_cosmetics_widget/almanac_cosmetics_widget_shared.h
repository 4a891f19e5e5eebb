#pragma once
#include <cstdint>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/almanac/almanac_section_data.h"

namespace DskAlmanacCosmetics {
enum Kind : int32_t { OUTFITS = 0, EMOTES = 1, VOICELINES = 2 };
enum UnlockKind : uint8_t { OUTFIT_UNLOCK = 4, VOICELINE_UNLOCK = 5, EMOTE_UNLOCK = 6 };
constexpr uint8_t kSeasonalRarity = 6, kHiddenOutfitRarity = 4;
constexpr int32_t kPlayId = 2115;
constexpr uint32_t kLockedInk = 0xFF675A4Bu;
}  // namespace DskAlmanacCosmetics

namespace DskAlmanacContent {
// The cosmetics section (main thread): a "Scrollable list" of the outfits, emotes and voicelines
// lists, with one reference for the caller.
Vyr::GUIWidget* BuildCosmeticsSection(const DskAlmanacCosmeticLists& cosmetics);
}  // namespace DskAlmanacContent
