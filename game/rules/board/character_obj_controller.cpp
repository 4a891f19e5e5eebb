/*
 * Gives hero controllers their shared helpers: decoding from a stream, casting a figure to the
 * hero, and working out how long a value change lasts. The value controller adds a signed change
 * and an effect flag, streams them after the base part, and limits the resulting value to a range.
 */
#include "game/rules/board/character_obj_controller.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "dungeon/objects/action_mover.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/generic_effect_params.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hier_mover_idle.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/field_stream.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/controller_sync.h"
#include "game/rules/board/dungeon.h"

namespace {
// If high lies below low the range shrinks to low alone, since std::clamp needs ordered bounds:
// low 0 and high -3 give 0.
int16_t Clamp16(int32_t value, int32_t low, int32_t high) {
  return static_cast<int16_t>(std::clamp(value, low, std::max(low, high)));
}

// Speed factors at or below 0 (or not a number) would divide by zero.
float SafeFactor(float factor) { return factor > 0.1f ? factor : 0.1f; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskCharacterObjController, "DskCharacterObjController", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(DskCharacterObjController, DskDungeonObjController))

// ---- base ----

Vyr::StrongRef<DskCharacterObjController> DskCharacterObjController::DecodeAction(Vyr::File* stream) {
  Vyr::StrongRef<DskDungeonObjController> decoded =
      DskObjControllerTypes::DecodeAction(DskObjControllerTypes::HERO, stream);
  // The cast yields null for a controller of another class, so callers must check the result.
  return Vyr::StrongRef<DskCharacterObjController>(Vyr::Cast<DskCharacterObjController>(decoded.Get()));
}

DskCharacterObj* DskCharacterObjController::Hero(DskMultiplayerObj* figure) {
  return Vyr::Cast<DskCharacterObj>(figure);
}

uint32_t DskCharacterObjController::ValueChangeDuration(bool defaultEffect) {
  // Without the default effect a change lasts 1 ms; otherwise a speed factor of 2 gives 250 ms and
  // the lowest factor, 0.1, gives 5000 ms.
  if (!defaultEffect) return 1;
  DskDungeon* arena = DskDungeon::Instance();
  return static_cast<uint32_t>(500.0f / SafeFactor(arena ? arena->monsterSpeedFactor : 1.0f));
}

// ---- value changes ----

template <class S>
bool DskCharacterValueController::Fields(S& s) {
  return s(change, defaultEffect);
}

void DskCharacterValueController::Encode(Vyr::File* stream) {
  DskCharacterObjController::Encode(stream);
  Vyr::WriteFields(stream, *this);
}

bool DskCharacterValueController::Decode(Vyr::File* stream) {
  // Reads in the order Encode writes, base part first, and stops if that fails.
  return DskCharacterObjController::Decode(stream) && Vyr::ReadFields(stream, *this);
}

DskCharacterDungeonComponent* DskCharacterValueController::Values(DskMultiplayerObj* figure) {
  DskCharacterObj* hero = Hero(figure);
  // Null when the figure is no hero or has no battle values.
  return hero ? hero->GetBattleComponent() : nullptr;
}

int16_t DskCharacterValueController::Changed(int32_t value, int32_t low, int32_t high) const {
  // The change is bounded first, so a huge one from a stream cannot overflow the sum with a 16-bit
  // value. A value of 7 with change -10 in the range 0 to 20 gives -3, which becomes 0.
  return Clamp16(value + std::clamp(change, -65536, 65536), low, high);
}
