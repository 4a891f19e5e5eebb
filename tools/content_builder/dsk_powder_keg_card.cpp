// The card that plants the powder keg: aimed at one subsector of the arena, it leaves a keg there
// whose blast hits every foe standing in that subsector when it goes off.
#include "game/rules/blocks/damage_card_block.h"
#include "game/rules/blocks/plant_bomb_card_block.h"
#include "game/rules/content/card_manager.h"
#include "tools/content_builder/dsk_battlefield_content.h"

namespace Vyr::Content {

void AddPowderKegCardBlocks(DskCardManager* cards) {
  DskCardClass* card = cards->FindCardClass(kPowderKegCard);
  if (!card) return;
  card->targetType = kSubsectorTargetType;
  auto* plant = new DskPlantBombCardBlock("Plant powder keg");
  plant->bombInfluenceName = kPowderKegInfluence;
  // The blast: the keg hands its own subsector's monsters to these as the targets.
  auto* blast = new DskDamageCardBlock("Blast");
  blast->receivers = RECEIVERS_TARGETS;
  blast->channelA = 0;
  blast->range = {0, 32767};
  plant->InsertObject(blast, DskPlantBombCardBlock::ON_TARGET_SUBSECTOR, 1);
  card->InsertObject(plant, DskCardClass::ON_PLAY, 1);
}

}  // namespace Vyr::Content
