/*
 * Works out which cosmetics are still locked and picks one as a reward. The functions keep no
 * state: each call reads the content managers, the avatar manager and the game's unlock list
 * afresh, and a manager that does not exist simply adds nothing. Listing goes through
 * CollectLockedCosmetic, which applies the shared test of rarity and lock state. RollableLocked
 * narrows that list to the rarities a run may give, and both FindLockedCosmetic and
 * PickRandomCosmeticUnlock start from it.
 */
#include "game/screens/common/cosmetic_unlocks.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log_sink.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/emoticon_class.h"
#include "game/rules/content/emoticon_manager.h"
#include "game/rules/content/voiceline_class.h"
#include "game/rules/content/voiceline_manager.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/rules/run/duskvane_data.h"
#include "game/screens/battle_gui/widgets/screen_edges.h"
#include "game/screens/common/avatar_wrapper.h"

namespace {
// The "Rarity" of an outfit, voiceline or emote; none for any other object.
std::optional<uint8_t> RarityOf(Vyr::Object* object) {
  if (auto* emote = Vyr::Cast<DskEmoticonClass>(object)) return emote->rarity;
  if (auto* look = Vyr::Cast<DskCharacterLook>(object)) return look->rarity;
  if (auto* voiceline = Vyr::Cast<DskVoicelineClass>(object)) return voiceline->rarity;
  return std::nullopt;
}

// The upper bound also protects PickRandomCosmeticUnlock, which uses the rarity as an index into
// an array of four.
bool IsRollable(uint8_t rarity) { return rarity >= 1 && rarity <= 3; }

template <class Group>
void CollectLocked(Group& group, uint8_t kind, int32_t value, std::vector<DskUnlockItem>& out) {
  for (auto* cosmetic : group.Members()) DskCosmeticUnlocks::CollectLockedCosmetic(kind, cosmetic, value, out);
}

template <class Group>
int32_t CountUnlocked(Group& group, uint8_t kind) {
  int32_t count = 0;
  for (auto* cosmetic : group.Members())
    if (cosmetic && IsRollable(cosmetic->rarity) && DskUnlocks::IsUnlocked(kind, cosmetic->GetName())) ++count;
  return count;
}

// Checks only rarity and season; whether the item is still locked is decided by
// CollectLockedCosmetic further down.
template <class Group>
void CollectSeasonal(Group& group, uint8_t kind, std::vector<DskUnlockItem>& out) {
  for (auto* cosmetic : group.Members())
    if (cosmetic && cosmetic->rarity == 6 && cosmetic->IsInSeason())
      DskCosmeticUnlocks::CollectSeasonalCosmetic(kind, cosmetic, out);
}

// The locked cosmetics a run may roll: rarities 1 to 3, in their order.
std::vector<DskUnlockItem> RollableLocked(int32_t value) {
  std::vector<DskUnlockItem> items = DskCosmeticUnlocks::GetLockedCosmetics(value, false);
  std::erase_if(items, [](const DskUnlockItem& item) { return !IsRollable(DskCosmeticUnlocks::GetCosmeticUnlockRarity(item)); });
  return items;
}

// Null when there is no game. The pointer leads into the game's own data, so callers use it at
// once and don't keep it.
const DskUnlockData* CurrentUnlocks() {
  IDskScreensGame* game = DskScreenEdges::Game();
  return game ? &game->GetDuskvaneData().unlockData : nullptr;
}
}  // namespace

void DskCosmeticUnlocks::CollectLockedCosmetic(uint8_t kind, Vyr::Object* cosmetic, int32_t value,
                                               std::vector<DskUnlockItem>& out) {
  const std::optional<uint8_t> rarity = RarityOf(cosmetic);
  // An object without a rarity is dropped before the rarity is read. The value is stored unsigned,
  // so a negative one would wrap: -1 becomes 4294967295.
  if (rarity && *rarity != 0 && !DskUnlocks::IsUnlocked(kind, cosmetic->GetName()))
    out.push_back(DskUnlockItem{static_cast<uint32_t>(value), kind, Vyr::StrongRef<Vyr::Object>(cosmetic)});
}

void DskCosmeticUnlocks::CollectSeasonalCosmetic(uint8_t kind, Vyr::Object* cosmetic, std::vector<DskUnlockItem>& out) {
  CollectLockedCosmetic(kind, cosmetic, 0, out);
}

