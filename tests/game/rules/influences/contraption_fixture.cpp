/*
 * Equips the turn-rule battle for contraptions: resources counted in the hero's group, monsters of
 * a chosen size, and frames driven by hand. AddMonsterAt fills the list that the frame helpers and
 * ClearQueues walk, so a monster added another way is not run or cleared by them. In a frame the
 * clock moves first, then the monsters' controllers run, then the influences. Record and Receive
 * play the two ends of a state transfer.
 */
#include "tests/game/rules/influences/contraption_fixture.h"

#include <cmath>

#include "game/rules/influences/influence_support.h"

namespace InfluenceTest {

void ContraptionFixture::SetUp() {
  TurnRuleFixture::SetUp();
  for (const char* resource : {"screws", "crystals", "cores"}) AddClass(resource, "DskCountingInfluence", 1, 0);
  arena->GetSpace().Init(4, arena.Get(), 1, 0.0f, 0.0f);
}

DskInfluenceClass* ContraptionFixture::AddContraption(const std::string& name, const std::string& behaviour,
                                                      int32_t counter, int32_t screws) {
  DskInfluenceClass* cls = AddClass(name, behaviour, 2, counter);
  cls->SetTags("contraption");
  Set<ParamObjectInt>(cls, "Required Screws", screws);
  Set<ParamObjectBool>(cls, "Remove resources on successful activation", true);
  return cls;
}

void ContraptionFixture::SetResource(const char* resource, int32_t amount) {
  DskInfluenceInstanceBase* held = HeroGroup()->FindInfluenceByClass(resource);
  // Pushed on first use only; later calls overwrite the amount rather than add to it.
  if (!held) held = Push(resource);
  held->SetCounter(amount);
}

int32_t ContraptionFixture::Resource(const char* resource) {
  DskInfluenceInstanceBase* held = HeroGroup()->FindInfluenceByClass(resource);
  return held ? held->GetCounter() : 0;
}

Vyr::StrongRef<DskMonsterObj> ContraptionFixture::AddMonsterAt(float x, float y, float bodyRadius) {
  Vyr::StrongRef<DskMonsterObj> monster = AddMonster(x, y);
  monster->radius = bodyRadius;
  monsters.push_back(monster);
  return monster;
}

void ContraptionFixture::BoardFrame(float seconds, bool play) {
  // Rounded to whole milliseconds, so 0.05 s adds 50 even if the float product falls slightly
  // short.
  arena->battleClock += static_cast<uint32_t>(std::lround(seconds * 1000.0f));
  if (play)
    for (auto& monster : monsters) monster->ProcessControllers(arena.Get());
  Frame(seconds);
}

std::vector<DskMonsterHitController*> ContraptionFixture::Hits(DskMonsterObj* monster) {
  std::vector<DskMonsterHitController*> hits;
  for (auto& controller : monster->queuedControllers)
    if (auto* hit = Vyr::Cast<DskMonsterHitController>(controller.Get())) hits.push_back(hit);
  return hits;
}

void ContraptionFixture::ClearQueues() {
  for (auto& monster : monsters) {
    monster->queuedControllers.clear();
    // The running controller is held outside the queue and has to be dropped separately.
    monster->runningController.Reset();
  }
}

Vyr::StrongRef<Vyr::VectorFile> ContraptionFixture::Record(DskModifyMonstersOnTurnBeginInfluence* contraption,
                                                           const std::vector<Entry>& entries, int32_t pending) {
  using namespace DskInfluenceSupport;
  Vyr::StrongRef<Vyr::VectorFile> record(new Vyr::VectorFile);
  // The qualified call writes just the base part, bypassing an override. The rest follows by hand
  // in the order the decoder expects: one entry with two targets and sequence 5 becomes pending,
  // 0, 1, 2, both ids, 5.
  EXPECT_TRUE(contraption->DskContraptionInfluence::EncodeState(record.Get()));
  WriteI32(record.Get(), pending);
  WriteByte(record.Get(), 0);
  WriteI32(record.Get(), int32_t(entries.size()));
  for (const Entry& entry : entries) {
    WriteI32(record.Get(), int32_t(entry.targets.size()));
    for (uint32_t id : entry.targets) WriteI32(record.Get(), int32_t(id));
    WriteI32(record.Get(), entry.sequence);
  }
  return record;
}

bool ContraptionFixture::Receive(DskModifyMonstersOnTurnBeginInfluence* contraption, Vyr::VectorFile* record) {
  // Writing leaves the position at the end, so decoding needs the rewind; it also lets one record
  // be received twice.
  record->Seek(0, Vyr::File::SEEK_FROM_START);
  return contraption->DecodeState(record);
}

int ContraptionFixture::RunContraptionPhase(DskInfluenceInstanceBase* contraption, int32_t phase, bool play,
                                            int maxFrames) {
  constexpr float kFrame = 0.05f;
  contraption->BeginExecute({phase, battle.Get(), contraption->GetLinkedCharacterId()});
  int frames = 0;
  while (frames < maxFrames) {
    ++frames;
    arena->battleClock += static_cast<uint32_t>(std::lround(kFrame * 1000.0f));
    if (play)
      for (auto& monster : monsters) monster->ProcessControllers(arena.Get());
    const bool done = contraption->ExecuteStep({{phase, battle.Get(), contraption->GetLinkedCharacterId()}, kFrame});
    Frame(kFrame);
    if (done) break;
  }
  // Equals maxFrames both when the phase ended on the last frame and when it never ended; no
  // failure is raised here.
  return frames;
}

}  // namespace InfluenceTest
