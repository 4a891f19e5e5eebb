// Hero creation drawn for real on the OpenGL device (SDL's offscreen driver) from the built content
// at both screen sizes: it loads without a warning, both side frames stay on the screen, the outfit
// list shows the owned looks and the floating buttons are drawn. With VYR_TEST_TMP set the frames are
// written out as PNG files for a reader to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"
#include "engine/gui/gui_button.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "game/screens/characters/character_class_button.h"
#include "game/screens/characters/character_create_gui.h"
#include "game/screens/characters/character_customize_frame.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/character_look.h"
#include "game/rules/content/character_look_manager.h"
#include "game/rules/content/character_manager.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/content/companion_manager.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/characters/outfit_list_item.h"
#include "game/screens/characters/select_class_frame.h"
#include "game/screens/characters/select_class_frame_grid.h"
#include "game/screens/common/companion_retire_frame.h"
#include "launcher/gui/gui_utils.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/game/screens/common/built_windows_gl.h"
#include "tools/content_builder/dsk_character_create_content.h"
#include "tools/content_builder/dsk_content.h"

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's tracer faults at this binary's exit while the OpenGL driver's threads end; the
// screen's objects are leak-checked by its recording-device tests.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif

namespace {

using Vyr::StrongRef;

template <uint32_t W, uint32_t H>
class CharacterCreateGl : public WindowShots::BuiltWindowsGl<W, H> {
 public:
  CharacterCreateGl() : WindowShots::BuiltWindowsGl<W, H>("character_create_gl") {}
};

using CharacterCreateGl1080 = CharacterCreateGl<1920, 1080>;
using CharacterCreateGl720 = CharacterCreateGl<1280, 720>;

// The screen with all three looks of the sample hero owned and a starting artifact to buy.
template <class Test>
void ShowCreation(Test& t) {
  Vyr::SharedRandomEngine().seed(7u);
  Vyr::Content::DskHeroSample sample = Vyr::Content::BuildDskHeroSample();
  auto* lamp = new DskArtifactClass("spare_wick");
  ContentTest::LoadStrings(Vyr::Root::Get(), "spare_wick_name = \"Spare Wick\"\n");
  lamp->type = DskArtifactClass::TYPE_INNATE;
  lamp->className = Vyr::Content::kSampleHeroClass;
  lamp->isVisible = true;
  lamp->startingCost = 2;
  sample.artifacts->InsertObject(lamp, 0, 1);
  for (const char* look : {Vyr::Content::kSampleCommonLook, Vyr::Content::kSampleRareLook})
    t.game_->GetDuskvaneData().unlockData.unlocks.push_back({UNLOCK_OUTFIT, look});
  StrongRef<DskCharacterCreateGUI> screen(
      new DskCharacterCreateGUI(SCREEN_CHARACTER_SELECTION_SINGLE, false, GAME_VARIANT_STANDARD));
  for (Vyr::GUIFrame* frame : {static_cast<Vyr::GUIFrame*>(screen->GetSelectClassFrame()),
                               static_cast<Vyr::GUIFrame*>(screen->GetCustomizeFrame())}) {
    frame->SetState(Vyr::GUIFrame::OPEN);
    frame->SetProgress(1);
  }
  for (int i = 0; i < 10; ++i) screen->Update(1.0f / 30);
  // The run map the hero's start builds has no monsters in this world: its warnings are not the screen's.
  for (const std::string& line : t.Problems())
    if (line.find("DskRunMapGenerator") == std::string::npos) ADD_FAILURE() << line;
  const Vyr::RgbaImage image = t.ShootScreen(screen.Get(), "character_create");
  t.ExpectGolden(image, "character_create");
  std::vector<DskOutfitListItem*> items = screen->GetCustomizeFrame()->GetOutfitList()->GetItems();
  ASSERT_EQ(items.size(), 3u) << "the starter look and the two owned ones";
  for (Vyr::GUIFrame* frame : {static_cast<Vyr::GUIFrame*>(screen->GetSelectClassFrame()),
                               static_cast<Vyr::GUIFrame*>(screen->GetCustomizeFrame())}) {
    const Vyr::Point3D<float> at = frame->GetPosition();
    const Vyr::Point2D<float> size = frame->GetSize();
    EXPECT_GE(at.x, 0) << frame->GetName();
    EXPECT_LE(at.x + size.x, 1920) << frame->GetName();
    EXPECT_LE(at.y + size.y, 1080) << frame->GetName();
    EXPECT_GT(Test::Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 1000) << frame->GetName();
  }
  // A class's button is its portrait and its highlight: the drawer paints no button banner over them.
  for (DskCharacterClassButton* button : screen->GetSelectClassFrame()->GetGrid()->GetButtons()) {
    SCOPED_TRACE(button->GetClassName());
    auto* file = Vyr::Cast<Vyr::GUIButton>(button->GetButtonFile());
    if (!file) continue;  // a locked class's file is no button
    EmwGUIButtonParam* look = EmwGUIButtonParam::Of(file);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->buttonType, EmwGUIButtonParam::kThemedButton);
  }
  for (Vyr::GUIButton* button : {screen->GetBackButton(), screen->GetQuickButton()}) {
    ASSERT_NE(button, nullptr);
    const Vyr::Point3D<float> at = button->GetAbsolutePosition();
    const Vyr::Point2D<float> size = button->GetSize();
    EXPECT_LE(at.y + size.y, 1080) << button->GetName();
    EXPECT_GT(Test::Drawn(image, at.x, at.y, at.x + size.x, at.y + size.y), 100) << button->GetName();
  }
}

