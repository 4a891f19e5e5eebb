// The location screen drawn for real on the OpenGL device (SDL's offscreen driver) from the built
// content at both screen sizes: three sample locations side by side, one option used, held against
// goldens so that a wrong, missing or moved title, price or description shows. With VYR_TEST_TMP set
// the frames are written out as PNG files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_text_widget.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/save_manager2.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class_instance.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/game_content_gl.h"

// The binary's leak check is switched off once, in location_screen_gl_test.cpp.

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class LocationGoldenGl : public GameContentGl::Frame<W, H> {
  using Base = GameContentGl::Frame<W, H>;

 public:
  const char* ScratchArea() const override { return "location_screen_golden"; }
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(this->content_.LoadRunContent(error)) << error;
    this->log->Clear();
  }
  void TearDown() override {
    if (Vyr::SaveManager2* saves = Vyr::SaveManager2::Get()) saves->WaitForSaveThread();
    Base::TearDown();
  }
};

using LocationGoldenGl1080 = LocationGoldenGl<1920, 1080>;
using LocationGoldenGl720 = LocationGoldenGl<1280, 720>;

// Every floor of the map leads to the location.
void MapTo(DskRunMap& map, const char* location) {
  std::vector<DskRunMapFloor> floors = map.Floors();
  if (floors.empty()) floors.resize(12);
  for (DskRunMapFloor& floor : floors) {
    if (floor.paths.empty()) floor.paths.resize(1);
    for (DskRunMapPath& path : floor.paths) path.locationClass = DskLocationManager::FindByName(location);
    floor.hasSelection = true;
  }
  map.TakeFloors(floors);
}

// The camp on the hero's own map, the chapel and the peddler on its spare ones; the camp's free
// exercise used, which closes the camp's other options.
template <class Test>
void ShowLocations(Test& t) {
  StrongRef<DskCharacterInstanceSingle> hero = SampleBattle::MakeHero(2);
  MapTo(hero->GetRunMap(), "camp");
  MapTo(hero->GetAdventureMap(0), "chapel");
  MapTo(hero->GetAdventureMap(1), "wandering_peddler");
  // Enough for every option but the peddler's rare wares.
  hero->SetCharParam(CP_GEMSTONES, 8);
  // The offer's seed comes from the shared engine, the options' glows from the visual one.
  Vyr::SharedRandomEngine().seed(20261229u);
  Vyr::VisualRandomEngine().seed(20261229u);
  StrongRef<DskLocationGUI> screen(new DskLocationGUI(0, hero.Get(), nullptr, 0));
  ASSERT_EQ(screen->GetColumns().size(), 3u);
  std::vector<std::string> names;
  for (const auto& column : screen->GetColumns()) names.push_back(column->GetLocation()->locationClass->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"camp", "chapel", "wandering_peddler"}));

  DskLocationWidget* camp = screen->GetColumns()[0].Get();
  DskLocationOptionButton* exercise = camp->GetOptionButtons().front();
  ASSERT_EQ(exercise->GetAction()->action->GetActionTypeName(), std::string("Exercise"));
  const int32_t maxHp = hero->GetCharParam(CP_MAX_HP);
  EXPECT_EQ(screen->ChooseOption(camp, exercise), 0);
  EXPECT_EQ(hero->GetCharParam(CP_MAX_HP), maxHp + 3);
  for (int i = 0; i < 40; ++i) screen->Update(1.0f / 30);
  // The camp's one use is spent: the trade closes, the healing of a hero at full health stays unavailable.
  std::vector<int> states;
  for (DskLocationOptionButton* option : camp->GetOptionButtons()) states.push_back(option->GetState());
  EXPECT_EQ(states, (std::vector<int>{DskLocationOptionButton::STATE_USED, DskLocationOptionButton::STATE_UNAVAILABLE,
                                      DskLocationOptionButton::STATE_CLOSED}));

  const Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "location_screen");
  t.ExpectGolden(image, "location_screen");
  for (const auto& column : screen->GetColumns()) t.Inside(column.Get());
  t.Inside(screen->GetGoDownButton());
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

TEST_F(LocationGoldenGl1080, ThreeLocationsWithOneOptionUsed) { ShowLocations(*this); }
TEST_F(LocationGoldenGl720, ThreeLocationsWithOneOptionUsed) { ShowLocations(*this); }

}  // namespace
