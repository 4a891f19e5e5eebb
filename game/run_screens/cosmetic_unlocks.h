#pragma once
// Which cosmetics (outfits, voicelines, emotes) and launcher avatars the player has not unlocked
// yet, and the step that unlocks the next launcher avatar through the metascore.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "game/run_screens/unlock_data.h"
#include "launcher/achievements/avatar_manager.h"

// Lets a launcher avatar travel like a content object; its name is the avatar id in decimal.
class DskAvatarWrapper : public Vyr::Object {
  VYR_DECLARE_CLASS(DskAvatarWrapper)
 public:
  explicit DskAvatarWrapper(const OrvAvatarInfo& avatar);
  const OrvAvatarInfo& GetAvatar() const { return avatar_; }

 private:
  OrvAvatarInfo avatar_;
};

namespace DskCosmeticUnlocks {
// Emotes, then outfits, then voicelines, each in manager order, of non-zero rarity and not unlocked;
// then, when asked, the launcher avatars of this game that are not unlocked.
std::vector<DskUnlockItem> GetLockedCosmetics(int32_t value, bool withAvatars);
void AppendLockedAvatars(std::vector<DskUnlockItem>& out);
}  // namespace DskCosmeticUnlocks

class DskUnlockSequenceWidget {
 public:
  // Unlocks the launcher's next locked avatar by setting the metascore to its price; saves the
  // avatar and achievement files.
  static void AddMetascoreForNextAvatar();
};
