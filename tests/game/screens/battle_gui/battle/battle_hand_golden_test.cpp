// The battle hand of seven sample cards with the pointer resting on one of them and its tooltip
// shown, drawn for real on the OpenGL device (SDL's offscreen driver, Mesa's llvmpipe) from the
// built content at two screen sizes, against golden images.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/app_loader_layer.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/gui/tooltip_system.h"
#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/storage/random_engine.h"
#include "game/screens/battle_gui/battle/battle_card_hand.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/resource_class.h"
#include "game/screens/common/duskvane_gui_drawer.h"
#include "game/screens/core/duskvane_game.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/built_content.h"
#include "tests/support/scratch_folder.h"
#include "tools/content_builder/content_builder.h"
#include "tools/content_builder/dsk_content.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kBackdrop = 0xFF203028u;
// The hand's cards, the hovered one in the middle: it names the fire keyword.
constexpr const char* kHand[] = {"wayfarer_strike", "wayfarer_shutter", "common_quick_step", "wayfarer_wick_flare",
                                 "wayfarer_ember_bolt", "common_bonfire", "wayfarer_shutter_barred"};
constexpr size_t kHovered = 3;

template <uint32_t W, uint32_t H>
class BattleHandGolden : public RenderTest::OpenGlFrameTest<W, H> {
 protected:
  using Base = RenderTest::OpenGlFrameTest<W, H>;
  // The game lays its interface out on a 1920 x 1080 design and scales it to the window.
  static constexpr float kDesignWidth = 1920, kDesignHeight = 1080;
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    s.designWidth = static_cast<int32_t>(kDesignWidth);
    s.designHeight = static_cast<int32_t>(kDesignHeight);
    return s;
  }
  void SetUp() override {
    previous_ = fs::current_path();
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    Vyr::Root* root = this->root;
    const fs::path folder = VyrTest::MakeScratchFolder("battle_hand_golden");
    std::string error;
    ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, folder, error)) << error;
    fs::current_path(folder);
    for (const auto& package : Vyr::Content::StartupPackages())
      ASSERT_NE(root->LoadPackage(package.name, package.inMemory, true), nullptr) << package.name;
    ASSERT_NE(root->LoadPackage("dsk", false, true), nullptr);
    ASSERT_NE(root->LoadPackage(Vyr::Content::kDskMemoryPackage, true, true), nullptr);
    ASSERT_NE(root->LoadPackage("lang_en", false, false), nullptr);
    ASSERT_GT(root->LoadStrings(Vyr::Content::kDskStrings), 0);
    cards = new DskCardManager("Cards");
    Vyr::StrongRef<Vyr::AppLoaderLayer> layer(new Vyr::AppLoaderLayer("loader"));
    DskResourceList resources;
    cards->QueueLoadTasks(layer.Get(), &resources);
    layer->Start();
    layer->Join();
    drawer = new DskDuskvaneGUIDrawer();
    Vyr::IGUIDrawer::Register(drawer.Get());
    Vyr::IGUIDrawer::SetCurrent(drawer.Get());
    tooltips = new Vyr::TooltipSystem();
    renderers = new CardRendererProvider;
    game = new DuskvaneGame("game");
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    Vyr::SharedRandomEngine().seed(5);
    Vyr::VisualRandomEngine().seed(5);
    // Building the content makes objects of other screens that look for their own files; only what
    // the hand loads counts here.
    this->log->Clear();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    hand.Reset();
    instances.clear();
    // The game takes the card renderers with it.
    game.Reset();
    if (CardRendererProvider::Instance() == renderers) delete renderers;
    delete tooltips;
    Vyr::IGUIDrawer::UnregisterAll();
    drawer.Reset();
    cards.Reset();
    RenderTest::RendererTest::TearDown();
    fs::current_path(previous_);
  }

  // The hand raised at the foot of the screen with the sample cards, the pointer resting on the
  // middle one for a second.
  void Play(uint8_t cardUiSize) {
    game->GetDuskvaneData().settings.ApplyCardUiSize(cardUiSize, false);
    hand = new DskBattleCardHand("Hand", 1);
    hand->home = {(kDesignWidth - hand->GetSize().x) / 2, kDesignHeight - hand->GetSize().y};
    hand->shownFactor = 1;
    hand->UpdatePosition();
    for (const char* name : kHand) {
      DskCardClass* cls = cards->FindCardClass(name);
      ASSERT_NE(cls, nullptr) << name;
      Vyr::StrongRef<DskCardInstance> instance(new DskCardInstance(name));
      instance->Init(cls, uint16_t(instances.size() + 1), false);
      instances.push_back(instance);
      Vyr::StrongRef<CardWidget> widget(CreateCardWidget(instance.Get(), nullptr));
      hand->InsertObject(widget.Get(), CardSetWidget::CARDS, 1, CardInsertOptions{false});
    }
    hand->Layout(false);
    Vyr::InputState& input = this->root->GetInputState();
    for (int frame = 0; frame < 60; ++frame) {
      // The pointer follows the hovered card as it rises.
      const Vyr::Point3D<float> at = hand->GetPosition();
      CardWidget* hovered = hand->Cards()[kHovered];
      const Vyr::Point3D<float> card = hovered->position;
      this->root->OnAppEvent(Vyr::Root::APP_MOUSE_MOVE, int(at.x + card.x), int(at.y + card.y));
      hand->UpdateWidget(1.0f / 60, {0, 0, 0});
      input.Update(1.0f / 60);
    }
    ASSERT_EQ(hand->GetHighlightedCard(), hand->Cards()[kHovered]);
    ASSERT_NE(tooltips->GetTooltip(), nullptr);
    tooltips->visible = true;
    tooltips->fadeTime = tooltips->fadeDuration;
  }
  Vyr::RgbaImage Draw() {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, kBackdrop);
    DX8::ResetTransform();
    hand->RenderWidget(0, {0, 0, 0}, 0);
    tooltips->Render();
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(W, H);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, W, H));
    DX8::EndRendering();
    return image;
  }
  void Check(uint8_t cardUiSize, const char* file) {
    Play(cardUiSize);
    if (this->HasFatalFailure()) return;
    const Vyr::RgbaImage image = Draw();
    // The tooltip stands wholly on the screen.
    const Vyr::Point2D<int> placed = tooltips->Place();
    EXPECT_GE(placed.x, 0);
    EXPECT_GE(placed.y, 0);
    EXPECT_LE(placed.x + tooltips->width, int(kDesignWidth));
    EXPECT_LE(placed.y + tooltips->height, int(kDesignHeight));
    // Every sheet and font the hand names is in the built content.
    for (const std::string& line : this->log->lines) EXPECT_EQ(line.find("Could not"), std::string::npos) << line;
    const std::string golden = std::string(VYR_BATTLE_HAND_GOLDEN_DIR) + "/" + file;
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, 60) << "pixels that differ from the golden image by more than 12 levels";
    EXPECT_LE(compared.worst, 64);
  }

  Vyr::StrongRef<DskCardManager> cards;
  Vyr::StrongRef<DskDuskvaneGUIDrawer> drawer;
  Vyr::TooltipSystem* tooltips = nullptr;
  CardRendererProvider* renderers = nullptr;
  Vyr::StrongRef<DuskvaneGame> game;
  Vyr::StrongRef<DskBattleCardHand> hand;
  std::vector<Vyr::StrongRef<DskCardInstance>> instances;
  fs::path previous_;
};

using BattleHandGoldenFullHd = BattleHandGolden<1920, 1080>;
using BattleHandGolden720 = BattleHandGolden<1280, 720>;

TEST_F(BattleHandGoldenFullHd, SevenCardsWithTheHoveredOnesTooltipMatchTheGoldenImage) {
  Check(1, "battle_hand_1920x1080.png");
}

TEST_F(BattleHandGolden720, SevenCardsWithTheHoveredOnesTooltipMatchTheGoldenImage) {
  Check(0, "battle_hand_1280x720.png");
}

}  // namespace
