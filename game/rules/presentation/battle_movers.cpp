/*
 * Small helpers for the movers, without state of their own: thin wrappers over the easing curves,
 * a phase ratio, a copy of a body part's wobble, and a sound played in the current dungeon.
 */
#include "game/rules/presentation/battle_movers.h"

#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/dungeon_base.h"
#include "engine/anim/easing.h"
#include "engine/anim/hier_body_part.h"

namespace DskBattleMoversShared {

float S(float x) { return Vyr::EaseInOutQuad(x); }

float K(float x) { return Vyr::EaseBack(x); }

// Not clamped: 0.5 of a phase of 2 gives 0.25, while 3 gives 1.5.
float Portion(float x, float d) { return d > 0.0f ? x / d : 1.0f; }

Wobble WobbleOf(const Vyr::HierBodyPart* part) {
  return part ? Wobble{part->m_BobPhase, part->m_BobAmplitude, part->m_BobFrequency} : Wobble{};
}

void PlayTeleportSound(const char* name, Vyr::Point2D<float> at) {
  // Without a current dungeon no sound is played.
  if (EmwDungeonBase* scene = EmwDungeonBase::GetCurrent())
    scene->PlayDungSoundByName(name, at.x, at.y, 1.0f, 1.0f, 0.0f, EDSP_MEDIUM);
}

}  // namespace DskBattleMoversShared
