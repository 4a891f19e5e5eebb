// The location screen on the built sample locations, drawn for real on the OpenGL device (SDL's
// offscreen driver) at both screen sizes and clicked through the root's mouse input as a player's
// clicks reach it. With VYR_TEST_TMP set the frames are written out as PNG files for a reader to
// look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/app_loader_layer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_class_instance.h"
#include "game/screens/artifact_screens/location_gui.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "game/rules/run/run_hooks.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/manager_helper.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/run/add_artifact_event.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/game_content_gl.h"
#include "tests/game/screens/common/run_bottom_bar.h"
#include "tools/content_builder/dsk_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the same
// screen's objects are leak-checked by its recording-device tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class LocationScreenGl : public GameContentGl::Frame<W, H> {
  using Base = GameContentGl::Frame<W, H>;

 public:
  static constexpr uint32_t kOfferSeed = 20261229u;
  const char* ScratchArea() const override { return "location_screen_gl"; }
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    // The locations load as the game's content loader loads them.
    locations_ = new DskLocationManager("Locations");
    StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
    DskResourceList resources;
    DskManagerHelper::QueueLoadTasks(locations_.Get(), layer.Get(), DskLocationManager::kFolder,
                                     Vyr::VYR_GROUP_DEFAULT, &resources);
    layer->Start();
    layer->Join();
    ASSERT_EQ(layer->GetDoneCount(), layer->GetTaskCount());
    this->log->Clear();
  }
  void TearDown() override {
    screen_.Reset();
    common_.Reset();
    hero_.Reset();
    locations_.Reset();
    Base::TearDown();
  }

  // A new sample hero on floor 2; Show puts it on the location screen under the game-wide overlay's
  // bars with `own` as its own column and the spare maps' `left` and `right`.
  void Prepare() {
    screen_.Reset();
    common_.Reset();
    hero_ = SampleBattle::MakeHero(2);
  }
  void Give(const char* artifact) {
    DskArtifactClass* cls = DskArtifactManager::FindArtifactClass(artifact);
    ASSERT_NE(cls, nullptr) << artifact;
    hero_->PushRunEvent(new DskAddArtifactEvent(cls, "", hero_->GenerateArtifactInstanceId()));
  }
  DskLocationGUI* Show(const char* own, const char* left, const char* right) {
    // The offer's seed comes from the shared engine: seeded, each run offers the same artifacts.
    Vyr::SharedRandomEngine().seed(kOfferSeed);
    MapTo(hero_->GetRunMap(), own);
    MapTo(hero_->GetAdventureMap(0), left);
    MapTo(hero_->GetAdventureMap(1), right);
    common_ = VyrTest::CommonGUIWithBottomBar(hero_.Get());
    screen_ = new DskLocationGUI(0, hero_.Get(), nullptr, 0);
    Frames(5);
    return screen_.Get();
  }
  static void MapTo(DskRunMap& map, const char* location) {
    std::vector<DskRunMapFloor> floors(12);
    for (DskRunMapFloor& floor : floors) {
      DskRunMapPath path;
      path.locationClass = DskLocationManager::FindByName(location);
      EXPECT_NE(path.locationClass.Get(), nullptr) << location;
      floor.paths = {path};
      floor.hasSelection = true;
    }
    map.TakeFloors(floors);
  }
  void Frames(int count, float dt = 1.0f / 30) {
    for (int i = 0; i < count; ++i) {
      StrongRef<DskLocationGUI> held(screen_);
      held->Update(dt);
      if (common_) common_->Update(dt);
      this->root->GetInputState().Update(dt);
    }
  }
  // A player's click at the middle of the widget: the pointer comes, the button goes down and up.
  void Click(Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    this->root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, static_cast<int>(at.x + size.x / 2),
                           static_cast<int>(at.y + size.y / 2));
    Frames(1);
    this->root->OnAppEvent(Vyr::Root::APP_KEY_DOWN, 1, 0);
    Frames(1);
    this->root->OnAppEvent(Vyr::Root::APP_KEY_UP, 1, 0);
    Frames(3);
    // The pointer leaves, so no option stays lit under it in the shots.
    this->root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, 5000, 5000);
    Frames(1);
  }
  DskLocationWidget* Column(const char* location) {
    for (DskLocationWidget* column : screen_->GetColumnPointers())
      if (column->GetLocation() && column->GetLocation()->locationClass &&
          column->GetLocation()->locationClass->GetName() == location)
        return column;
    ADD_FAILURE() << "no column of " << location;
    return nullptr;
  }
  static DskLocationOptionButton* Option(DskLocationWidget* column, const char* actionId) {
    for (DskLocationOptionButton* button : column->GetOptionButtons())
      if (button->GetAction() && button->GetAction()->action && button->GetAction()->action->GetName() == actionId)
        return button;
    ADD_FAILURE() << "no option " << actionId;
    return nullptr;
  }
  // The forgotten shrine shown beside the camp and the smithy: its column and its two options.
  struct Shrine {
    DskLocationWidget* column = nullptr;
    DskLocationOptionButton* ritual = nullptr;
    DskLocationOptionButton* absorb = nullptr;
  };
  Shrine ShowShrine() {
    Show("forgotten_shrine", "camp", "smithy");
    Shrine shrine;
    shrine.column = Column("forgotten_shrine");
    if (!shrine.column) return shrine;
    shrine.ritual = Option(shrine.column, "ritual");
    shrine.absorb = Option(shrine.column, "absorb_energy");
    return shrine;
  }
  // The names of the hero's artifacts that are neither used nor lost.
  std::vector<std::string> Artifacts() const {
    std::vector<std::string> names;
    for (const auto& artifact : DskRunHooks::GetArtifacts(hero_.Get()))
      if (artifact->GetState() == DskArtifactInstance::STATE_ACTIVE && artifact->GetArtifactClass())
        names.push_back(artifact->GetArtifactClass()->GetName());
    return names;
  }
  Vyr::RgbaImage Shoot(const std::string& name) {
    return this->ShootDrawn(name, [this] {
      screen_->Render(0);
      common_->Render(0);
    });
  }

  StrongRef<DskLocationManager> locations_;
  StrongRef<DskCharacterInstanceSingle> hero_;
  StrongRef<DskGameCommonGUI> common_;
  StrongRef<DskLocationGUI> screen_;
};