std::vector<DskUnlockItem> DskCosmeticUnlocks::GetSeasonalCosmetics() {
  std::vector<DskUnlockItem> out;
  if (DskEmoticonManager* emotes = DskEmoticonManager::Instance()) CollectSeasonal(emotes->Emoticons(), UNLOCK_EMOTE, out);
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance()) CollectSeasonal(looks->Looks(), UNLOCK_OUTFIT, out);
  if (DskVoicelineManager* voicelines = DskVoicelineManager::Instance())
    CollectSeasonal(voicelines->Voicelines(), UNLOCK_VOICELINE, out);
  return out;
}

uint8_t DskCosmeticUnlocks::GetCosmeticUnlockRarity(const DskUnlockItem& item) {
  // An avatar item is not meant to come here: its kind fails this test and it gets the error and
  // the 4. That 4 lies outside the rollable range, so RollableLocked would drop such an item.
  if (item.kind == UNLOCK_OUTFIT || item.kind == UNLOCK_VOICELINE || item.kind == UNLOCK_EMOTE)
    if (const std::optional<uint8_t> rarity = RarityOf(item.object.Get())) return *rarity;
  Vyr::Log(Vyr::LOG_ERROR, "DskCosmeticUnlocks::GetCosmeticUnlockRarity -> logic error");
  return 4;
}

std::optional<DskUnlockItem> DskCosmeticUnlocks::FindLockedCosmetic(uint8_t kind, const std::string& name, int32_t value) {
  // The list is a temporary that lives until the loop ends, so the match can be moved out of it
  // instead of copied.
  for (DskUnlockItem& item : RollableLocked(value))
    if (item.kind == kind && item.object && item.object->GetName() == name) return std::move(item);
  return std::nullopt;
}

int32_t DskCosmeticUnlocks::CountUnlockedCosmetics() {
  int32_t count = 0;
  if (DskEmoticonManager* emotes = DskEmoticonManager::Instance()) count += CountUnlocked(emotes->Emoticons(), UNLOCK_EMOTE);
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance()) count += CountUnlocked(looks->Looks(), UNLOCK_OUTFIT);
  if (DskVoicelineManager* voicelines = DskVoicelineManager::Instance())
    count += CountUnlocked(voicelines->Voicelines(), UNLOCK_VOICELINE);
  // Avatars are counted from the saved unlock entries, not from the avatar manager, so they count
  // even while that manager is absent.
  if (const DskUnlockData* unlocks = CurrentUnlocks())
    count += static_cast<int32_t>(std::count_if(unlocks->unlocks.begin(), unlocks->unlocks.end(),
                                                [](const DskUnlockEntry& entry) { return entry.kind == UNLOCK_AVATAR; }));
  return count;
}

std::optional<DskUnlockItem> DskCosmeticUnlocks::PickRandomCosmeticUnlock(int32_t value, float weight1, float weight2,
                                                                          float weight3) {
  return PickRandomCosmeticUnlock(value, weight1, weight2, weight3, [] { return Vyr::SharedRandomEngine()(); });
}

