// A frame of the seeded sample battle with its screen, drawn for real on the OpenGL device (SDL's
// offscreen driver, Mesa's llvmpipe) at 1920 x 1080 from the built content, against a golden image:
// the board with the hero and the monsters, and over it the screen with its hand, piles with their
// counts and end-turn button, a card dragged out of the hand at a monster with its targeting arrow, and
// the game-wide overlay's bars (the hero's health and gems below, the floor and options above).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/rgba_image.h"
#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/battle/battle_gui.h"
#include "game/screens/battle_gui/battle/card_targetting.h"
#include "game/screens/battle_gui/battle/monster_card_targetting.h"
#include "game/screens/battle_gui/battle/targetting_component.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/overlay/game_bottom_bar.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/navigator.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/game/screens/common/startup_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"

namespace {

namespace fs = std::filesystem;
using SampleBattle::Battle;
using SampleBattle::Player;

constexpr uint32_t kSeed = 20261217;
constexpr int kLeftButton = 1;

class BattleScreenGoldenTest : public RenderTest::OpenGlFrameTest<1920, 1080> {
 protected:
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = OpenGlFrameTest::Settings();
    s.designWidth = static_cast<int32_t>(kWidth);
    s.designHeight = static_cast<int32_t>(kHeight);
    return s;
  }
  void SetUp() override {
    previous_ = fs::current_path();
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    fs::path folder;
    GameContentGl::EnterStartupContent("battle_screen_golden", folder);
    if (HasFatalFailure()) return;
    GameContentGl::MountStartupPackages(root);
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(content_.Load(folder.string(), error)) << error;
    drawer_ = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer_.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer_.Get());
    tooltips_ = new Vyr::TooltipSystem();
    renderers_ = new CardRendererProvider;
    root->OnAppEvent(Vyr::Root::APP_ACTIVATE, 1, 0);
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    overlay_.Reset();
    battle_.reset();
    hero_.Reset();
    // The game takes the card renderers with it.
    content_.Clear();
    if (CardRendererProvider::Instance() == renderers_) delete renderers_;
    delete tooltips_;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer_.Reset();
    RendererTest::TearDown();
    fs::current_path(previous_);
  }

  // Moves the pointer near the monster until the board picks it under the pointer.
  bool PointAt(DskMonsterObj* wanted) {
    DskDungeon* arena = battle_->Arena();
    Vyr::InputState& input = root->GetInputState();
    const Vyr::Point2D<float> anchor = arena->WorldToScreen(wanted->x, wanted->y);
    for (int dy = 0; dy <= 240; dy += 4)
      for (int dx = -60; dx <= 60; dx += 4) {
        input.cursorX = static_cast<int32_t>(std::lround(anchor.x)) + dx;
        input.cursorY = static_cast<int32_t>(std::lround(anchor.y)) - dy;
        arena->UpdateHoveredObject();
        if (arena->GetHoveredObject() == wanted) return true;
      }
    return false;
  }
  // The overlay as the navigator leaves it on the battle screen of a run: its bars for the hero.
  void ShowOverlay() {
    overlay_ = new DskGameCommonGUI(DskGameCommonGUI::kInstanceName);
    DskNavigatorScreenChanged toParty(SCREEN_CHARACTER_SELECTION_SINGLE, SCREEN_GAME_LOBBY_SINGLE);
    overlay_->ProcessEvent(&toParty);
    overlay_->InsertObject(hero_.Get(), DskGameCommonGUI::CHARACTER);
    ASSERT_NE(overlay_->GetBottomBar(), nullptr);
    overlay_->GetBottomBar()->SetCharacter(hero_.Get());
    DskNavigatorScreenChanged toBattle(SCREEN_GAME_LOBBY_SINGLE, SCREEN_BATTLE_SINGLE);
    overlay_->ProcessEvent(&toBattle);
  }
  void Frame() {
    battle_->Frame(Battle::kFrame);
    if (overlay_) overlay_->Update(static_cast<float>(Battle::kFrame));
    root->GetInputState().blocked = 0;
  }
  Vyr::RgbaImage Draw() {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF000000u);
    battle_->Arena()->Render(0);
    DX8::ResetTransform();
    battle_->Screen()->Render(0);
    if (overlay_) overlay_->Render(0);
    tooltips_->Render();
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    DX8::EndRendering();
    return image;
  }

  Vyr::StrongRef<DskCharacterInstanceSingle> hero_;
  std::unique_ptr<Battle> battle_;
  Vyr::StrongRef<DskGameCommonGUI> overlay_;

 private:
  fs::path previous_;
  SampleBattle::Content content_;
  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer_;
  Vyr::TooltipSystem* tooltips_ = nullptr;
  CardRendererProvider* renderers_ = nullptr;
};

