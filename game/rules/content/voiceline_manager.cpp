/*
 * Offers the voiceline list as a property and picks from it the lines a hero may use.
 */
#include "game/rules/content/voiceline_manager.h"

#include <iterator>

#include "engine/core/property.h"

VYR_CLASS(DskVoicelineManager, Vyr::Object)

void DskVoicelineManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskVoicelineManager;
  M::RegisterListProperties(cls, "Voicelines");
}

std::vector<DskVoicelineClass*> DskVoicelineManager::GetAvailableVoicelines(const std::string& className,
                                                                            std::set<std::string> unlockedNames) {
  std::vector<DskVoicelineClass*> available;
  for (DskVoicelineClass* voiceline : items_.Members()) {
    // The class test comes before the erase below, so a line of another class uses up no unlocked
    // name. An empty class fits every hero.
    if (!voiceline || (!voiceline->GetClassName().empty() && voiceline->GetClassName() != className)) continue;
    // Also ahead of the erase, so these two rarities leave the unlocked names untouched.
    if (voiceline->rarity == 4 || voiceline->rarity == 5) continue;
    // One unlocked name admits one voiceline.
    if (voiceline->rarity != 0 && unlockedNames.erase(voiceline->GetName()) == 0) continue;
    available.push_back(voiceline);
  }
  return available;
}
