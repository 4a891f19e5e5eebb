/*
 * Registers the fixture's TestLeaf as a class named "MonsterBehaviourTestLeaf" with
 * DskMonsterActionBase as its base.
 */
#include "tests/game/monsters/monster_fixture.h"

namespace MonsterBehaviourTest {

VYR_IMPLEMENT_CLASS(TestLeaf, "MonsterBehaviourTestLeaf", &Vyr::NamedFactoryOf<TestLeaf>,
                    &Vyr::DefaultFactoryOf<TestLeaf>, nullptr, nullptr, VYR_BASE(TestLeaf, DskMonsterActionBase))

}  // namespace MonsterBehaviourTest
