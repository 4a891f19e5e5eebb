#pragma once
// Which cosmetics (outfits, voicelines, emotes) and launcher avatars the player has not unlocked
// yet, and the step that unlocks the next launcher avatar through the metascore.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/rules/run/unlock_data.h"

namespace DskCosmeticUnlocks {
// Emotes, then outfits, then voicelines, each in manager order, of non-zero rarity and not unlocked;
// then, when asked, the launcher avatars of this game that are not unlocked.
std::vector<DskUnlockItem> GetLockedCosmetics(int32_t value, bool withAvatars);
// Appends (value, kind, object) when the cosmetic has a non-zero rarity and is not unlocked.
void CollectLockedCosmetic(uint8_t kind, Vyr::Object* cosmetic, int32_t value, std::vector<DskUnlockItem>& out);
// The same step with value 0, for the seasonal cosmetics the main menu announces.
void CollectSeasonalCosmetic(uint8_t kind, Vyr::Object* cosmetic, std::vector<DskUnlockItem>& out);
void AppendLockedAvatars(std::vector<DskUnlockItem>& out);
// The rarity of an outfit, voiceline or emote item; 4 (never rolled), with an error, for any other.
uint8_t GetCosmeticUnlockRarity(const DskUnlockItem& item);
// The locked cosmetic of rarity 1 to 3 of that kind and name, valued `value`.
std::optional<DskUnlockItem> FindLockedCosmetic(uint8_t kind, const std::string& name, int32_t value);
// Unlocked emotes, outfits and voicelines of rarity 1 to 3, plus the avatar entries of the unlocks.
int32_t CountUnlockedCosmetics();
// A draw source: the next unsigned 32-bit value.
using Draw = std::function<uint32_t()>;
// The cosmetic or avatar a finished run rewards: a kind drawn by the count of candidates (the kind
// of the last two unlocks left out while another is possible), then a rarity by the weights, then
// one candidate. Draws from the shared generator unless given a source.
std::optional<DskUnlockItem> PickRandomCosmeticUnlock(int32_t value, float weight1, float weight2, float weight3);
std::optional<DskUnlockItem> PickRandomCosmeticUnlock(int32_t value, float weight1, float weight2, float weight3,
                                                      const Draw& draw);
// The rarity-6 emotes, outfits and voicelines in season and not unlocked, each as (0, kind, object):
// emotes, outfits, voicelines, in manager order.
std::vector<DskUnlockItem> GetSeasonalCosmetics();
}  // namespace DskCosmeticUnlocks
