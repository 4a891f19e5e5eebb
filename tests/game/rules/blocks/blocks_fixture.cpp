/*
 * Sets up and tears down the board that block tests run on, and implements the probes that turn
 * what a block does into text or stored values a test can compare. Effects, probe blocks and value
 * probes append to function-static lists, which outlive a single test, so SetUp empties them after
 * the base fixture is ready. Contexts built here point at the played card's own parameters, so a
 * block's write stays visible to the next context of the same test.
 */
#include "tests/game/rules/blocks/blocks_fixture.h"

namespace BlocksTest {

VYR_IMPLEMENT_CLASS(RecordingEffect, "BlocksTestRecordingEffect", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(RecordingEffect, DskActionFXBase))
VYR_IMPLEMENT_CLASS(ProbeBlock, "BlocksTestProbeBlock", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(ProbeBlock, DskCardBlockBase))

namespace {
// Targets become stable text: a null gives "none", a figure with id 201 gives "#201", and an
// object that is not a DskMultiplayerObj gives "object".
std::string Where(EmwDungObj* target) {
  if (!target) return "none";
  if (auto* figure = Vyr::Cast<DskMultiplayerObj>(target)) return "#" + std::to_string(figure->id);
  return "object";
}
// Coordinates are cut to whole numbers, so 300.7 and 12.2 read "(300,12)".
std::string At(float x, float y) { return "(" + std::to_string(int(x)) + "," + std::to_string(int(y)) + ")"; }
}  // namespace

std::vector<std::string>& RecordingEffect::Spawns() {
  static std::vector<std::string> spawns;
  return spawns;
}
void RecordingEffect::SpawnDungObj(EmwDungeonBase*, float x, float y, float, float) {
  Spawns().push_back(GetName() + " at " + At(x, y));
}
void RecordingEffect::SpawnDungObj(EmwDungeonBase*, EmwDungObj* target, float, float) {
  Spawns().push_back(GetName() + " on " + Where(target));
}
void RecordingEffect::SpawnDependentDungObj(EmwDungeonBase*, float x, float y, float, float, Vyr::RefObj*) {
  Spawns().push_back(GetName() + " dependent at " + At(x, y));
}
void RecordingEffect::SpawnDependentDungObj(EmwDungeonBase*, EmwDungObj* target, float, float, Vyr::RefObj*) {
  Spawns().push_back(GetName() + " dependent on " + Where(target));
}

std::vector<std::string>& ProbeBlock::Calls() {
  static std::vector<std::string> calls;
  return calls;
}
bool ProbeBlock::Prepare(DskCardContext, uint32_t) {
  Calls().push_back(GetName() + " prepare");
  return !refuse;
}
void ProbeBlock::Execute(DskCardContext context, EffectOrigin) {
  Calls().push_back(GetName() + " execute");
  // The sum starts from the current value, so repeated executes accumulate: a channel at 4 with
  // add 3 reads 7, then 10.
  if (addChannel >= 0 && context.params)
    context.params->WriteChannel(addChannel, int16_t(context.params->values[addChannel] + add));
}

std::vector<std::string>& ValueProbe::Log() {
  static std::vector<std::string> log;
  return log;
}
bool ValueProbe::Prepare(DskCardContext context, uint32_t) {
  // -999 marks a context without parameters, which keeps it apart from a channel holding 0.
  if (logPrepare) Log().push_back(GetName() + " prepare=" + std::to_string(context.params ? context.params->values[channel] : -999));
  return true;
}
void ValueProbe::Execute(DskCardContext context, EffectOrigin origin) {
  Log().push_back(GetName() + "=" + std::to_string(context.params ? context.params->values[channel] : -999));
  origins.push_back(origin);
}

void BlocksFixture::SetUp() {
  BattleFixture::SetUp();
  ValueProbe::Log().clear();
  RecordingEffect::Spawns().clear();
  ProbeBlock::Calls().clear();
  arena->SetArenaReady(true);
  figure->SetPos(300.0f, 300.0f);
  played = MakeCard(7);
  hero->piles->InsertObject(played.Get(), PILE_PLAYED, 1);
}

void BlocksFixture::TearDown() {
  // The test's references to monsters and card go first, while the base fixture's arena still
  // exists.
  monsters.clear();
  played.Reset();
  BattleFixture::TearDown();
}

// The fixture keeps its own reference, so a monster lives until TearDown even when the caller
// drops the result.
Vyr::StrongRef<DskMonsterObj> BlocksFixture::AddMonster(uint32_t id, float x, float y) {
  Vyr::StrongRef<DskMonsterObj> monster = DskMonsterObj::CreateOn(*arena, 0, id);
  monster->SetPos(x, y);
  monsters.push_back(monster);
  return monster;
}

DskCardContext BlocksFixture::Context() {
  DskCardContext context;
  context.dungeon = arena.Get();
  context.params = &played->Params();
  context.character = figure.Get();
  context.cardClass = cardClass.Get();
  return context;
}

std::vector<DskActionFXDelaySpawner*> BlocksFixture::Spawners() {
  std::vector<DskActionFXDelaySpawner*> found;
  for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
    for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
      for (EmwDungObj* object = arena->GetCell(cx, cy)->objects; object; object = object->nextInCell)
        if (auto* spawner = Vyr::Cast<DskActionFXDelaySpawner>(object)) found.push_back(spawner);
  return found;
}

}  // namespace BlocksTest
