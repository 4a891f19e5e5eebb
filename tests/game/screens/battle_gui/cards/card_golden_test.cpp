// Sample cards of every frame kind drawn for real on the OpenGL device (SDL's offscreen driver,
// Mesa's llvmpipe) through the card widget and the game's renderers, on the built card sheet, art,
// icon marks and card fonts, against golden images: one sheet per front style (the normal cards and
// the large ones, each at its interface size's card scale), every sheet ending with a card turned
// over to its back. Set VYR_UPDATE_GOLDEN to write the images anew after a change of look.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/device_texture.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/text/font_manager.h"
#include "engine/text/free_type_font.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_cache_provider.h"
#include "game/rules/presentation/card_hand_layout.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/screens/battle_gui/cards/built_card_content.h"
#include "tests/support/scratch_folder.h"

namespace {

// Six columns of three rows of cards at half size, 24 pixels apart: room for the gems and badges
// that stand out over a card's edges.
constexpr float kZoom = 0.5f;
constexpr int kColumns = 6, kRows = 3;
constexpr int kCardWidth = 173, kCardHeight = 256, kGap = 24;
constexpr uint32_t kSheetWidth = kColumns * kCardWidth + (kColumns + 1) * kGap;
constexpr uint32_t kSheetHeight = kRows * kCardHeight + (kRows + 1) * kGap;
// A colour no card shows, so that a hole in a card is seen.
constexpr uint32_t kBackdrop = 0xFF802080u;

class CardGoldenTest : public RenderTest::OpenGlFrameTest<kSheetWidth, kSheetHeight> {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    OpenGlFrameTest::SetUp();
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(CardContentTest::MountBuiltCardContent(VyrTest::MakeScratchFolder("card_golden"), error)) << error;
    // Building the content makes objects of other screens that look for their own files; only what
    // the cards load counts here.
    log->Clear();
    provider_ = new CardRendererProvider;
    caches_ = std::make_shared<DskCardWidgetCacheProvider>();
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    widgets_.clear();
    caches_.reset();
    delete provider_;
    RendererTest::TearDown();
    std::filesystem::current_path(previous_);
  }

  // Every sample card, then the first one turned over, laid out row by row with the renderers of
  // the card interface size.
  void LayOutSheet(uint8_t cardUiSize) {
    provider_->ApplyCardUiSize(cardUiSize, DskCardHandLayout::GetPreset(cardUiSize, 0).CardScale());
    const std::vector<CardContentTest::SampleCard> samples = CardContentTest::SampleCards();
    for (size_t i = 0; i <= samples.size(); ++i) {
      Vyr::StrongRef<CardWidget> widget(new CardWidget("card " + std::to_string(i), caches_));
      widget->SetFrontRenderer(provider_->GetRenderer(provider_->GetFrontStyle()));
      CardContentTest::FillSampleCard(*widget, samples[i % samples.size()]);
      const int column = int(i) % kColumns, row = int(i) / kColumns;
      widget->MoveTo(float(kGap + column * (kCardWidth + kGap)) + kCardWidth / 2.0f,
                     float(kGap + row * (kCardHeight + kGap)) + kCardHeight / 2.0f, 0, 0);
      widget->ZoomTo(kZoom, 0);
      if (i == samples.size()) widget->RotateTo(0, 0.5f, 0);
      widgets_.push_back(widget);
    }
  }
  Vyr::RgbaImage Draw() {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    // As the application does each frame.
    DX8::SetProjection2D(DX8::IntRect{0, 0, int32_t(kWidth), int32_t(kHeight)}, 0.5f);
    DX8::Clear(false, 1, kBackdrop);
    DX8::ResetTransform();
    for (const Vyr::StrongRef<CardWidget>& widget : widgets_) widget->Render(0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    DX8::EndRendering();
    return image;
  }
  // The pixels inside the card in slot `index` (8 pixels in from its edges, past its rounded
  // corners) where the backdrop shows through.
  static int HolesInSlot(const Vyr::RgbaImage& image, int index) {
    const uint32_t left = uint32_t(kGap + (index % kColumns) * (kCardWidth + kGap));
    const uint32_t top = uint32_t(kGap + (index / kColumns) * (kCardHeight + kGap));
    int holes = 0;
    for (uint32_t y = top + 8; y < top + kCardHeight - 8; ++y)
      for (uint32_t x = left + 8; x < left + kCardWidth - 8; ++x)
        if (RenderTest::ChannelDifference(image.Pixel(x, y), kBackdrop) <= 8) ++holes;
    return holes;
  }
  void ExpectGolden(const Vyr::RgbaImage& image, const char* file) {
    const std::string golden = std::string(VYR_CARD_GOLDEN_DIR) + "/" + file;
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, 60) << "pixels that differ from the golden image by more than 12 levels";
    EXPECT_LE(compared.worst, 64);
  }
  void CheckSheet(uint8_t cardUiSize, const char* golden) {
    LayOutSheet(cardUiSize);
    const Vyr::RgbaImage image = Draw();
    // Every card covers its whole face: the art fills the window its frame leaves open.
    for (size_t i = 0; i < widgets_.size(); ++i) EXPECT_EQ(HolesInSlot(image, int(i)), 0) << "slot " << i;
    EXPECT_FALSE(log->Contains("cache failure"));
    EXPECT_FALSE(log->Contains("Could not")) << "every sheet and font the cards name is in the built content";
    ExpectGolden(image, golden);
  }

