/*
 * Applies one block change to a living hero as the controller starts, with a sound and effect that
 * fit the change. Setup must come first, as it supplies the amount. The card play kept beside it
 * travels with the encoded controller and lets UsesCardContext recognise that play later.
 */
#include "game/rules/board/character_block_controller.h"

#include <numbers>

#include "engine/core/log_fail.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj_controller.h"
#include "game/rules/board/dungeon.h"

VYR_IMPLEMENT_CLASS(DskCharacterBlockController, "DskCharacterBlockController", nullptr,
                    &Vyr::UnnamedFactoryOf<DskCharacterBlockController>, nullptr, nullptr,
                    VYR_BASE(DskCharacterBlockController, DskCharacterObjController))

void DskCharacterBlockController::Setup(int32_t change_, bool defaultEffect_, const DskCardContext* context,
                                        bool hasContext) {
  change = change_;
  defaultEffect = defaultEffect_;
  if (hasContext && context) cache.emplace().Assign(*context);
}

void DskCharacterBlockController::NotifyStart(DskDungeon* arena, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  if (!hero || !hero->IsAlive()) return;
  // Holds the controller until the method ends, even if a call below drops the last other
  // reference to it.
  Vyr::StrongRef<DskCharacterBlockController> self(this);
  DskCharacterObjController::NotifyStart(arena, figure);
  DskCharacterDungeonComponent* component = hero->GetBattleComponent();
  const int32_t before = component->block;
  const int16_t after = Changed(before, 0, component->maxBlock);
  component->SetBlock(after, "");
  // A change that leaves the block as it was, for example a gain of 0, is silent.
  if (!defaultEffect || before == after) return;
  // The zero cases are tested first: 0 to 5 appears, 5 to 0 is destroyed, 3 to 8 blocks, 8 to 3 is
  // a hit.
  const char* sound = before == 0   ? "sound_emw\\shield_appear.ogg"
                      : after == 0  ? "sound_emw\\shield_destroy.ogg"
                      : before < after ? "sound_emw\\shield_block.ogg"
                                       : "sound_emw\\shield_hit.ogg";
  hero->PlaySound(arena, sound);
  if (after > before && arena) arena->AddFxToObj("effects\\all_block_fx.vyr", hero, true, true);
}

bool DskCharacterBlockController::Update(DskDungeon*, DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  // True only when the hero is missing or dead.
  return !hero || !hero->IsAlive();
}

template <class S>
bool DskCharacterBlockController::Fields(S& s) {
  // One field list serves both WriteFields and ReadFields, which keeps the two layouts the same.
  return s(cache);
}

void DskCharacterBlockController::Encode(Vyr::File* stream) {
  DskCharacterValueController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterBlockController::Decode(Vyr::File* stream) {
  // The base part is read first, as Encode wrote it; if it fails, the cache is not read.
  return DskCharacterValueController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

bool DskCharacterBlockController::UsesCardContext(const DskCardContext& context) {
  return cache && cache->Matches(context);
}