// The companion retire window over the same content: on the screen, its three panels drawn.
template <class Test>
void ShowRetireWindow(Test& t) {
  Vyr::Content::DskHeroSample sample = Vyr::Content::BuildDskHeroSample();
  DskCompanionClass* squire = sample.companions->FindByName(Vyr::Content::kSampleCompanion);
  ASSERT_NE(squire, nullptr);
  StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
  std::vector<StrongRef<DskCharacterInstanceCompanion>> companions;
  for (int i = 0; i < 3; ++i) companions.push_back(squire->CreateInstance());
  hero->InsertObject(companions[0].Get(), DskCharacterInstanceBase::PARTY, 1);
  hero->InsertObject(companions[1].Get(), DskCharacterInstanceBase::PARTY, 1);
  StrongRef<DskCompanionRetireFrame> frame(new DskCompanionRetireFrame("retire frame"));
  frame->SetCompanions(companions[0].Get(), companions[1].Get(), companions[2].Get());
  frame->CenterOnScreen();
  frame->SetState(Vyr::GUIFrame::OPEN);
  frame->SetProgress(1);
  for (int i = 0; i < 5; ++i) frame->UpdateWidget(1.0f / 30, {0, 0, 0});
  const Vyr::RgbaImage image = t.Shoot(frame.Get(), "companion_retire");
  const Vyr::Point3D<float> at = frame->GetPosition();
  const Vyr::Point2D<float> size = frame->GetSize();
  EXPECT_GE(at.x, 0);
  EXPECT_LE(at.x + size.x, 1920);
  EXPECT_LE(at.y + size.y, 1080);
  for (int i = 0; i < DskCompanionRetireFrame::kPanels; ++i) {
    const Vyr::Point3D<float> p = frame->GetPanel(i)->GetAbsolutePosition();
    EXPECT_GT(Test::Drawn(image, p.x, p.y, p.x + 460, p.y + 640), 1000) << i;
    Test::FigureInside(frame->GetAvatarHierarchy(i),
                       Vyr::Cast<Vyr::GUIWidget>(GUIUtils::FindByPath(frame->GetPanel(i), "avatar group")));
  }
}

TEST_F(CharacterCreateGl1080, TheScreenAndTheRetireWindowDraw) {
  ShowCreation(*this);
  ShowRetireWindow(*this);
}
TEST_F(CharacterCreateGl720, TheScreenAndTheRetireWindowDraw) {
  ShowCreation(*this);
  ShowRetireWindow(*this);
}

}  // namespace