  CardRendererProvider* provider_ = nullptr;
  std::shared_ptr<CardWidgetCacheProvider> caches_;
  std::vector<Vyr::StrongRef<CardWidget>> widgets_;
  std::filesystem::path previous_;
};

TEST_F(CardGoldenTest, EveryFrameKindOnTheNormalCardsAndTheBackMatchTheGoldenImage) {
  CheckSheet(0, "cards_normal.png");
}

TEST_F(CardGoldenTest, EveryFrameKindOnTheLargeCardsAndTheBackMatchTheGoldenImage) {
  CheckSheet(2, "cards_large.png");
}

// The texts a card painted into its caches in one frame draw through the sharpened (shader) path
// in the next one as they did when painted: the second frame looks like the first. The sharpened
// draws leave sampler 0 with the effect's filter (anisotropic, at the device's level), which the
// first frame's first draws would not have yet; both frames start with that filter so that only the caches differ.
TEST_F(CardGoldenTest, TextsCachedInAnEarlierFrameDrawAsInTheFrameThatPaintedThem) {
  DX8::SetTextureFilter(2);
  LayOutSheet(0);
  const Vyr::RgbaImage painted = Draw();
  const RenderTest::GoldenComparison again = RenderTest::CompareImages(Draw(), painted);
  ASSERT_TRUE(again.matched);
  EXPECT_EQ(again.off, 0);
}

// The type label sits whole on its plate: drawn at full size on a skill card, every row the label
// changes lies inside the plate's rim, and the label shows as many rows as its glyphs have ink. The
// label's pixels are told from the plate's by drawing the same card without its label.
TEST_F(CardGoldenTest, TheTypeLabelShowsWholeOnItsPlate) {
  constexpr float kCentreX = 300, kCentreY = 400;
  provider_->ApplyCardUiSize(0, 1.0f);
  const CardContentTest::SampleCard skill = CardContentTest::SampleCards()[10];
  ASSERT_STREQ(skill.plaque, "Skill");
  auto draw = [&](const char* label) {
    widgets_.clear();
    Vyr::StrongRef<CardWidget> widget(new CardWidget("label", caches_));
    widget->SetFrontRenderer(provider_->GetRenderer(provider_->GetFrontStyle()));
    CardContentTest::FillSampleCard(*widget, skill);
    widget->SetPlaqueText(label);
    widget->MoveTo(kCentreX, kCentreY, 0, 0);
    widget->ZoomTo(1.0f, 0);
    widgets_.push_back(widget);
    return Draw();
  };
  const Vyr::RgbaImage labelled = draw("Skill");
  const Vyr::RgbaImage bare = draw("");
  int top = -1, bottom = -1;
  // The rows about the plaque rectangle, (-173, 218, 173, 278), with room above and below.
  for (uint32_t y = uint32_t(kCentreY) + 198; y < uint32_t(kCentreY) + 298; ++y)
    for (uint32_t x = uint32_t(kCentreX) - 173; x < uint32_t(kCentreX) + 173; ++x)
      if (RenderTest::ChannelDifference(labelled.Pixel(x, y), bare.Pixel(x, y)) > 24) {
        if (top < 0) top = int(y);
        bottom = int(y);
      }
  ASSERT_GE(top, 0) << "the label shows";

  // The label's ink in card space: from the highest glyph top to the lowest glyph bottom.
  auto* font = dynamic_cast<Vyr::FreeTypeFont*>(
      Vyr::FontManager::Get()->GetFont(CardStandardRendererBase::kPlaqueFont, false));
  ASSERT_NE(font, nullptr);
  ASSERT_NE(font->GetTexture(), nullptr);
  int inkTop = 1 << 20, inkBottom = -(1 << 20);
  for (char c : std::string("Skill")) {
    const auto glyph = font->Glyphs().find(uint32_t(c));
    ASSERT_NE(glyph, font->Glyphs().end());
    const int offset = glyph->second.offsetY;
    inkTop = std::min(inkTop, offset);
    inkBottom = std::max(inkBottom, offset + int(font->GetTexture()->GetSprite(glyph->second.sprite).height));
  }
  // The plate's rows: its sprite drawn about (centre x - 5, centre y - 5) of the plaque rectangle.
  Vyr::Texture* sheet = Vyr::TextureManager::Get()->GetTexture(CardStandardRendererBase::kSheet, false);
  const Vyr::SpriteRecord& plate = sheet->GetSprite(uint32_t(CardFrontStandardRendererBase::PlaqueSprite(10, 40)));
  const int plateTop = int(kCentreY) + 243 - plate.hotY, plateBottom = plateTop + plate.height;
  SCOPED_TRACE(testing::Message() << "label rows " << top << ".." << bottom << ", plate " << plateTop << ".."
                                  << plateBottom << ", ink " << inkTop << ".." << inkBottom << ", font height "
                                  << font->GetFontHeight() << ", bearing " << font->GetMaxBearingY());
  // Inside the plate's rim, which takes its outermost three rows.
  EXPECT_GE(top, plateTop + 3);
  EXPECT_LT(bottom, plateBottom - 3);
  EXPECT_GE(bottom - top + 1, inkBottom - inkTop - 1) << "the label's rows are cut";
}

}  // namespace
