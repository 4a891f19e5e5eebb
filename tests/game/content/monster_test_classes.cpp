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

}  // namespace MonsterTest
