// The options bar and the info bar of a run screen drawn for real on the OpenGL device (SDL's
// offscreen driver, Mesa's llvmpipe) from the built sample content, at two screen sizes, against
// golden images.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/random_engine.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/screens/battle_gui/overlay/game_info_bar.h"
#include "game/screens/battle_gui/overlay/game_options_bar.h"
#include "game/rules/run/character_instance_single.h"
#include "game/rules/run/character_variants.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/common/navigator.h"
#include "game/rules/run/torment_class.h"
#include "game/rules/run/torment_instance.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/rules/content/hero_test_support.h"
#include "tests/game/screens/common/startup_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_overlay_bars_content.h"

namespace {

namespace fs = std::filesystem;
using Vyr::StrongRef;
constexpr uint32_t kBackdrop = 0xFF2A3A2Eu;

template <uint32_t Width, uint32_t Height>
class TopBarsGoldenTest : public RenderTest::OpenGlFrameTest<Width, Height> {
  using Base = RenderTest::OpenGlFrameTest<Width, Height>;

 protected:
  // The game lays its interface out on a 1920 x 1080 design and scales it to the window.
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    s.designWidth = 1920;
    s.designHeight = 1080;
    return s;
  }
  void SetUp() override {
    previous_ = fs::current_path();
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    fs::path folder;
    GameContentGl::EnterStartupContent("top_bars_golden", folder);
    if (this->HasFatalFailure()) return;
    std::string error;
    Vyr::Root* root = this->root;
    GameContentGl::MountStartupPackages(root);
    if (this->HasFatalFailure()) return;
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
    ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
    ContentTest::LoadStrings(root,
                             "golden_a_name = \"A\"\ngolden_a_desc = \"a\"\ngolden_b_name = \"B\"\n"
                             "golden_b_desc = \"b\"\ngolden_c_name = \"C\"\ngolden_c_desc = \"c\"\n");
    drawer = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    Vyr::SharedRandomEngine().seed(5);
    Vyr::VisualRandomEngine().seed(5);
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    Base::TearDown();
    fs::current_path(previous_);
  }

