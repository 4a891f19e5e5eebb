// The keg influence and the card that plants it, and the rusting curse.
#include "tools/content_builder/dsk_battlefield_content.h"

#include "game/blocks/bomb_blocks.h"
#include "game/blocks/damage_block.h"
#include "game/content/card_manager.h"
#include "game/content/influence_class.h"
#include "game/content/param_objects.h"
#include "tools/content_builder/dsk_influences.h"

namespace Vyr::Content {

namespace {

template <class P>
void AddParam(DskInfluenceClass* cls, const char* name, typename P::ValueType value) {
  auto* param = new P(name);
  param->value = value;
  cls->InsertObject(param, DskInfluenceClass::PARAMS, 1);
}

// The shared group the keg card joins.
constexpr const char* kSharedGroup = "common";
// The keg's damage is the card's first value.
constexpr uint8_t kKegDamageChannel = 0;

}  // namespace

void AddBattlefieldInfluences(DskInfluenceManager* manager) {
  // Kegs stand side by side, one per subsector.
  DskInfluenceClass* keg = NewInfluence(manager, kPowderKegInfluence, "DskBombInfluence", "bomb", 1, 2);
  AddParam<ParamObjectString>(keg, "Hierarchy path", "props\\powder_keg.hie");
  // Two cinders into the hand of whoever holds the curse, every turn until it is lifted.
  DskInfluenceClass* curse = NewInfluence(manager, kRustingCurseInfluence, "DskCardAddInfluence", "curse", 2, 1);
  AddParam<ParamObjectString>(curse, "Card class", "common_cinder");
  AddParam<ParamObjectString>(curse, "Card tag", "");
  AddParam<ParamObjectBool>(curse, "All players", false);
  AddParam<ParamObjectBool>(curse, "Random player", false);
  AddParam<ParamObjectBool>(curse, "Is global", false);
}

void AddBattlefieldCards(DskCardManager* cards) {
  DskCardGroup* shared = nullptr;
  for (DskCardGroup* group : cards->Groups().Members())
    if (group->GetName() == kSharedGroup) shared = group;
  if (!shared) return;
  auto* card = new DskCardClass(kPowderKegCard);
  card->type = DskCardClass::TYPE_SKILL;
  card->rarity = 1;
  const int16_t values[5] = {14, 0, 0, 1, 0};
  std::copy(values, values + 5, card->values);
  card->weight = 1;
  card->tags.insert("fire");
  auto* plant = new DskPlantBombCardBlock("Plant keg");
  plant->bombInfluenceName = kPowderKegInfluence;
  // When the keg goes off it hits every monster around it.
  auto* blast = new DskDamageCardBlock("Blast");
  blast->receivers = RECEIVERS_TARGETS;
  blast->channelA = kKegDamageChannel;
  blast->range = {0, 32767};
  plant->InsertObject(blast, DskPlantBombCardBlock::ON_TARGET_SUBSECTOR, 1);
  card->InsertObject(plant, DskCardClass::ON_PLAY, 1);
  shared->InsertObject(card, DskCardGroup::CARDS, 1);
}

std::string BattlefieldTexts() {
  return std::string(kPowderKegCard) + "_title = \"Powder Keg\"\n" + kPowderKegCard +
         "_desc = \"Plant a keg in a corner of the arena. When it goes off it deals \\1 damage to every foe "
         "around it.\"\n";
}

}  // namespace Vyr::Content
