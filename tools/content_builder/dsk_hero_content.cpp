// The sample hero: its class (unlocked from the start), its starter look, a companion that joins it
// with the sample cards, an innate artifact of the class and a reward artifact, and their texts.
#include <string>
#include <vector>

#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_card_config.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_floor_config.h"
#include "game/rules/content/companion_manager.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

// Creates an artifact, puts it into the manager and returns the same object, so a caller can go on
// setting fields on it. `name` is both the object's name and the prefix of its text ids.
DskArtifactClass* AddSampleArtifact(DskArtifactManager* artifacts, const char* name, DskArtifactBehaviour* behaviour,
                                    int32_t type, uint32_t spriteId) {
  auto* artifact = new DskArtifactClass(name);
  // Its texts are "<name>_name" and "<name>_desc" (SampleArtifactTexts).
  artifact->utfPrefix = name;
  artifact->type = type;
  artifact->isVisible = true;
  artifact->spriteId = spriteId;
  // A null behaviour is allowed and gives an artifact without one.
  if (behaviour) artifact->InsertObject(behaviour, DskArtifactClass::BEHAVIOURS, 1);
  artifacts->InsertObject(artifact, 0, 1);
  return artifact;
}

// Writes the two lines an artifact made by AddSampleArtifact looks up: the name "x" gives "x_name"
// and "x_desc". Title and description are not escaped, so neither may hold a double quote.
std::string SampleArtifactTexts(const std::string& name, const char* title, const char* description) {
  return name + "_name = \"" + title + "\"\n" + name + "_desc = \"" + description + "\"\n";
}

namespace {

// The id is an owned string because most are put together from a constant and a suffix; the texts
// are literals and can stay pointers.
struct SampleText {
  std::string id;
  const char* text;
};

// Hero, companion and artifact ids are built from the same constants BuildDskHeroSample uses for
// its objects, so a renamed constant keeps texts and objects together.
std::vector<SampleText> HeroTextList() {
  const std::string hero = kSampleHeroClass;
  return {
      {hero + "_disp_name", "Wayfarer"},
      {hero + "_desc_fluff", "A lamplighter who walks the dark roads between towns."},
      {std::string(kSampleCompanion) + "_name", "Moth Squire"},
      {std::string(kSampleCompanion) + "_desc", "A young squire who follows any light into the dark."},
      {std::string(kSampleInnateArtifact) + "_name", "Lantern Oil"},
      {std::string(kSampleInnateArtifact) + "_desc", "The wayfarer's lantern never goes out."},
      {std::string(kSampleRewardArtifact) + "_name", "Ember Charm"},
      {std::string(kSampleRewardArtifact) + "_desc", "A warm stone that remembers every fire."},
      // The hero figure's tooltip in battle.
      {"character_ttip_cls", "Class"},
      {"character_ttip_hp", "Health"},
      {"character_ttip_block", "Block"},
      {"character_ttip_mana", "Mana"},
      {"character_ttip_cards_hand", "Cards in hand"},
      {"character_ttip_incoming_dmg", "Incoming damage"},
  };
}

// Companion cards gained on reaching a floor, "-" for one lost.
struct FloorCards {
  // Compared for equality with a floor's own number: an entry applies on that floor alone, and a
  // number no floor has is silently passed over.
  uint16_t floor;
  std::vector<const char*> changes;
};

}  // namespace

// Joins the texts of the list above with those of the artifact families. BuildDskHeroSample adds
// the same six families, so a family added there needs its texts added here.
std::string DskHeroTexts() {
  std::string text = "# The sample hero, its companion and its artifacts.\n";
  for (const SampleText& t : HeroTextList()) text += t.id + " = \"" + t.text + "\"\n";
  text += DskPickupArtifactTexts();
  text += DskBattleStartArtifactTexts();
  text += DskRewardArtifactTexts();
  text += DskLancetArtifactTexts();
  text += DskLocationArtifactTexts();
  text += DskPriceArtifactTexts();
  return text;
}

