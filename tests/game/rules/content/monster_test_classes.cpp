#include "tests/game/rules/content/monster_test_classes.h"

namespace MonsterTest {

VYR_CLASS(StandInAction, DskMonsterActionBase)
VYR_BUILDABLE_FROM_STREAMS(StandInAction)
VYR_CLASS(OtherStandInAction, StandInAction)
VYR_BUILDABLE_FROM_STREAMS(OtherStandInAction)
VYR_CLASS(StandInFeature, DskMonsterFeatureBase)
VYR_BUILDABLE_FROM_STREAMS(StandInFeature)

}  // namespace MonsterTest
