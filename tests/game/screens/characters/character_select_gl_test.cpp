// The single-player character select screen drawn for real on the OpenGL device (SDL's offscreen
// driver) from the built content, at both screen sizes, with no hero, one hero and ten heroes: the
// save-slot frame and the details panel stay on the screen, side by side, and draw what they hold.
// With VYR_TEST_TMP set the frames are written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/characters/character_details_frame.h"
#include "game/screens/characters/character_select_gui.h"
#include "game/screens/characters/character_details_single_frame.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/run/character_instance_companion.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/characters/character_select_gui_base.h"
#include "game/screens/characters/character_select_gui_single.h"
#include "game/screens/characters/character_select_list_item_widget.h"
#include "tests/game/screens/common/built_windows_gl.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the
// same screen's objects are leak-checked by its recording-device tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class CharacterSelectGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  CharacterSelectGl() : WindowShots::BuiltWindowsGl<W, H>("character_select_gl") {}

  // The sample hero class on floor `floor`, with a past companion and two artifacts.
  StrongRef<DskCharacterInstanceSingle> Hero(int32_t floor) {
    if (!wayfarer_) {
      wayfarer_ = new DskCharacterClass(Vyr::Content::kSampleHeroClass);
      squire_ = new DskCompanionClass(Vyr::Content::kSampleCompanion);
      lantern_ = new DskArtifactClass(Vyr::Content::kSampleInnateArtifact);
      lantern_->isVisible = true;
    }
    StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero " + std::to_string(floor)));
    hero->SetCharacterClass(wayfarer_.Get());
    hero->SetCharParam(CP_MAX_HP, 60);
    hero->SetCharParam(CP_CURRENT_HP, 42);
    hero->SetCharParam(CP_GEMSTONES, 120);
    hero->SetCharParam(CP_FLOOR, floor);
    hero->lastSaveTime = 1767225600 + floor * 3600;
    StrongRef<DskCharacterInstanceCompanion> companion(new DskCharacterInstanceCompanion("squire"));
    companion->SetCompanionClass(squire_.Get());
    companion->SetCharParam(CP_MAX_HP, 30);
    companion->SetCharParam(CP_CURRENT_HP, 30);
    hero->InsertObject(companion.Get(), DskCharacterInstanceBase::PAST_COMPANIONS, 1);
    for (int16_t id : {1, 2}) {
      StrongRef<DskArtifactInstance> artifact(new DskArtifactInstance(lantern_.Get(), id));
      hero->InsertObject(artifact.Get(), DskCharacterInstanceBase::ARTIFACTS, 1);
    }
    return hero;
  }

  // The screen with `count` heroes, settled, shot and checked.
  void ShowSelection(int count, const std::string& tag = "") {
    SCOPED_TRACE(count);
    StrongRef<DskCharacterSelectGUISingle> screen(
        new DskCharacterSelectGUISingle(DskCharacterSelectGUIBase::SINGLE_PLAYER, GAME_VARIANT_STANDARD));
    std::vector<StrongRef<DskCharacterInstanceSingle>> heroes;
    for (int i = 0; i < count; ++i) {
      heroes.push_back(Hero(12 - i));
      screen->InsertObject(heroes.back().Get(), DskCharacterSelectGUIBase::CHARACTERS, 1);
    }
    screen->RefreshCharacterList();
    screen->GetDetailsFrame()->SetCharacter(screen->GetSelectedCharacter());
    for (int i = 0; i < 30; ++i) screen->Update(1.0f / 15);
    const Vyr::RgbaImage image = this->ShootScreen(screen.Get(), "character_select_" + std::to_string(count) + tag);
    if (count == 1 && tag.empty()) this->ExpectGolden(image, "character_select_1");
    DskSelectCharacterFrame* list = screen->GetSelectFrame();
    DskCharacterDetailsSingleFrame* details = screen->GetDetailsFrame();
    for (Vyr::GUIFrame* frame : {static_cast<Vyr::GUIFrame*>(list), static_cast<Vyr::GUIFrame*>(details)}) {
      const Vyr::Point3D<float> at = frame->GetAbsolutePosition();
      const Vyr::Point2D<float> size = frame->GetSize();
      EXPECT_GE(at.x, 0) << frame->GetName();
      EXPECT_LE(at.x + size.x, 1920) << frame->GetName();
      EXPECT_LE(at.y + size.y, 1080) << frame->GetName();
      EXPECT_GT(this->Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 2000) << frame->GetName();
    }
    EXPECT_LE(list->GetAbsolutePosition().x + list->GetSize().x, details->GetAbsolutePosition().x) << "side by side";
    EXPECT_EQ(list->GetList()->Items().size(), size_t(count));
    // The large interface takes the "_big" files: taller items for the large fonts.
    if (count > 0) { EXPECT_FLOAT_EQ(list->GetList()->Items().front()->GetSize().y, tag.empty() ? 60.0f : 70.0f); }
    // Every item in view lies wholly inside the list: none is cut at its bottom edge.
    for (DskCharacterSelectListItemWidget* item : list->GetList()->Items())
      if (item->IsInView()) { EXPECT_LE(item->GetPosition().y + item->GetSize().y, list->GetList()->GetSize().y); }
    EXPECT_EQ(details->GetCardsButton()->IsEnabled(), count > 0);
    EXPECT_EQ(details->GetHpValue()->GetLabel(), count > 0 ? "42/60" : "-");
    EXPECT_EQ(list->GetScrollbar()->IsEnabled(), count > 9);
    // The buttons the screen offers stand on it and are drawn.
    for (Vyr::GUIButton* button : {screen->GetBackButton(), screen->GetPlayButton(), list->GetCreateButton()}) {
      const Vyr::Point3D<float> at = button->GetAbsolutePosition();
      const Vyr::Point2D<float> size = button->GetSize();
      EXPECT_LE(at.y + size.y, 1080) << button->GetName();
      EXPECT_GT(this->Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 40) << button->GetName();
    }
  }

  StrongRef<DskCharacterClass> wayfarer_;
  StrongRef<DskCompanionClass> squire_;
  StrongRef<DskArtifactClass> lantern_;
};

using CharacterSelectGl1080 = CharacterSelectGl<1920, 1080>;
using CharacterSelectGl720 = CharacterSelectGl<1280, 720>;

TEST_F(CharacterSelectGl1080, NoOneAndTenHeroes) {
  for (int count : {0, 1, 10}) ShowSelection(count);
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

TEST_F(CharacterSelectGl1080, TheLargeInterfaceShowsTenHeroesFromTheBigFiles) {
  this->SetTextSize(2);
  ShowSelection(10, "_large");
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

TEST_F(CharacterSelectGl720, NoOneAndTenHeroes) {
  for (int count : {0, 1, 10}) ShowSelection(count);
  EXPECT_EQ(this->Problems(), std::vector<std::string>{});
}

}  // namespace
