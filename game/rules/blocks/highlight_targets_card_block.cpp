/*
 * Gives the player aiming hints while a card is being previewed. Prepare acts only when the
 * kPreview flag is set, then asks the dungeon for range rings and a subsector and sets outlines on
 * the targets, each controlled by its own flag. It returns true on every path, so this block
 * cannot refuse a play. The outlines are set with a time of 0.1, so they have to be renewed by
 * further preview passes to stay visible.
 */
#include "game/rules/blocks/highlight_targets_card_block.h"

#include <utility>

#include "game/rules/blocks/block_support.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"
#include "game/rules/monsters/monster_obj.h"

using namespace DskBlockSupport;

VYR_CLASS(DskHighlightTargetsCardBlock, DskCardBlockBase)
VYR_BUILDABLE_FROM_STREAMS(DskHighlightTargetsCardBlock)

void DskHighlightTargetsCardBlock::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskHighlightTargetsCardBlock;
  Vyr::AddMemberField(cls, "Highlight Targets", &C::highlightTargets);
  Vyr::AddMemberField(cls, "Highlight Near Range", &C::highlightNearRange);
  Vyr::AddMemberField(cls, "Highlight Far Range", &C::highlightFarRange);
}

DskHighlightTargetsCardBlock::DskHighlightTargetsCardBlock(std::string name) : DskCardBlockBase(std::move(name)) {}

bool DskHighlightTargetsCardBlock::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskCardBlockBase::Serialize(s) || !SerializeVersionUpTo(s, kVersion, kVersion, version) ||
      !DskRecord::SerializeBool(s, highlightTargets) || !DskRecord::SerializeBool(s, highlightNearRange) ||
      !DskRecord::SerializeBool(s, highlightFarRange))
    return false;
  // Version 1 data ends after the three flags, so the subsector fields keep the values they had.
  if (version < 2) return true;
  if (!DskRecord::SerializeBool(s, highlightSubsector)) return false;
  // The channel byte follows only when the flag is set; reading it regardless would shift
  // everything stored after it.
  return !highlightSubsector || DskRecord::SerializeByte(s, subsectorChannel);
}

bool DskHighlightTargetsCardBlock::Prepare(DskCardContext context, uint32_t prepareFlags) {
  if (!(prepareFlags & kPreview)) return true;
  DskDungeon* arena = context.dungeon;
  // Ring 0 is the near range and ring 1 the far one.
  if (arena && highlightNearRange) arena->RequestRangeRing(0);
  if (arena && highlightFarRange) arena->RequestRangeRing(1);
  if (highlightTargets && context.character) {
    IDskBattleCharacter* hero = context.character->GetCharacter();
    // Without a hero the colour of sector 0 is used.
    const Vyr::Color color(DskSectorColorHelper::GetHighlightColor(hero ? hero->GetSectorColor() : 0));
    // Targets that are neither monsters nor hero figures get no outline.
    for (DskMultiplayerObj* target : context.targets)
      if (Vyr::Cast<DskMonsterObj>(target) || Vyr::Cast<DskCharacterObj>(target))
        target->outlines.Set(color, context.character->id, true, kOutlineTime);
  }
  if (highlightSubsector && arena) {
    // The channel packs sector and ring into one number, sector times ten plus ring: 31 lights
    // ring 1 of sector 3, while 42 is skipped because it ends in 2.
    const int16_t v = context.params ? context.params->ReadChannel(subsectorChannel)
                                     : DskCardParams::ReadChannel({}, subsectorChannel);
    // Ring 2 lies outside the rings; negative numbers and other sectors or rings name no subsector.
    if (v >= 0 && v % 10 != 2) arena->HighlightSubsector(v / 10, v % 10);
  }
  return true;
}