  // Both bars as a run screen shows them: the options bar's buttons all in, the info bar at its
  // place with the floor, the torment points and a hero's two torments and one battle torment.
  void DrawAndCompare(const std::string& goldenName) {
    StrongRef<DskGameOptionsBar> options(new DskGameOptionsBar("Options Bar"));
    StrongRef<DskGameInfoBar> info(new DskGameInfoBar("Info Bar"));
    info->SetPosition({20, 16, 0});
    info->SetFloor(3);
    info->SetTormentPoints(6);
    StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
    std::vector<StrongRef<DskTormentClass>> classes;
    const char* prefixes[] = {"golden_a", "golden_b", "golden_c"};
    for (int i = 0; i < 3; ++i) {
      StrongRef<DskTormentClass> cls(new DskTormentClass(prefixes[i]));
      cls->utfPrefix = prefixes[i];
      cls->spriteId = Vyr::Content::kSampleTormentSprites[i];
      classes.push_back(cls);
      hero->InsertObject(new DskTormentInstance(cls.Get(), int16_t(i + 1)),
                         i < 2 ? DskCharacterInstanceBase::TORMENTS : DskCharacterInstanceBase::BATTLE_TORMENTS, 1);
    }
    info->SetTorments(hero.Get());
    options->SetButtonsShown();
    options->Show();
    for (int i = 0; i < 90; ++i) {
      options->UpdateWidget(1.0f / 60, {0, 0, 0});
      info->UpdateWidget(1.0f / 60, {0, 0, 0});
    }
    ASSERT_EQ(options->GetButton(DskGameOptionsBar::CARDS).button->GetPosition().y, 0);
    ASSERT_FALSE(info->GetTormentGrid()->IsCombined()) << "three icons fit the bar";

    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, kBackdrop);
    DX8::ResetTransform();
    options->RenderWidget(0, {0, 0, 0}, 0);
    info->RenderWidget(0, {0, 0, 0}, 0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(Width, Height);
    ASSERT_TRUE(DX8::CopyImageFromRenderTarget(image, Width, Height));
    DX8::EndRendering();

    const std::string golden = std::string(VYR_TOP_BARS_GOLDEN_DIR) + "/" + goldenName;
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, 60) << "pixels that differ from the golden image by more than 12 levels";
    EXPECT_LE(compared.worst, 64);
    // The options bar hugs the right edge, the info bar the left; the middle stays clear.
    const Vyr::Point3D<float> at = options->GetPosition();
    const float half = Vyr::Content::kBarButtonSize / 2;
    EXPECT_GT(RenderTest::ChannelDifference(image.Pixel(uint32_t(at.x + half), uint32_t(half)), kBackdrop), 24);
    EXPECT_GT(RenderTest::ChannelDifference(image.Pixel(50, 44), kBackdrop), 24) << "the floor's stairs";
    EXPECT_LE(RenderTest::ChannelDifference(image.Pixel(Width / 2, Height / 2), kBackdrop), 4);
  }

  // The overlay on the battle screen id: the bottom bar with the hero's section (health, gems) and
  // its two empty neighbours, the options bar and the info bar, as the screen change shows them.
  void DrawOverlayAndCompare(const std::string& goldenName) {
    StrongRef<DskGameCommonGUI> overlay(new DskGameCommonGUI(DskGameCommonGUI::kInstanceName));
    DskNavigatorScreenChanged toParty(SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_GAME_LOBBY_SINGLE);
    overlay->ProcessEvent(&toParty);
    StrongRef<DskCharacterInstanceSingle> hero(new DskCharacterInstanceSingle("hero"));
    hero->SetUsername("Wren");
    hero->SetCharParam(CP_MAX_HP, 50);
    hero->SetCharParam(CP_CURRENT_HP, 30);
    hero->SetCharParam(CP_GEMSTONES, 12);
    hero->SetCharParam(CP_FLOOR, 3);
    // In battle the section shows the battle's health.
    auto* component = new DskCharacterDungeonComponent("Dungeon Component");
    component->hitPoints = 27;
    component->maxHitPoints = 50;
    hero->InsertObject(component, DskCharacterInstanceBase::COMPONENTS, 1);
    overlay->InsertObject(hero.Get(), DskGameCommonGUI::CHARACTER);
    ASSERT_NE(overlay->GetBottomBar(), nullptr);
    overlay->GetBottomBar()->SetCharacter(hero.Get());
    DskNavigatorScreenChanged toBattle(SCREEN_GAME_LOBBY_SINGLE, SCREEN_BATTLE_SINGLE);
    overlay->ProcessEvent(&toBattle);
    for (int i = 0; i < 120; ++i) overlay->Update(1.0f / 60);
    ASSERT_TRUE(overlay->GetBottomBar()->IsShown());
    ASSERT_GE(overlay->GetBottomBar()->GetSlide(), 1.0f) << "the bar has slid in";
    // The portrait's centre on screen, from the design size the interface is laid out on.
    DskGameBottomBarSection* section = overlay->GetBottomBar()->FindSection(hero.Get());
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(section->GetPortraitImage()->HasValidSprite());
    const float scale = float(Width) / 1920;
    const Vyr::Point3D<float> portrait = section->GetPortraitImage()->GetAbsolutePosition();
    auto screen = [&](float dx, float dy) {
      return std::pair<uint32_t, uint32_t>(uint32_t((portrait.x + dx) * scale), uint32_t((portrait.y + dy) * scale));
    };

    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, kBackdrop);
    DX8::ResetTransform();
    overlay->Render(0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(Width, Height);
    ASSERT_TRUE(DX8::CopyImageFromRenderTarget(image, Width, Height));
    DX8::EndRendering();
    overlay.Reset();
    // A hero without a look shows the stand-in avatar: its dark ground (0x444444 near the top) covers
    // the frame's light paper, and the picture (0x323232 half way down) keeps inside the frame.
    const auto [groundX, groundY] = screen(-24, -24);
    EXPECT_LE(RenderTest::ChannelDifference(image.Pixel(groundX, groundY), 0xFF444444u), 16) << "the portrait";
    const auto [besideX, besideY] = screen(-56, 0);
    EXPECT_GT(RenderTest::ChannelDifference(image.Pixel(besideX, besideY), 0xFF323232u), 24) << "beside the frame";

    const std::string golden = std::string(VYR_TOP_BARS_GOLDEN_DIR) + "/" + goldenName;
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, 60) << "pixels that differ from the golden image by more than 12 levels";
    EXPECT_LE(compared.worst, 64);
    EXPECT_GT(RenderTest::ChannelDifference(image.Pixel(Width / 2, Height - 20), kBackdrop), 24) << "the bottom bar";
    EXPECT_LE(RenderTest::ChannelDifference(image.Pixel(Width / 2, Height / 2), kBackdrop), 4);
  }

  StrongRef<DskDuskvaneGUIDrawer> drawer;
  fs::path previous_;
};

using TopBarsGolden1920Test = TopBarsGoldenTest<1920, 1080>;
using TopBarsGolden1280Test = TopBarsGoldenTest<1280, 720>;

TEST_F(TopBarsGolden1920Test, BothBarsMatchTheGoldenImage) { DrawAndCompare("top_bars_1920.png"); }

TEST_F(TopBarsGolden1280Test, BothBarsMatchTheGoldenImage) { DrawAndCompare("top_bars_1280.png"); }

TEST_F(TopBarsGolden1920Test, TheOverlaysThreeBarsOnTheBattleScreenMatchTheGoldenImage) {
  DrawOverlayAndCompare("battle_screen_bars_1920.png");
}

TEST_F(TopBarsGolden1280Test, TheOverlaysThreeBarsOnTheBattleScreenMatchTheGoldenImage) {
  DrawOverlayAndCompare("battle_screen_bars_1280.png");
}

}  // namespace
