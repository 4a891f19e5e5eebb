#pragma once
// Run progress bars of the sample content on the recording device: heroes with a twelve-floor run
// map whose floors 4, 8 and 12 hold a single (boss) path, the mouse and keys of the root's input,
// and an observer that writes down what a bar reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/content/monster_manager.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/progress_bar_frame.h"
#include "game/screens/common/progress_bar_nodes.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tools/content_builder/dsk_content.h"

namespace ProgressBarTest {

inline constexpr int kKeyLeft = 0x25, kKeyRight = 0x27, kKey1 = 0x31, kKey2 = 0x32, kKeyEnter = 13, kMouseLeft = 1;

struct Report {
  const void* kind;
  int32_t side;
  Vyr::Object* sender;
};

class Observer : public Vyr::Object {
 public:
  Observer() : Object("observer") {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskProgressBarPathSelectedEvent || event->kind == &DskProgressBarClosedEvent) {
      auto* e = static_cast<Vyr::Event*>(event);
      reports.push_back({event->kind, e->param, e->sender});
    }
    return 1;
  }
  std::vector<Report> Selections() const {
    std::vector<Report> out;
    for (const Report& r : reports)
      if (r.kind == &DskProgressBarPathSelectedEvent) out.push_back(r);
    return out;
  }
  std::vector<Report> reports;
};

class Fixture : public SampleBattle::SampleBattleTest {
 protected:
  void SetUp() override {
    SampleBattleTest::SetUp();
    if (HasFatalFailure()) return;
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    finalBoss = new DskMonsterClass("final_boss");
    finalBoss->boss = true;
    finalBoss->floorRange = {12, 12};
    log->Clear();
  }
  void TearDown() override {
    finalBoss.Reset();
    SampleBattleTest::TearDown();
  }

  Vyr::InputState& Input() { return root->GetInputState(); }

  // A hero on `floor` whose map has two paths on every floor but 4, 8 and 12 (the last a final
  // boss), nothing chosen yet.
  Vyr::StrongRef<DskCharacterInstanceSingle> MakeRunHero(int32_t floor) {
    Vyr::StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(floor);
    DskMonsterManager* monsters = DskMonsterManager::Instance();
    DskMonsterClass* rat = monsters->FindByName(Vyr::Content::kSampleMonsterRat);
    DskMonsterClass* ghoul = monsters->FindByName(Vyr::Content::kSampleMonsterGhoul);
    DskMonsterClass* lord = monsters->FindByName(Vyr::Content::kSampleMonsterBarrowLord);
    std::vector<DskRunMapFloor> floors(12);
    for (int32_t n = 1; n <= 12; ++n) {
      DskRunMapFloor& record = floors[n - 1];
      record.tileset = Vyr::Content::kSampleTileset;
      auto path = [](DskMonsterClass* monster) {
        DskRunMapPath p;
        p.monsterClass = monster;
        return p;
      };
      if (n == 12)
        record.paths = {path(finalBoss.Get())};
      else if (n % 4 == 0)
        record.paths = {path(lord)};
      else
        record.paths = {path(rat), path(ghoul)};
    }
    hero->GetRunMap().TakeFloors(floors);
    return hero;
  }

  // Past its fade-in: an appearing frame blocks the input.
  static void Open(DskProgressBarFrame* bar) { bar->SetState(Vyr::GUIFrame::OPEN); }
  // One frame of the bar: input edges as given, then cleared.
  void Frame(DskProgressBarFrame* bar) {
    bar->UpdateWidget(0.016f, {0, 0, 0});
    ClearKeys();
    Input().blocked = 0;
  }
  void ClearKeys() { std::fill(std::begin(Input().keys), std::end(Input().keys), uint8_t(0)); }
  void PressKey(int key) { Input().keys[key] = Vyr::KEY_PRESSED | Vyr::KEY_HELD; }
  // The mouse over the middle of the widget, the left button pressed this frame.
  void ClickOn(Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    Input().cursorX = static_cast<int32_t>(at.x + size.x / 2);
    Input().cursorY = static_cast<int32_t>(at.y + size.y / 2);
    PressKey(kMouseLeft);
  }
  void MoveMouseAway() {
    Input().cursorX = 5000;
    Input().cursorY = 5000;
  }

  Vyr::StrongRef<DskMonsterClass> finalBoss;
};

}  // namespace ProgressBarTest
