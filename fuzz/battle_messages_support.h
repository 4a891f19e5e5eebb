#pragma once
// The co-op battle the battle messages target plays and its seeds are recorded in: a server and a
// client on recording pools, each with its arena, both heroes at 30 hit points and two rats, the
// lobby messages that open each pool shared, and every peer in one of the battle's states.
#include "game/rules/battle/monster_prepare_battle_state_base.h"
#include "game/rules/battle/monster_turn_battle_state_base.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/coop_net/appear_battle_state_multi.h"
#include "game/rules/coop_net/player_turn_battle_state_multi.h"
#include "game/rules/battle/influence_battle_state_base.h"
#include "game/rules/coop_net/influence_battle_state_multi.h"
#include "game/rules/coop_net/monster_prepare_battle_state_multi.h"
#include "game/rules/coop_net/monster_turn_battle_state_multi.h"
#include "tests/game/rules/battle/coop_fixture.h"

namespace VyrFuzz {

class CoopBattle : public CoopTest::CoopFixture {
 public:
  // The state every peer starts in: its own start, or a state of the battle's turns.
  enum Start { OWN_START, APPEAR, PLAYER_TURN, INFLUENCES, MONSTER_PREPARE, MONSTER_TURN, kStarts };

  void TestBody() override {}
  void Begin(Start start) {
    SetUp();
    AddParty({Id(3), Id(5)});
    InstallArenas();
    DskMonsterClass* rat = AddMonsterClass("rat");
    for (auto& peer : peers) {
      PlaceMonster(*peer, rat, {700, 700}, 200);
      PlaceMonster(*peer, rat, {900, 900}, 201);
      for (const auto& other : peers) {
        DskCharacterDungeonComponent* piles = peer->FigureOf(other->id)->GetBattleComponent();
        piles->SetMaxHP(30, "");
        piles->SetHP(30, "");
      }
    }
    ShareLobbyMessages();
    if (start == OWN_START) return;
    MarkStarted();
    for (auto& peer : peers) {
      DskBattleState* state = nullptr;
      switch (start) {
        case APPEAR: state = new DskAppearBattleStateMulti(); break;
        case PLAYER_TURN: state = new DskPlayerTurnBattleStateMulti(); break;
        case INFLUENCES:
          state = new DskInfluenceBattleStateMulti(DskInfluenceBattleStateBase::PHASE_AFTER_PLAYERS);
          break;
        case MONSTER_PREPARE: state = new DskMonsterPrepareBattleStateMulti(); break;
        default: state = new DskMonsterTurnBattleStateMulti(); break;
      }
      peer->battle->SetState(state);
    }
  }
  void End() { TearDown(); }
  using CoopFixture::Frame;
  using CoopFixture::Id;
  using CoopFixture::peers;
};

}  // namespace VyrFuzz
