// The influences' per-frame work and one chained card damage hook over 200 influences in 4 groups,
// against a plain walk over 200 records doing the same arithmetic: the cost of the groups, copies,
// registry casts and owner lookups per frame.
#include "bench/bench_ratios.h"

#include <chrono>
#include <vector>

#include "engine/storage/root.h"
#include "game/rules/battle/battle_controller_base.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/influences/battle_influence_controller.h"
#include "game/rules/influences/influence_group.h"
#include "game/rules/influences/influence_hook_calls.h"

namespace {

// Sets up one battle with one hero and 200 influences, then times UpdateInfluences and the
// ModifyCardDamage hook next to flat loops over 200 plain records. The setup is built on the first
// call of TheSetup and shared by all three benchmarks, so whatever an update changes in the
// influences carries over to the next one. The first two benchmarks give times for the real work
// alone. The third runs the four pieces one after another in every iteration, and its two counters
// are what main prints.
constexpr int kGroups = 4;
constexpr int kPerGroup = 50;
constexpr float kFrame = 1.0f / 60.0f;

// Adds one to a card's damage in the first pass.
class BenchInfluence : public DskInfluenceInstanceBase, public ICardDamageModifierInfluence {
  VYR_DECLARE_CLASS(BenchInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  bool ShowsCounter() override { return true; }
  bool IsGlobal() override { return false; }
  // This is the one place where the influence changes the damage; the multiplicative method below
  // hands its input back as it came.
  int32_t GetModifiedDamage_Additive(DskCardContext, EmwDungObj*, int32_t damage) override { return damage + 1; }
  int32_t GetModifiedDamage_Multiplicative(DskCardContext, EmwDungObj*, int32_t damage) override { return damage; }
};
// The hook interface is listed beside the base class, so the class registry knows the influence
// under both.
VYR_CLASS(BenchInfluence, DskInfluenceInstanceBase, ICardDamageModifierInfluence)

class BenchBattle : public DskBattleControllerBase {
  VYR_DECLARE_CLASS(BenchBattle)
 public:
  BenchBattle() : DskBattleControllerBase("battle", 0, 0) {}
  // The battle reports no characters and ignores card triggers, so it adds next to no work of its
  // own to the measured update.
  Vyr::Object* GetLocalCharacter() override { return nullptr; }
  void GetCharacters(std::vector<Vyr::Object*>&) override {}
  bool IsServer() override { return true; }
  bool IsSinglePlayer() override { return true; }
  void ExecuteCardTrigger(uint8_t, const DskCardContext&) override {}
};
VYR_IMPLEMENT_CLASS(BenchBattle, "BenchBattle", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(BenchBattle, DskBattleControllerBase))

// What the plain walk touches per influence.
struct PlainRecord {
  float highlight = 0;
  int32_t counter = 1;
  uint32_t owner = 0;
  // No record is ever marked here, so the tests on this field run each time with the same outcome.
  bool marked = false;
};

struct Setup {
  Vyr::StrongRef<DskDungeon> arena;
  Vyr::StrongRef<Vyr::Object> heroState;
  Vyr::StrongRef<DskCharacterObj> hero;
  Vyr::StrongRef<BenchBattle> battle;
  Vyr::StrongRef<DskInfluenceClass> cls;
  // A plain pointer: the controller is inserted into the battle's influence group, and the battle
  // reference above has to outlive its use.
  DskInfluenceController* influences = nullptr;
  std::vector<PlainRecord> plain;
  DskCardContext context;
};

Setup& TheSetup() {
  static Setup s = [] {
    Vyr::Root::Get()->SetEchoToStdErr(false);
    Setup setup;
    setup.arena = new DskDungeon("bench");
    setup.heroState = new DskInfluenceGroup();  // any object stands for the hero's run state
    setup.hero = setup.arena->CreateCharacterObj(setup.heroState.Get());
    setup.battle = new BenchBattle();
    setup.battle->SetArena(setup.arena.Get());
    setup.influences = new DskBattleInfluenceController("Influence Controller");
    setup.battle->InsertObject(setup.influences, DskBattleControllerBase::GROUP_INFLUENCES, 1);
    setup.cls = new DskInfluenceClass("bench");
    // The name must match the class registered above, since the instances are created through this
    // influence class.
    setup.cls->SetInfluenceInstanceClassName("BenchInfluence");
    setup.cls->multiplicity = 2;
    setup.cls->defaultCounter = 1;
    for (int g = 0; g < kGroups; ++g) {
      Vyr::StrongRef<DskInfluenceGroup> group(new DskInfluenceGroup());
      group->SetExecutedLocally(true);
      setup.influences->InsertObject(group.Get(), DskInfluenceController::GROUPS, 1);
      for (int i = 0; i < kPerGroup; ++i) {
        Vyr::StrongRef<DskInfluenceInstanceBase> instance(
            DskInfluenceInstanceBase::Create(setup.cls.Get(), setup.hero->id));
        // Gives back the reference that came with Create. The StrongRef still holds its own, which
        // keeps the instance alive until the group has it.
        instance->Release();
        group->AddInfluence(instance.Get(), 1);
      }
    }
    setup.plain.resize(kGroups * kPerGroup);
    // Every record belongs to the hero, so the owner test in PlainFrame succeeds for all 200 and
    // it returns 200.
    for (PlainRecord& record : setup.plain) record.owner = setup.hero->id;
    // The context refers to the arena and hero objects, not to the local Setup, so returning that
    // by value leaves it valid.
    setup.context.dungeon = setup.arena.Get();
    setup.context.character = setup.hero.Get();
    return setup;
  }();
  return s;
}

// The same per-influence arithmetic over a flat array: highlight decay, an owner test, a removal test.
int32_t PlainFrame(std::vector<PlainRecord>& records, uint32_t liveOwner) {
  int32_t kept = 0;
  for (PlainRecord& record : records) {
    // The highlight stops at zero instead of going negative: 0.05 becomes about 0.033 after one
    // frame, while 0.01 becomes 0. The records start at 0 and stay there, so the comparison is
    // what gets measured.
    record.highlight = record.highlight > kFrame ? record.highlight - kFrame : 0.0f;
    kept += (!record.marked && record.owner == liveOwner) ? 1 : 0;
  }
  return kept;
}

// Three passes, as the card damage computation makes: additions, multipliers, the final clamp.
int32_t PlainChain(const std::vector<PlainRecord>& records, int32_t damage) {
  // With 200 records of counter 1, a damage of 5 becomes 205 here; the next two loops leave it at
  // 205 because nothing is marked. The passes stay separate loops, since each one needs the
  // finished result of the one before.
  for (const PlainRecord& record : records) damage += record.counter;
  for (const PlainRecord& record : records) damage *= record.marked ? 2 : 1;
  for (const PlainRecord& record : records) damage = record.marked ? 0 : damage;
  return damage;
}

void BM_InfluenceFrame(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state) s.influences->UpdateInfluences(kFrame, s.battle.Get());
  // Counts 4 * 50 = 200 influences per iteration, which makes the reported rate one per influence
  // and not per frame.
  state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
}
BENCHMARK(BM_InfluenceFrame)->Unit(benchmark::kMicrosecond);

void BM_ChainedHook(benchmark::State& state) {
  Setup& s = TheSetup();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        DskInfluenceHooks::ModifyCardDamage(s.influences, s.context, s.hero.Get(), 5, 0, false, {}));
  state.SetItemsProcessed(state.iterations() * kGroups * kPerGroup);
}
BENCHMARK(BM_ChainedHook)->Unit(benchmark::kMicrosecond);