using LocationScreenGl1080 = LocationScreenGl<1920, 1080>;
using LocationScreenGl720 = LocationScreenGl<1280, 720>;

// How bright the column's empty lower part is drawn: its backdrop's light, below the options.
double Brightness(const Vyr::RgbaImage& image, DskLocationWidget* column) {
  const Vyr::Point3D<float> at = column->GetAbsolutePosition();
  const Vyr::Point2D<float> size = column->GetSize();
  const float scale = float(image.width) / 1920.0f;
  double sum = 0;
  int count = 0;
  for (int y = int((at.y + size.y * 0.7f) * scale); y < int((at.y + size.y * 0.9f) * scale); ++y)
    for (int x = int((at.x + size.x * 0.2f) * scale); x < int((at.x + size.x * 0.8f) * scale); ++x) {
      const uint32_t p = image.Pixel(uint32_t(x), uint32_t(y));
      sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
      ++count;
    }
  return count ? sum / count : 0;
}

// The forgotten shrine offers a ritual and an energy to absorb. Taken by a click, the ritual costs
// Max HP and gives its artifact; the shrine allows one option, so the column then closes: its
// backdrop turns to the closed picture, and the second option is greyed and takes no click. A hero
// whose artifact allows one more option at every location takes the second one too.
template <class Test>
void ShrineAfterTheRitual(Test& t) {
  struct Case {
    const char* name;
    bool extraUse;
  };
  for (const Case& c : {Case{"one use", false}, Case{"two uses", true}}) {
    SCOPED_TRACE(c.name);
    t.Prepare();
    if (c.extraUse) t.Give(Vyr::Content::kSampleUsableOptionsArtifact);
    const auto [shrine, ritual, absorb] = t.ShowShrine();
    ASSERT_TRUE(shrine && ritual && absorb);
    const DskLocationClass* cls = shrine->GetLocation()->locationClass.Get();
    ASSERT_NE(shrine->GetBackground(), nullptr);
    EXPECT_EQ(shrine->GetBackground()->GetSpriteId(), cls->backSpriteEnabled);
    const std::string shot = std::string("shrine_") + (c.extraUse ? "two_uses_" : "");
    const double open = Brightness(t.Shoot(shot + "offered"), shrine);
    EXPECT_EQ(ritual->GetState(), DskLocationOptionButton::STATE_AVAILABLE);
    EXPECT_EQ(absorb->GetState(), DskLocationOptionButton::STATE_AVAILABLE);
    auto* loss = Vyr::Cast<ParamObjectInt>(ritual->GetItems().empty() ? nullptr : ritual->GetItems()[0].object.Get());
    ASSERT_NE(loss, nullptr);
    const int32_t maxHp = t.hero_->GetCharParam(CP_MAX_HP);
    const size_t artifacts = t.Artifacts().size();

    t.Click(ritual->GetInnerButton());
    EXPECT_EQ(ritual->GetState(), DskLocationOptionButton::STATE_USED);
    EXPECT_EQ(t.hero_->GetCharParam(CP_MAX_HP), maxHp - loss->value);
    EXPECT_EQ(t.Artifacts().size(), artifacts + 1);
    const double afterRitual = Brightness(t.Shoot(shot + "after_ritual"), shrine);
    const int32_t gems = t.hero_->GetCharParam(CP_GEMSTONES);
    t.Click(absorb->GetInnerButton());
    const std::vector<std::string> owned = t.Artifacts();
    const bool crystal = std::count(owned.begin(), owned.end(), Vyr::Content::kSampleGlowingCrystalArtifact) == 1;
    if (c.extraUse) {
      EXPECT_EQ(absorb->GetState(), DskLocationOptionButton::STATE_USED);
      EXPECT_TRUE(crystal);
      EXPECT_EQ(t.hero_->GetCharParam(CP_GEMSTONES), gems - 3);
      EXPECT_NEAR(afterRitual, open, open * 0.05) << "still open after the first option";
    } else {
      EXPECT_EQ(shrine->GetRemainingUses(), 0);
      EXPECT_EQ(absorb->GetState(), DskLocationOptionButton::STATE_CLOSED);
      auto* button = Vyr::Cast<Vyr::GUIButton>(absorb->GetInnerButton());
      ASSERT_NE(button, nullptr);
      EXPECT_FALSE(button->IsEnabled());
      EXPECT_FALSE(crystal);
      EXPECT_EQ(t.hero_->GetCharParam(CP_GEMSTONES), gems);
      EXPECT_EQ(shrine->GetBackground()->GetSpriteId(), cls->backSpriteDisabled);
      EXPECT_LT(afterRitual, open * 0.8) << "the closed column's backdrop draws darker than the open one's";
    }
    const double end = Brightness(t.Shoot(shot + "after_absorb"), shrine);
    if (c.extraUse) {
      EXPECT_LT(end, open * 0.8) << "closed by its second use";
    }
    EXPECT_EQ(t.Problems(), std::vector<std::string>{});
  }
}

