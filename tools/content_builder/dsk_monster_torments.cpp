// The sample torments that make monsters stronger: one for each kind of monster modifier.
#include "game/rules/run/torment_class.h"
#include "game/rules/torments/immune_monsters_torment_modifier.h"
#include "game/rules/torments/modify_monsters_endless_modifier.h"
#include "game/rules/torments/modify_monsters_modifier.h"
#include "tools/content_builder/dsk_torment_content.h"

namespace Vyr::Content {

namespace {

// A torment whose parameter, with its range and default, is the modifier's percent.
DskTormentClass* AddParamTorment(DskTormentSample& sample, const std::string& name, const std::string& title,
                                 const std::string& description, int32_t low, int32_t high, int32_t value) {
  // The final argument is the same 1 for each torment made here. The helper sets up the parameter
  // but inserts no modifier, so each caller has to add its own; the three numbers are stored as
  // given, without a check that the default lies between low and high.
  DskTormentClass* torment = AddSampleTorment(sample, name, title, description, 1);
  torment->hasParam = true;
  torment->paramMin = low;
  torment->paramMax = high;
  torment->paramDefault = value;
  return torment;
}

}  // namespace

// The description's \1 stands for the percent, so with the default of 25 the first torment reads
// "Monsters have 25% more health."
void AddDskMonsterTorments(DskTormentSample& sample) {
  DskTormentClass* health = AddParamTorment(sample, "torment_monster_health", "Hardy Monsters",
                                            "Monsters have \\1% more health.", 5, 100, 25);
  // Only a name is passed: the modifier keeps its class's own settings, whereas the endless one
  // below is told which value to change.
  health->InsertObject(new DskModifyMonstersModifier("health"), DskTormentClass::MODIFIERS, 1);

  DskTormentClass* endless = AddParamTorment(sample, "torment_endless_monster_strength", "Ever Stronger Monsters",
                                             "Past the twelfth floor, monsters gain \\1% more strength per floor.",
                                             1, 50, 10);
  auto* strength = new DskModifyMonstersEndlessModifier("strength");
  // The constant comes from DskModifyMonstersModifier, though the object is of the endless class.
  strength->param = DskModifyMonstersModifier::PARAM_STRENGTH;
  strength->monsters = 2;
  endless->InsertObject(strength, DskTormentClass::MODIFIERS, 1);

  // The percent is a chance here, so the upper end of 100 makes the immunity certain.
  DskTormentClass* immune = AddParamTorment(sample, "torment_immune_monsters", "Stubborn Monsters",
                                            "Your monsters have a \\1% chance to be immune to stun and to freeze.",
                                            5, 100, 30);
  immune->InsertObject(new DskImmuneMonstersTormentModifier("immunity"), DskTormentClass::MODIFIERS, 1);
}

}  // namespace Vyr::Content