// Each side by side with its plain walk in one loop, so that both ratios are measured under the
// same load.
void BM_FrameAndHookToPlainRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Setup& s = TheSetup();
  Clock::duration frame{}, plainFrame{}, hook{}, plainHook{};
  for (auto _ : state) {
    // Each reading ends one span and starts the next, so five readings bound four spans and every
    // span carries the same clock overhead.
    auto t0 = Clock::now();
    s.influences->UpdateInfluences(kFrame, s.battle.Get());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(PlainFrame(s.plain, s.hero->id));
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(
        DskInfluenceHooks::ModifyCardDamage(s.influences, s.context, s.hero.Get(), 5, 0, false, {}));
    auto t3 = Clock::now();
    benchmark::DoNotOptimize(PlainChain(s.plain, 5));
    auto t4 = Clock::now();
    frame += t1 - t0;
    plainFrame += t2 - t1;
    hook += t3 - t2;
    plainHook += t4 - t3;
  }
  auto ratio = [](Clock::duration a, Clock::duration b) {
    // The ratio is taken from the summed times, so one slow iteration does not count as a ratio of
    // its own: 300 ticks against 20 give 15. A sum of zero ticks gives 0 in place of a division by
    // zero.
    return b.count() > 0 ? static_cast<double>(a.count()) / static_cast<double>(b.count()) : 0.0;
  };
  state.counters["frame_to_plain"] = ratio(frame, plainFrame);
  state.counters["hook_to_plain"] = ratio(hook, plainHook);
}
BENCHMARK(BM_FrameAndHookToPlainRatio)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return VyrBench::RunWithRatios(argc, argv, [](const VyrBench::Results& r) {
    // The counter already holds the finished ratio, so it is set against 1.0.
    VyrBench::PrintRatio("influence_frame_to_plain_walk", r.Counter("BM_FrameAndHookToPlainRatio", "frame_to_plain"),
                         1.0, "per-frame highlight, Tick and sweep of 200 influences in 4 groups / a flat walk, one loop");
    VyrBench::PrintRatio("influence_chained_hook_to_plain_walk",
                         r.Counter("BM_FrameAndHookToPlainRatio", "hook_to_plain"), 1.0,
                         "card damage passes over 200 influences in 4 groups / three flat passes, one loop");
  });
}
