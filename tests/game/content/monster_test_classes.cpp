#include "tests/game/content/monster_test_classes.h"

namespace MonsterTest {

VYR_IMPLEMENT_CLASS(StandInAction, "StandInAction", &Vyr::NamedFactoryOf<StandInAction>,
                    &Vyr::DefaultFactoryOf<StandInAction>, nullptr, nullptr,
                    VYR_BASE(StandInAction, DskMonsterActionBase))
VYR_BUILDABLE_FROM_STREAMS(StandInAction)
VYR_IMPLEMENT_CLASS(OtherStandInAction, "OtherStandInAction", &Vyr::NamedFactoryOf<OtherStandInAction>,
                    &Vyr::DefaultFactoryOf<OtherStandInAction>, nullptr, nullptr,
                    VYR_BASE(OtherStandInAction, StandInAction))
VYR_BUILDABLE_FROM_STREAMS(OtherStandInAction)
VYR_IMPLEMENT_CLASS(StandInFeature, "StandInFeature", &Vyr::NamedFactoryOf<StandInFeature>,
                    &Vyr::DefaultFactoryOf<StandInFeature>, nullptr, nullptr,
                    VYR_BASE(StandInFeature, DskMonsterFeatureBase))
VYR_BUILDABLE_FROM_STREAMS(StandInFeature)

DskMonsterActionBase* StandInKinds::CreateBuiltIn(BuiltIn which, const std::string& name) {
  auto* action = new StandInAction(name);
  if (which == FALLBACK_WAIT) action->kind = KIND_SPECIAL;
  if (which == MOVE_IF_NO_TARGET) action->ownCounters = 1;
  return action;
}

IDskMonsterActionKinds::Facts StandInKinds::Describe(DskMonsterActionBase* action) {
  Facts facts;
  if (auto* standIn = Vyr::Cast<StandInAction>(action)) {
    facts.kind = standIn->kind;
    facts.attackTarget = standIn->target;
    facts.specialType = standIn->specialType;
    facts.influence = standIn->influence;
  }
  return facts;
}

void StandInKinds::SetMove(DskMonsterActionBase* move, uint8_t style, float speed) {
  if (auto* standIn = Vyr::Cast<StandInAction>(move)) {
    standIn->style = style;
    standIn->speed = speed;
  }
}

}  // namespace MonsterTest
