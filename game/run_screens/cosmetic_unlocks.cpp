/*
 * Gathers the cosmetics and avatars a player still lacks, and unlocks the launcher's next avatar.
 * Locked items from the content managers and the avatar manager end in one list, with avatars
 * wrapped so that they fit the same object field. AddMetascoreForNextAvatar works apart from that
 * list, on the launcher's own avatar and achievement records.
 */
#include "game/run_screens/cosmetic_unlocks.h"

#include <string>

#include "engine/core/log_sink.h"
#include "game/content/character_look.h"
#include "game/content/emoticon.h"
#include "game/content/voiceline.h"
#include "game/core/duskvane_game.h"
#include "launcher/achievements/achiev_manager.h"

VYR_IMPLEMENT_CLASS(DskAvatarWrapper, "DskAvatarWrapper", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskAvatarWrapper, Vyr::Object))

DskAvatarWrapper::DskAvatarWrapper(const OrvAvatarInfo& avatar)
    : Object(std::to_string(avatar.id)), avatar_(avatar) {}

namespace {
template <class Group>
void CollectLocked(Group& group, uint8_t kind, int32_t value, std::vector<DskUnlockItem>& out) {
  // Cosmetics of rarity 0 are left out even when no unlock entry names them.
  for (auto* cosmetic : group.Members())
    if (cosmetic && cosmetic->rarity != 0 && !DskUnlocks::IsUnlocked(kind, cosmetic->GetName()))
      out.push_back(DskUnlockItem{static_cast<uint32_t>(value), kind, Vyr::StrongRef<Vyr::Object>(cosmetic)});
}
}  // namespace

std::vector<DskUnlockItem> DskCosmeticUnlocks::GetLockedCosmetics(int32_t value, bool withAvatars) {
  std::vector<DskUnlockItem> out;
  // A missing manager only drops its own kind of item; the others are still gathered.
  if (DskEmoticonManager* emotes = DskEmoticonManager::Instance())
    CollectLocked(emotes->Emoticons(), UNLOCK_EMOTE, value, out);
  if (DskCharacterLookManager* looks = DskCharacterLookManager::Instance())
    CollectLocked(looks->Looks(), UNLOCK_OUTFIT, value, out);
  if (DskVoicelineManager* voicelines = DskVoicelineManager::Instance())
    CollectLocked(voicelines->Voicelines(), UNLOCK_VOICELINE, value, out);
  if (withAvatars) AppendLockedAvatars(out);
  return out;
}

void DskCosmeticUnlocks::AppendLockedAvatars(std::vector<DskUnlockItem>& out) {
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  if (!avatars) return;
  // Each state other than Unlocked counts as locked. The wrapper copies the record, so the item
  // does not depend on the manager's list afterwards.
  for (const OrvAvatarInfo& avatar : avatars->GetGameAvatars(OrvAvatarManager::kGameId))
    if (avatar.state != static_cast<int32_t>(OrvAvatarState::Unlocked))
      out.push_back(DskUnlockItem{0, UNLOCK_AVATAR, Vyr::StrongRef<Vyr::Object>(new DskAvatarWrapper(avatar))});
}

void DskUnlockSequenceWidget::AddMetascoreForNextAvatar() {
  OrvAvatarManager* avatars = OrvAvatarManager::Instance();
  // Zero covers both a missing manager and no avatar left to unlock, so the early return also
  // keeps a null manager from being used below.
  const int32_t next = avatars ? avatars->nextLockedAvatarId : 0;
  if (next == 0) {
    Vyr::Log(Vyr::LOG_ERROR, "DskUnlockSequenceWidget::AddMetascoreForNextAvatar -> All avatars are already unlocked");
    return;
  }
  const auto [known, record] = avatars->GetAvatar(next);
  const uint32_t price = known && record.price > 0 ? static_cast<uint32_t>(record.price) : 0;
  avatars->metascore = price;
  avatars->UnlockAvatar(next, true);
  avatars->Save();
  if (OrvAchievManager* achievements = OrvAchievManager::Instance()) {
    // The achievement store has a metascore figure of its own, so it gets the same price and its
    // own save.
    achievements->stats[OrvAchievManager::metascore] = price;
    achievements->SaveAchievements();
  }
  Vyr::Log(Vyr::LOG_INFO, "DskUnlockSequenceWidget::AddMetascoreForNextAvatar -> New avatar unlocked (%d)", next);
}
