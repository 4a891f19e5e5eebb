/*
 * Carries out the rewards that need no window: Execute pushes its run events and returns true, so
 * the option is done at once and Finalize is not overridden. The artifact trade spans three calls:
 * generating the items draws a class and records it in the shared context, the availability check
 * looks for that drawn entry, and Execute gives exactly that class without drawing again.
 * NullAction needs only its registration here.
 */
#include "game/rules/run/location_basic_actions.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"

// These strings are the names an action's type is looked up by, so renaming one turns actions that
// still use the old name into a NullAction.
VYR_IMPLEMENT_CLASS(DskLocationActions::NullAction, "NullAction", &Vyr::NamedFactoryOf<DskLocationActions::NullAction>,
                    &Vyr::DefaultFactoryOf<DskLocationActions::NullAction>, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::NullAction, DskLocationActionType))
VYR_IMPLEMENT_CLASS(DskLocationActions::Exercise, "Exercise", &Vyr::NamedFactoryOf<DskLocationActions::Exercise>,
                    &Vyr::DefaultFactoryOf<DskLocationActions::Exercise>, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::Exercise, DskLocationActionType))
VYR_IMPLEMENT_CLASS(DskLocationActions::CommonArtifact, "CommonArtifact",
                    &Vyr::NamedFactoryOf<DskLocationActions::CommonArtifact>,
                    &Vyr::DefaultFactoryOf<DskLocationActions::CommonArtifact>, nullptr, nullptr,
                    VYR_BASE(DskLocationActions::CommonArtifact, DskLocationActionType))

namespace DskLocationActions {

bool Exercise::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                       DskLocationItemList& items, IDskLocationScreen* screen) {
  if (!hero) return false;
  // Max HP goes up first so the HP gain has room: a hero at 80 of 80 ends at 83 of 83 and is not
  // above the maximum in between.
  hero->PushRunEvent(new DskCharParamEvent(CP_MAX_HP, kHpGain, true, false));
  hero->PushRunEvent(new DskCharParamEvent(CP_CURRENT_HP, kHpGain, false, false));
  Vyr::Log(Vyr::LOG_TRACE, "Increased HP by %d", kHpGain);
  return true;
}

// A null hero gives no candidates, and so the same null entry as an exhausted pool.
DskLocationItemList CommonArtifact::GenerateItems(DskLocationGenerationContext& context) {
  std::vector<DskArtifactClass*> candidates = GetArtifactCandidates(context.hero);
  std::erase_if(candidates, [&](const DskArtifactClass* cls) {
    return cls->type != 1 || context.offeredArtifacts.count(cls) != 0;
  });
  // The list has its one entry even when nothing can be drawn; the null object in it is what makes
  // IsAvailable return false.
  DskLocationItemList items(1, DskLocationOptionObject{nullptr, true, true});
  if (candidates.empty()) return items;
  // The empty case has returned above, so the modulo never divides by zero. With 5 candidates a
  // random value of 17 picks index 2; the result depends on the candidates' order as well as on
  // the seed.
  DskArtifactClass* drawn = candidates[context.random.Next() % candidates.size()];
  items[0].object = drawn;
  // Recorded at once, so options generated later from the same context leave this class out.
  context.offeredArtifacts.insert(drawn);
  return items;
}

bool CommonArtifact::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  return !items.empty() && Vyr::Cast<DskArtifactClass>(items[0].object.Get()) != nullptr;
}

bool CommonArtifact::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase* locationOwner,
                             DskLocationItemList& items, IDskLocationScreen* screen) {
  // An empty list, a null entry and an object of another kind all end as null here and fail before
  // any event is pushed.
  DskArtifactClass* artifact = items.empty() ? nullptr : Vyr::Cast<DskArtifactClass>(items[0].object.Get());
  if (!artifact || !hero) return Vyr::Fail("CommonArtifact::Execute -> no artifact");
  hero->PushRunEvent(new DskAddArtifactEvent(artifact, "", hero->GenerateArtifactInstanceId()));
  ReportArtifactChosen(artifact);
  return true;
}

}  // namespace DskLocationActions
