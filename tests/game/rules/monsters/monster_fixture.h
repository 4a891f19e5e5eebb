#pragma once
// An arena with one hero (from the battle fixture), a monster class with the real built-in actions
// and one monster of it, and a leaf whose answer the test sets.
#include <gtest/gtest.h>

#include <string>

#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_functional_action_base.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_controllers.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/battle_fixture.h"
#include "tests/support/byte_builder.h"

namespace MonsterBehaviourTest {

// Hand-built controller payloads: the type byte and the common header without observers first.
struct ControllerBytes : VyrTest::LittleEndianBytes<ControllerBytes> {
  ControllerBytes& Head(uint8_t type, uint32_t start, uint32_t sequence, uint32_t cause) {
    return U8(type).U32(start).U32(sequence).U32(cause).U32(0).U32(0);
  }
};

// The monster controller the bytes decode to, or null.
Vyr::StrongRef<DskDungeonObjController> DecodeMonsterController(const std::vector<uint8_t>& bytes);

template <class T>
Vyr::StrongRef<T> Make() {
  return Vyr::StrongRef<T>(new T);
}

// A leaf that accepts or refuses as told and counts how often it was asked.
class TestLeaf : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(TestLeaf)
 public:
  explicit TestLeaf(std::string name) : DskMonsterActionBase(std::move(name)) {}
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase*, DskMonsterObj*) override {
    ++asks;
    return accepts ? this : nullptr;
  }
  bool CanFail() override { return canFail; }
  std::string GetDefaultUtfPrefix() override { return "test_leaf"; }
  int32_t GetDefaultSpriteId() override { return 1; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void CollectResources(DskResourceList&) override {}

  bool accepts = true;
  bool canFail = false;
  int asks = 0;
};

class MonsterFixture : public BattleTest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    monsterClass = new DskMonsterClass("ghoul");
    monster = DskMonsterObj::CreateOn(*arena, 0, 0);
  }
  void TearDown() override {
    monster.Reset();
    monsterClass.Reset();
    BattleFixture::TearDown();
  }

  // Puts the intent into the class and gives the monster fresh counters of the class.
  template <class T>
  T* AddIntent(T* intent) {
    monsterClass->InsertObject(intent, DskMonsterClass::INTENTS, 1);
    monster->SetMonsterClass(monsterClass.Get());
    return intent;
  }
  static TestLeaf* Leaf(DskMonsterActionBase* parent, const char* name, bool accepts = true,
                        Vyr::VyrGroup group = DskMonsterIntentListAction::INTENTS) {
    auto* leaf = new TestLeaf(name);
    leaf->accepts = accepts;
    EXPECT_EQ(parent->InsertObject(leaf, group, 1), group);
    return leaf;
  }
  DskMonsterActionBase* Choose(DskMonsterActionBase* node) { return node->GetMonsterAction(arena.Get(), monster.Get()); }

  Vyr::StrongRef<DskMonsterClass> monsterClass;
  Vyr::StrongRef<DskMonsterObj> monster;
};

}  // namespace MonsterBehaviourTest
