#pragma once
// A sample battle of the sample hero, stopped where the artifact conversion has just been entered,
// with artifact classes made by the test and given to the hero before the battle starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/rules/coop_net/artifact_convert_battle_state_base.h"
#include "game/rules/coop_net/artifact_convert_battle_state_single.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/run_map.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace BattleStartTest {

using Vyr::StrongRef;

class BattleStartTest : public SampleBattle::SampleBattleTest {
 protected:
  void SetUp() override {
    SampleBattleTest::SetUp();
    hero = SampleBattle::MakeHero(2);
  }
  void TearDown() override {
    state.Reset();
    battle.reset();
    hero.Reset();
    artifacts.clear();
    SampleBattleTest::TearDown();
  }

  // An artifact class with the behaviours, kept alive by the test.
  DskArtifactClass* Artifact(const std::string& name, bool visible, std::vector<DskArtifactBehaviour*> behaviours) {
    StrongRef<DskArtifactClass> cls(new DskArtifactClass(name));
    cls->isVisible = visible;
    for (DskArtifactBehaviour* behaviour : behaviours) cls->InsertObject(behaviour, DskArtifactClass::BEHAVIOURS, 1);
    artifacts.push_back(cls);
    return cls.Get();
  }
  DskArtifactInstance* Give(DskArtifactClass* cls, uint8_t artifactState = DskArtifactInstance::STATE_ACTIVE,
                            const std::string& parameter = "") {
    StrongRef<DskArtifactInstance> artifact(new DskArtifactInstance(cls, int16_t(hero->GenerateArtifactInstanceId())));
    artifact->SetState(artifactState);
    artifact->SetParameter(parameter);
    hero->InsertObject(artifact.Get(), DskRunHooks::kArtifactsGroup, 1);
    return artifact.Get();
  }
  // The hero's selected fight on `floor` is against that monster.
  void SetFightOn(DskCharacterInstanceBase* who, int32_t floor, const char* monster) {
    auto* path = const_cast<DskRunMapPath*>(who->GetRunMap().GetSelectedPath(floor));
    ASSERT_NE(path, nullptr);
    path->monsterClass = DskMonsterManager::Instance()->FindByName(monster);
  }
  static DskInfluenceClass* Influence(const char* name) { return DskInfluenceManager::Instance()->FindByName(name); }
  static DskCardClass* Card(const char* name) { return DskCardManager::Instance()->FindCardClass(name); }

  // Frames the battle until the artifact conversion is the current state; `withScreen` gives it a
  // battle screen set up for the hero, as the game's is before the battle starts.
  void StartBattle(bool withScreen = false) {
    battle = std::make_unique<SampleBattle::Battle>(hero.Get(), 7, withScreen);
    if (withScreen) battle->Screen()->Init(hero.Get());
    auto converting = [&] {
      return dynamic_cast<DskArtifactConvertBattleStateSingle*>(battle->Controller()->GetState()) != nullptr;
    };
    ASSERT_TRUE(battle->RunUntil(SampleBattle::Player::Idle, converting, 400));
    state = dynamic_cast<DskArtifactConvertBattleStateSingle*>(battle->Controller()->GetState());
    ASSERT_NE(state.Get(), nullptr);
    ASSERT_EQ(state->elapsed, 0.0f);
    // The state waits for an idle board; the battle runs until the state's first counted frame, so
    // the state has seen exactly one frame of kFirstFrame when the test takes over.
    for (int frame = 0; frame < 400 && state->elapsed == 0.0f; ++frame) battle->Frame(kFirstFrame);
    ASSERT_EQ(state->elapsed, kFirstFrame);
  }
  static constexpr float kFirstFrame = 0.05f;
  DskBattleControllerBase* Controller() const { return battle->Controller(); }
  DskCharacterDungeonComponent* Piles() const { return hero->GetDungeonComponent(); }
  DskCharacterObj* Figure() const { return Piles()->GetCharacterObj(); }
  // The names of the cards of a pile, in order.
  std::vector<std::string> PileNames(uint8_t pile) const {
    std::vector<std::string> names;
    for (DskCardInstance* card : Piles()->Pile(pile)) names.push_back(card->GetCardClass()->GetName());
    return names;
  }
  size_t CountInPile(uint8_t pile, const std::string& name) const {
    size_t n = 0;
    for (const std::string& card : PileNames(pile)) n += card == name;
    return n;
  }

  StrongRef<DskCharacterInstanceSingle> hero;
  std::unique_ptr<SampleBattle::Battle> battle;
  StrongRef<DskArtifactConvertBattleStateSingle> state;
  std::vector<StrongRef<DskArtifactClass>> artifacts;
};

}  // namespace BattleStartTest