TEST_F(LocationScreenGl1080, TheShrineClosesAfterItsRitualUnlessTheHeroMayUseTwoOptions) { ShrineAfterTheRitual(*this); }
TEST_F(LocationScreenGl720, TheShrineClosesAfterItsRitualUnlessTheHeroMayUseTwoOptions) { ShrineAfterTheRitual(*this); }

// An option row's item tooltip through posted pointer moves: asked for once the pointer has rested on
// the row for half a second, placed over the row; no longer asked for from the first frame the pointer
// is on the next row, on the go-down button or off the screen; back on the row it waits the full delay.
template <class Test>
void TheRowTooltipGoesAsThePointerLeavesTheRow(Test& t) {
  t.Prepare();
  const auto [shrine, ritual, absorb] = t.ShowShrine();
  ASSERT_TRUE(shrine && ritual && absorb);
  Vyr::Root* root = Vyr::Root::Get();
  const auto centre = [](Vyr::GUIWidget* widget) {
    const Vyr::Point3D<float> at = widget->GetAbsolutePosition();
    const Vyr::Point2D<float> size = widget->GetSize();
    return Vyr::Point2D<int>{static_cast<int>(at.x + size.x / 2), static_cast<int>(at.y + size.y / 2)};
  };
  const auto moveTo = [&](Vyr::Point2D<int> at) { root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, at.x, at.y); };
  // Frames as the application runs them: the request flag is cleared before the screens update.
  const auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      t.tooltips_->requested = false;
      t.Frames(1, 0.05f);
    }
    return t.tooltips_->requested;
  };

  moveTo(centre(ritual));
  EXPECT_TRUE(frames(11));
  ASSERT_NE(t.tooltips_->GetTooltip(), nullptr);
  const Vyr::Point3D<float> row = ritual->GetAbsolutePosition();
  EXPECT_GE(static_cast<float>(t.tooltips_->GetTooltip()->x), row.x);
  EXPECT_LE(static_cast<float>(t.tooltips_->GetTooltip()->x + t.tooltips_->GetTooltip()->width),
            row.x + ritual->GetSize().x);

  ASSERT_NE(t.screen_->GetGoDownButton(), nullptr);
  struct Away {
    const char* name;
    Vyr::Point2D<int> at;
  };
  for (const Away& away : {Away{"the next row", centre(absorb)},
                           Away{"the go-down button", centre(t.screen_->GetGoDownButton())},
                           Away{"off the screen", {5000, 5000}}}) {
    SCOPED_TRACE(away.name);
    moveTo(away.at);
    EXPECT_FALSE(frames(1));
    EXPECT_EQ(ritual->GetItemHoverTime(), 0.0f);
    frames(10);
    EXPECT_EQ(ritual->GetItemHoverTime(), 0.0f);
    moveTo(centre(ritual));
    EXPECT_FALSE(frames(9)) << "0.45 s back on the row is not yet the delay";
    EXPECT_TRUE(frames(2));
  }
  EXPECT_EQ(t.Problems(), std::vector<std::string>{});
}

TEST_F(LocationScreenGl1080, TheRowTooltipGoesAsThePointerLeavesTheRow) {
  TheRowTooltipGoesAsThePointerLeavesTheRow(*this);
}
TEST_F(LocationScreenGl720, TheRowTooltipGoesAsThePointerLeavesTheRow) {
  TheRowTooltipGoesAsThePointerLeavesTheRow(*this);
}

}  // namespace
