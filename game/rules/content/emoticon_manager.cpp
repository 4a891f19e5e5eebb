/*
 * Publishes the emoticon list as a property and picks from it the emotes one hero may use, by
 * class, rarity and unlocked names.
 */
#include "game/rules/content/emoticon_manager.h"

#include "engine/core/property.h"

VYR_CLASS(DskEmoticonManager, Vyr::Object)

void DskEmoticonManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskEmoticonManager;
  M::RegisterListProperties(cls, "Emoticons");
}

// The set is taken by value because the loop uses it up; the caller's own set stays whole.
std::vector<DskEmoticonClass*> DskEmoticonManager::GetAvailableEmoticons(const std::string& className,
                                                                         std::set<std::string> unlocked) {
  std::vector<DskEmoticonClass*> available;
  for (DskEmoticonClass* emoticon : items_.Members()) {
    if (!emoticon || (!emoticon->className.empty() && emoticon->className != className)) continue;
    // Tested before the unlock check, so an unlocked name does not admit rarity 4.
    if (emoticon->rarity == 4) continue;
    // One unlocked name admits one emote.
    if (emoticon->rarity != 0 && unlocked.erase(emoticon->GetName()) == 0) continue;
    available.push_back(emoticon);
  }
  return available;
}
