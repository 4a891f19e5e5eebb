/*
 * Trades permanent HP for an artifact drawn at generation time. GenerateItems fixes both the price
 * and the artifact, IsAvailable checks that the hero survives the price, and Execute pushes the
 * events in one step with no window. The order of the two entries is shared by all three: price at
 * 0, artifact at 1.
 */
#include "game/rules/artifacts/ritual.h"

#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/artifacts/location_artifact_actions.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/char_param_event.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(Ritual, DskLocationActionType)

using namespace LocationArtifactActionsShared;

int32_t Ritual::HpLoss(int32_t artifactType) {
  switch (artifactType) {
    case 1: return 2;
    case 2: return 4;
    case 3: return 6;
    default: return 0;
  }
}

DskLocationItemList Ritual::GenerateItems(DskLocationGenerationContext& context) {
  // Both entries exist without objects until a pick succeeds, so the early returns still give a
  // list of two, which IsAvailable refuses for lack of a price.
  DskLocationItemList items(2, DskLocationOptionObject{nullptr, true, true});
  const std::vector<DskArtifactClass*> candidates = NotOffered(GetArtifactCandidates(context.hero), context);
  if (candidates.empty()) return items;
  DskArtifactClass* pick = PickArtifactByType(candidates, context.random);
  if (!pick) return items;
  context.offeredArtifacts.insert(pick);
  Vyr::StrongRef<ParamObjectInt> loss(new ParamObjectInt(kHpLossName));
  // The price is stored with the offer, so Execute charges what was computed here and does not
  // work it out again.
  loss->value = HpLoss(pick->type);
  items[0].object = loss.Get();
  items[1].object = pick;
  return items;
}

bool Ritual::IsAvailable(DskCharacterInstanceBase* hero, const DskLocationItemList& items) {
  if (!hero || items.size() != 2) return false;
  auto* loss = ItemAs<ParamObjectInt>(items, 0);
  // Strictly less, so the hero keeps at least 1 HP: a type 3 artifact costs 6 and is refused at 6
  // HP but allowed at 7.
  return loss && ItemAs<DskArtifactClass>(items, 1) && loss->value < hero->GetCharParam(CP_CURRENT_HP);
}

bool Ritual::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                     IDskLocationScreen*) {
  auto* loss = ItemAs<ParamObjectInt>(items, 0);
  auto* artifact = ItemAs<DskArtifactClass>(items, 1);
  if (!hero || !loss || !artifact) return Vyr::Fail("Ritual::Execute -> no artifact");
  const int32_t hp = static_cast<int16_t>(loss->value);
  // Current HP and the maximum drop by the same amount: a type 2 artifact at 30 of 70 HP asks for
  // 26 of 66.
  hero->PushRunEvent(new DskCharParamEvent(CP_CURRENT_HP, -hp, false, false));
  hero->PushRunEvent(new DskCharParamEvent(CP_MAX_HP, -hp, true, false));
  hero->PushRunEvent(new DskAddArtifactEvent(artifact, std::string(), hero->GenerateArtifactInstanceId()));
  return true;
}

}  // namespace DskLocationActions
