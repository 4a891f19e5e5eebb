/*
 * Registers the test leaf with the class system, with factories to create it, and turns raw
 * payload bytes into a controller by wrapping them in an in-memory file and decoding them as the
 * monster kind.
 */
#include "tests/game/rules/monsters/monster_fixture.h"

#include "engine/storage/vector_file.h"
#include "game/rules/board/controller_sync.h"

namespace MonsterBehaviourTest {

VYR_IMPLEMENT_CLASS(TestLeaf, "MonsterBehaviourTestLeaf", &Vyr::NamedFactoryOf<TestLeaf>,
                    &Vyr::DefaultFactoryOf<TestLeaf>, nullptr, nullptr, VYR_BASE(TestLeaf, DskMonsterActionBase))

Vyr::StrongRef<DskDungeonObjController> DecodeMonsterController(const std::vector<uint8_t>& bytes) {
  Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile);
  file->Bytes() = bytes;
  return DskObjControllerTypes::DecodeAction(DskObjControllerTypes::MONSTER, file.Get());
}

}  // namespace MonsterBehaviourTest
