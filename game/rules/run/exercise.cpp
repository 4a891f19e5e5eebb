/*
 * Performs the exercise action by pushing two events to the hero's run instead of changing HP
 * directly.
 */
#include "game/rules/run/exercise.h"

#include "engine/core/class_registry.h"
#include "engine/core/log_sink.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_base.h"

VYR_IMPLEMENT_CLASS(DskLocationActions::Exercise, "Exercise", &Vyr::NamedFactoryOf<DskLocationActions::Exercise>,
                    &Vyr::DefaultFactoryOf<DskLocationActions::Exercise>, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::Exercise, DskLocationActionType))

namespace DskLocationActions {

bool Exercise::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                       DskLocationItemList& items, IDskLocationScreen* screen) {
  // False tells the caller that nothing was pushed.
  if (!hero) return false;
  // Max HP goes before current HP, so in event order the limit has grown first: 50 of 50 becomes
  // 50 of 53, then 53 of 53.
  hero->PushRunEvent(new DskCharParamEvent(CP_MAX_HP, kHpGain, true, false));
  hero->PushRunEvent(new DskCharParamEvent(CP_CURRENT_HP, kHpGain, false, false));
  Vyr::Log(Vyr::LOG_TRACE, "Increased HP by %d", kHpGain);
  return true;
}

}  // namespace DskLocationActions
