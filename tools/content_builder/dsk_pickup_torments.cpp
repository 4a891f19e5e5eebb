// The sample torments that act once, when taken: one lowers the hero's maximum HP, one gives fire
// cards.
#include "game/rules/run/character_instance_base.h"
#include "game/rules/torments/change_param_torment_modifier.h"
#include "game/rules/torments/give_status_torment_modifier.h"
#include "tools/content_builder/dsk_torment_content.h"

namespace Vyr::Content {

void AddDskPickupTorments(DskTormentSample& sample) {
  DskTormentClass* frail = AddSampleTorment(sample, "torment_frailty", "Frailty",
                                            "Your maximum HP is lowered by \\1 when you take this torment.", 1);
  // The player-facing text shows the parameter at \1, here between 1 and 20 and 5 by default, so
  // the default must stay within the bounds.
  frail->hasParam = true;
  frail->paramMin = 1;
  frail->paramMax = 20;
  frail->paramDefault = 5;
  auto* param = new DskChangeParamTormentModifier("lower_max_hp");
  // Names which value is changed; no amount is set on the modifier itself, unlike the range on the
  // torment.
  param->param = CP_MAX_HP;
  frail->InsertObject(param, DskTormentClass::MODIFIERS, 1);

  DskTormentClass* kindling = AddSampleTorment(sample, "torment_kindling", "Kindling",
                                               "Add \\1 fire attacks to your deck when you take this torment.", 1);
  kindling->hasParam = true;
  kindling->paramMin = 1;
  kindling->paramMax = 3;
  kindling->paramDefault = 2;
  auto* give = new DskGiveStatusTormentModifier("give_cards");
  // Narrows the cards twice: three types are excluded, and the "fire" tag is required. Without the
  // tag the description's promise of fire attacks would not hold.
  give->allowType1 = false;
  give->allowType2 = false;
  give->allowType3 = false;
  give->requiredTags = {"fire"};
  kindling->InsertObject(give, DskTormentClass::MODIFIERS, 1);
}

}  // namespace Vyr::Content