// Fills four managers in memory and saves nothing. The artifacts come before the companion because
// one of its floors hands out `reward`.
DskHeroSample BuildDskHeroSample() {
  StrongRef<DskCharacterManager> characters(new DskCharacterManager("Characters"));
  auto* hero = new DskCharacterClass(kSampleHeroClass);
  hero->utfPrefix = kSampleHeroClass;
  hero->startHp = 80;
  hero->startGemstones = 3;
  hero->SetUnlockedFromStart(true);
  characters->InsertObject(hero, 0, 1);

  StrongRef<DskCharacterLookManager> looks(new DskCharacterLookManager("Outfits"));
  auto* look = new DskCharacterLook(kSampleStarterLook);
  look->rarity = DskCharacterLook::kRarityStarter;
  look->className = kSampleHeroClass;
  look->dungHierarchy = FigureHierarchyFile(kSampleHeroClass);
  look->animObj = PortraitAnimFile(kSampleHeroClass);
  looks->InsertObject(look, 0, 1);
  // Adds further heroes to both managers, which is why it waits until the look manager exists as
  // well.
  AddDskCreationHeroes(characters.Get(), looks.Get());

  StrongRef<DskArtifactManager> artifacts(new DskArtifactManager("Artifacts"));
  auto* innate = new DskArtifactClass(kSampleInnateArtifact);
  innate->type = DskArtifactClass::TYPE_INNATE;
  innate->className = kSampleHeroClass;
  innate->isVisible = false;
  innate->startingCost = 0;
  artifacts->InsertObject(innate, 0, 1);
  auto* reward = new DskArtifactClass(kSampleRewardArtifact);
  reward->type = 1;
  reward->isVisible = true;
  reward->spriteId = 2;
  reward->SetTags("fire");
  artifacts->InsertObject(reward, 0, 1);
  AddDskPickupArtifacts(artifacts.Get());
  AddDskBattleStartArtifacts(artifacts.Get());
  AddDskRewardArtifacts(artifacts.Get());
  AddDskLancetArtifacts(artifacts.Get());
  AddDskLocationArtifacts(artifacts.Get());
  AddDskPriceArtifacts(artifacts.Get());

  StrongRef<DskCompanionManager> companions(new DskCompanionManager("Companions"));
  auto* companion = new DskCompanionClass(kSampleCompanion);
  companion->className = kSampleHeroClass;
  companion->look = kSampleStarterLook;
  // Offered to heroes of every torment level.
  companion->tormentRange = {0, 99};
  // Must come before the loop over Floors() below, which would otherwise have no floors to fill.
  companions->InsertObject(companion, 0, 1);  // gives it its twelve floors
  // Each entry lists what changes on that floor, not all the cards held there: floor 4 takes away
  // a strike and adds the honed one, and the shutters of floor 1 are not repeated.
  const FloorCards cards[] = {
      {1, {"+wayfarer_strike", "+wayfarer_strike", "+wayfarer_shutter", "+wayfarer_shutter"}},
      {4, {"-wayfarer_strike", "+wayfarer_strike_honed"}},
      // Listed before the loss it upgrades: the level-up still puts the barred shutter in its place.
      {8, {"+common_quick_step", "-wayfarer_shutter", "+wayfarer_shutter_barred"}},
  };
  for (DskCompanionFloorConfig* floor : companion->Floors().Members()) {
    // Grows by 4 a floor from 16: floor 6 gives 16 + 4 * 5 = 36 and floor 12 gives 60. The sum is
    // an int, hence the cast.
    floor->maxHp = static_cast<uint16_t>(16 + 4 * (floor->floor - 1));
    for (const FloorCards& f : cards)
      if (f.floor == floor->floor)
        for (const char* change : f.changes) {
          // Skips the sign to get the card's name: "-wayfarer_strike" becomes "wayfarer_strike"
          // with added set to false. Every entry needs its sign, or the name loses its first
          // letter and the card counts as lost.
          auto* config = new DskCompanionCardConfig(change + 1);
          config->SetAdded(change[0] == '+');
          floor->InsertObject(config, DskCompanionFloorConfig::CARDS, 1);
        }
    // Passes the very object already put into the artifact manager, not a second artifact of the
    // same name.
    if (floor->floor == 6) floor->InsertObject(reward, DskCompanionFloorConfig::ARTIFACTS, 1);
  }

  return {characters, looks, artifacts, companions};
}

// Builds the sample afresh and saves its four managers. `error` is set on failure and left alone
// on success.
bool SaveDskHeroContent(std::string& error) {
  DskHeroSample sample = BuildDskHeroSample();
  // All four saves run while this array is filled, so one that fails does not keep the later ones
  // from being tried.
  const std::pair<const char*, bool> saved[] = {{"characters", sample.characters->SaveAll()},
                                                {"outfits", sample.looks->SaveAll()},
                                                {"artifacts", sample.artifacts->SaveAll()},
                                                {"companions", sample.companions->SaveAll()}};
  // Reports the first failure in list order: if outfits and companions both fail, the message
  // names the outfits.
  for (const auto& [folder, ok] : saved)
    if (!ok) {
      error = std::string("cannot save the ") + folder + " into dsk";
      return false;
    }
  return true;
}

}  // namespace Vyr::Content
