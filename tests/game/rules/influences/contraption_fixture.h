#pragma once
// The turn-rule fixture with what contraptions need: the hero's resources, contraption classes
// tagged as such, monsters in the arena, and board frames that advance the battle clock and run the
// monsters' controllers as the battle does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/influences/modify_monsters_on_turn_begin_influence.h"
#include "game/rules/monsters/monster_hit_controller.h"
#include "tests/game/rules/influences/turn_rule_fixture.h"

namespace InfluenceTest {

class ContraptionFixture : public TurnRuleFixture {
 protected:
  void SetUp() override;

  // A class of the behaviour tagged "contraption", paid with `screws` screws per activation.
  DskInfluenceClass* AddContraption(const std::string& name, const std::string& behaviour, int32_t counter,
                                    int32_t screws);
  // Sets the hero's amount of the resource ("screws", "crystals", "cores").
  void SetResource(const char* resource, int32_t amount);
  int32_t Resource(const char* resource);
  // A monster at the point with that body radius.
  Vyr::StrongRef<DskMonsterObj> AddMonsterAt(float x, float y, float bodyRadius = 20.0f);
  // One board frame: the clock advances, the monsters run their controllers (unless `play` is
  // false, which keeps what they were given in their queues), the battle updates.
  void BoardFrame(float seconds, bool play = true);
  // The hits queued on the monster, oldest first.
  static std::vector<DskMonsterHitController*> Hits(DskMonsterObj* monster);
  // Forgets what the monsters have queued, as if it had played.
  void ClearQueues();

  // A state record of the contraption as the deciding peer sends it: its own base record, then the
  // pending activations, the card flag and these queue entries (targets and sequence number).
  using Entry = DskModifyMonstersOnTurnBeginInfluence::Activation;
  static Vyr::StrongRef<Vyr::VectorFile> Record(DskModifyMonstersOnTurnBeginInfluence* contraption,
                                                const std::vector<Entry>& entries, int32_t pending = 0);
  // Decodes the record into the contraption; its Tick in the next frame carries the entries out.
  static bool Receive(DskModifyMonstersOnTurnBeginInfluence* contraption, Vyr::VectorFile* record);
  // Runs the contraption's phase as the battle's influence state does: BeginExecute, then 0.05 s
  // frames of ExecuteStep followed by the influences' Tick, until it is done or `maxFrames` have run.
  // The frames taken.
  int RunContraptionPhase(DskInfluenceInstanceBase* contraption, int32_t phase, bool play = true,
                          int maxFrames = 1000);

  std::vector<Vyr::StrongRef<DskMonsterObj>> monsters;
};

}  // namespace InfluenceTest