// Draws come in a fixed order: kind, rarity, then candidate. The rarity draw is skipped when the
// weights leave nothing to choose by, and an avatar needs only the first draw. A caller with its
// own source must supply values in that order.
std::optional<DskUnlockItem> DskCosmeticUnlocks::PickRandomCosmeticUnlock(int32_t value, float weight1, float weight2,
                                                                          float weight3, const Draw& draw) {
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  std::vector<OrvAvatarInfo> gameAvatars;
  if (avatars) gameAvatars = avatars->GetGameAvatars(OrvAvatarManager::kGameId);
  // Counts only avatars in the Locked state, which is narrower than AppendLockedAvatars, where any
  // state but Unlocked qualifies.
  const uint32_t earnable = static_cast<uint32_t>(std::count_if(gameAvatars.begin(), gameAvatars.end(), [](const OrvAvatarInfo& a) {
    return a.state == static_cast<int32_t>(OrvAvatarState::Locked);
  }));

  // The kind of the last two unlocks sits out a draw while something else can be had.
  std::optional<uint8_t> repeated;
  if (const DskUnlockData* unlocks = CurrentUnlocks(); unlocks && unlocks->unlocks.size() >= 2) {
    const auto last = unlocks->unlocks.end();
    if ((last - 1)->kind == (last - 2)->kind) repeated = (last - 1)->kind;
  }
  std::vector<DskUnlockItem> candidates = RollableLocked(value);
  std::optional<uint8_t> excluded;
  const auto ofRepeatedKind = [&](const DskUnlockItem& item) { return item.kind == *repeated; };
  // The repeated kind stays in when nothing else is left. If the last two unlocks were emotes and
  // only emotes are locked, they are left out while two avatars can be earned, but kept when none
  // can. An empty candidate list passes all_of, which does no harm because the sum below is then
  // 0.
  if (repeated && !(earnable == 0 && std::all_of(candidates.begin(), candidates.end(), ofRepeatedKind)))
    excluded = *repeated;

  std::map<uint8_t, uint32_t> counts;
  for (const DskUnlockItem& item : candidates)
    if (item.kind != excluded) ++counts[item.kind];
  // Avatars are never among the candidates, so excluding them needs this separate step. After two
  // avatars in a row they get no entry if another kind has one; otherwise they are entered as
  // usual.
  if (!(repeated == UNLOCK_AVATAR && !counts.empty())) counts[UNLOCK_AVATAR] = earnable;
  uint32_t sum = 0;
  for (const auto& [kind, count] : counts) sum += count;
  if (sum == 0) return std::nullopt;

  const uint32_t r = draw() % (sum + 1);
  uint8_t chosen = 0;
  uint32_t running = 0;
  for (const auto& [kind, count] : counts) {
    running += count;
    if (running >= r) {
      chosen = kind;
      break;
    }
  }

  // The avatar itself is not random: it is the one the manager names as next. If no avatar of the
  // game has that id, there is no reward.
  if (chosen == UNLOCK_AVATAR) {
    for (const OrvAvatarInfo& avatar : gameAvatars)
      if (avatars && avatar.id == avatars->nextLockedAvatarId)
        return DskUnlockItem{static_cast<uint32_t>(value), UNLOCK_AVATAR,
                             Vyr::StrongRef<Vyr::Object>(new DskAvatarWrapper(avatar))};
    return std::nullopt;
  }

  std::erase_if(candidates, [chosen](const DskUnlockItem& item) { return item.kind != chosen; });
  uint32_t byRarity[4] = {0, 0, 0, 0};
  for (const DskUnlockItem& item : candidates) ++byRarity[GetCosmeticUnlockRarity(item)];
  // These are running totals of count times weight. With 4, 2 and 1 candidates and weights 1, 2
  // and 4, a is 4, b is 8 and c is 12; a draw of half the range gives x = 6, which is above a but
  // not above b, so rarity 2.
  const float a = static_cast<float>(byRarity[1]) * weight1;
  const float second = static_cast<float>(byRarity[2]) * weight2;
  const float b = a + second;
  const float c = b + static_cast<float>(byRarity[3]) * weight3;
  // When all weighted counts are 0, the rarity step is skipped and every candidate of the chosen
  // kind has the same chance.
  if (c > 0) {
    const float x = static_cast<float>(draw() * 0x1p-32 * c);
    // x can be exactly 0, so the tests on a and second keep a rarity with no weight from being
    // picked; with a = 0 and second = 4, x = 0 gives rarity 2.
    const uint8_t rarity = (a > 0 && x <= a) ? 1 : (second > 0 && x <= b) ? 2 : 3;
    std::erase_if(candidates, [rarity](const DskUnlockItem& item) { return GetCosmeticUnlockRarity(item) != rarity; });
  }
  // An empty list has to leave here, because the modulo below would divide by zero.
  if (candidates.empty()) return std::nullopt;
  return candidates[draw() % candidates.size()];
}

std::vector<DskUnlockItem> DskCosmeticUnlocks::GetLockedCosmetics(int32_t value, bool withAvatars) {
  std::vector<DskUnlockItem> out;
  if (DskEmoticonManager* emotes = DskEmoticonManager::Instance())
    CollectLocked(emotes->Emoticons(), UNLOCK_EMOTE, value, out);
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance())
    CollectLocked(looks->Looks(), UNLOCK_OUTFIT, value, out);
  if (DskVoicelineManager* voicelines = DskVoicelineManager::Instance())
    CollectLocked(voicelines->Voicelines(), UNLOCK_VOICELINE, value, out);
  // The value given by the caller goes to the cosmetics only; the appended avatars carry 0.
  if (withAvatars) AppendLockedAvatars(out);
  return out;
}

void DskCosmeticUnlocks::AppendLockedAvatars(std::vector<DskUnlockItem>& out) {
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  if (!avatars) return;
  // Every call makes new wrapper objects, held by the returned items, so the same avatar from two
  // calls is not the same object.
  for (const OrvAvatarInfo& avatar : avatars->GetGameAvatars(OrvAvatarManager::kGameId))
    if (avatar.state != static_cast<int32_t>(OrvAvatarState::Unlocked))
      out.push_back(DskUnlockItem{0, UNLOCK_AVATAR, Vyr::StrongRef<Vyr::Object>(new DskAvatarWrapper(avatar))});
}