TEST_F(BattleScreenGoldenTest, ACardAimedAtAMonsterOverTheBoardAndTheScreensWidgetsMatchTheGoldenImage) {
  hero_ = SampleBattle::MakeHero(1);
  // The overlay stands before the battle starts, so that the screen finds the hero's bar section.
  ShowOverlay();
  if (HasFatalFailure()) return;
  battle_ = std::make_unique<Battle>(hero_.Get(), kSeed, true);
  DskBattleGUI* screen = battle_->Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(battle_->RunUntil(
      Player::Idle, [&] { return battle_->IsHeroTurn() && screen->IsCardFlowIdle(); }, 4000));
  battle_->Arena()->ResetViewRect();
  // The hand settles in place and the bars slide in.
  for (int frame = 0; frame < 40; ++frame) Frame();

  // The hand's strike, which aims at a single monster, picked up with the pointer on the first monster.
  DskBattleCardHand* hand = screen->GetLocalHand();
  ASSERT_NE(hand, nullptr);
  CardWidget* dragged = nullptr;
  for (CardWidget* widget : hand->Cards()) {
    DskCardInstance* card = CardWidgetCardProp::GetCardInstance(widget);
    if (!dragged && card && card->GetCardClass() && card->GetCardClass()->GetName() == "wayfarer_strike")
      dragged = widget;
  }
  ASSERT_NE(dragged, nullptr) << "the opening hand holds a strike";
  const std::vector<DskMonsterObj*> monsters = battle_->LivingMonsters();
  ASSERT_FALSE(monsters.empty());
  DskMonsterObj* aimed = monsters.front();
  // The pointer rests on the card, the left button goes down and is held until the drag starts, then
  // the pointer moves onto the monster with the button still held.
  Vyr::InputState& input = root->GetInputState();
  for (int frame = 0; frame < 20; ++frame) {
    const Vyr::Point3D<float> at = hand->GetPosition();
    input.cursorX = static_cast<int32_t>(std::lround(at.x + dragged->position.x));
    input.cursorY = static_cast<int32_t>(std::lround(at.y + dragged->position.y));
    Frame();
  }
  ASSERT_EQ(hand->GetHighlightedCard(), dragged);
  input.keys[kLeftButton] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  Frame();
  input.keys[kLeftButton] = Vyr::KEY_HELD;
  for (int frame = 0; frame < 20 && hand->GetDraggedCard() != dragged; ++frame) Frame();
  ASSERT_EQ(hand->GetDraggedCard(), dragged);
  ASSERT_TRUE(PointAt(aimed));
  for (int frame = 0; frame < 30; ++frame) Frame();
  ASSERT_TRUE(hand->IsOutOfHand());
  ASSERT_FALSE(screen->GetHandSlots().empty());
  auto* controller = Vyr::Cast<DskMonsterCardTargetting>(screen->GetHandSlots().front().GetController());
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->context.targets, (std::vector<DskMultiplayerObj*>{aimed}));
  ASSERT_TRUE(overlay_->GetBottomBar()->IsShown());
  ASSERT_GE(overlay_->GetBottomBar()->GetSlide(), 1.0f) << "the bottom bar has slid in";

  const Vyr::RgbaImage image = Draw();
  const std::string golden = std::string(VYR_BATTLE_SCREEN_GOLDEN_DIR) + "/battle_screen_1920x1080.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  EXPECT_LE(compared.off, 60) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
}

}  // namespace
