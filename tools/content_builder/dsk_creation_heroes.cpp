// What hero creation offers beyond the sample hero: a second class that stays locked until a won run
// opens it, and the sample hero's looks of every rarity, with their names.
#include <string>
#include <vector>

#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

struct CreationLook {
  const char* name;
  const char* className;
  uint8_t rarity;
  const char* title;
};

constexpr CreationLook kLooks[] = {
    {kSampleStarterLook, kSampleHeroClass, 0, "Lamplighter"},
    {kSampleCommonLook, kSampleHeroClass, 1, "Ash-grey Coat"},
    {kSampleRareLook, kSampleHeroClass, 2, "Gilded Lantern"},
    {kSampleEpicLook, kSampleHeroClass, 3, "Ember Veil"},
    {kSampleSpecialLook, kSampleHeroClass, 4, "Pathfinder's Mantle"},
    {kSampleStreamLook, kSampleHeroClass, 5, "Signal Cloak"},
    {kSampleSeasonalLook, kSampleHeroClass, 6, "Harvest Hood"},
    {kLockedHeroLook, kLockedHeroClass, 0, "Bellringer"},
};

}  // namespace

void AddDskCreationHeroes(DskCharacterManager* characters, DskCharacterLookManager* looks) {
  // Both classes' buttons show a portrait of the creation sheet.
  std::vector<Object*> classes;
  characters->EnumObjects(0, classes);
  for (Object* object : classes)
    if (auto* wayfarer = Cast<DskCharacterClass>(object); wayfarer && wayfarer->GetName() == kSampleHeroClass) {
      wayfarer->textureOverride = kCharCreateTexture;
      wayfarer->portraitSpriteId = kWayfarerPortraitSprite;
    }
  auto* locked = new DskCharacterClass(kLockedHeroClass);
  locked->utfPrefix = kLockedHeroClass;
  locked->startHp = 70;
  locked->startGemstones = 5;
  locked->textureOverride = kCharCreateTexture;
  locked->portraitSpriteId = kBellwardenPortraitSprite;
  locked->SetUnlockedFromStart(false);
  characters->InsertObject(locked, 0, 1);
  // The starter look is the sample hero's own; the others share its figure.
  for (const CreationLook& l : kLooks) {
    if (std::string(l.name) == kSampleStarterLook) continue;
    auto* look = new DskCharacterLook(l.name);
    look->rarity = l.rarity;
    look->className = l.className;
    look->dungHierarchy = FigureHierarchyFile(kSampleHeroClass);
    look->animObj = PortraitAnimFile(kSampleHeroClass);
    if (l.rarity == 6) {
      look->seasonStartMonth = look->seasonEndMonth = 10;
      look->seasonStartDay = 1;
      look->seasonEndDay = 31;
    }
    looks->InsertObject(look, 0, 1);
  }
}

std::string DskCreationHeroTexts() {
  std::string text = "# Hero creation's second class and the outfits' names.\n";
  const std::string locked = kLockedHeroClass;
  text += locked + "_disp_name = \"Bellwarden\"\n";
  text += locked + "_disp_name_cap = \"BELLWARDEN\"\n";
  text += locked + "_desc_fluff = \"A keeper of the cathedral bells who hears what walks in the fog.\"\n";
  for (const CreationLook& l : kLooks) text += std::string("outfit_") + l.name + "_name = \"" + l.title + "\"\n";
  return text;
}

}  // namespace Vyr::Content
