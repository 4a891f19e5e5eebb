// The card interface size of the settings: read with the progress file it lays the card hand out
// and sets the card renderers without touching live cards; applied from the options it also
// re-skins every live card widget and tells the application that the interface changed.
#include <vector>

#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"
#include "engine/storage/stream_serializator.h"
#include "game/screens/battle_gui/cards/card_renderer.h"
#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/rules/run/duskvane_data.h"
#include "launcher/app/app.h"
#include "tests/launcher/app/startup_fixture.h"
#include "tests/support/object_records.h"

namespace {

// An application layer that keeps the kinds of the events it receives.
class EventLayer : public Vyr::AppObject {
 public:
  using Vyr::AppObject::AppObject;
  int ProcessEvent(Vyr::VyrEvent* event) override {
    kinds.push_back(event->kind);
    return 1;
  }
  std::vector<const void*> kinds;
};

class CardUiSizeTest : public StartupTest::StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    app = new OrvApp("Duskvane");
    root->InsertObject(app);
    Vyr::GraphicsSettings record;
    record.width = 1280;
    record.height = 720;
    root->VyrInit(record);
    layer = new EventLayer("layer");
    app->InsertObject(layer.Get());
    provider = new CardRendererProvider;
    widget = new CardWidget("card", nullptr);
  }
  void TearDown() override {
    widget.Reset();
    delete provider;
    layer.Reset();
    app->DetachFromParents();
    StartupFixture::TearDown();
  }
  // The record written out and read back into a fresh one.
  static void RoundTrip(DskDuskvaneData& saved, DskDuskvaneData& read) {
    ASSERT_TRUE(VyrTest::ReadObjectRecord(read, VyrTest::WriteObjectRecord(saved)));
  }
  // The application's frame, in which it passes on what it was told.
  std::vector<const void*> EventsOfAFrame() {
    layer->kinds.clear();
    app->Update(0.1f);
    return layer->kinds;
  }

  OrvApp* app = nullptr;
  Vyr::StrongRef<EventLayer> layer;
  CardRendererProvider* provider = nullptr;
  Vyr::StrongRef<CardWidget> widget;
};

TEST_F(CardUiSizeTest, ReadingTheFileLaysTheHandOutAndSetsTheRenderersButLeavesLiveCardsAlone) {
  struct Case {
    uint8_t cardSize, textSize;
    int32_t frontStyle;
    float scale;
  };
  const Case cases[] = {{2, 0, CardRendererProvider::kLargeFrontStyle, 1.5f},
                        {0, 1, CardRendererProvider::kNormalFrontStyle, 1.33f},
                        {1, 2, CardRendererProvider::kNormalFrontStyle, 1.33f}};
  const std::shared_ptr<CardRenderer> liveFront = widget->GetFrontRenderer();
  ASSERT_EQ(liveFront, provider->GetRenderer(CardRendererProvider::kNormalFrontStyle));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "card size " << int(c.cardSize) << ", text size " << int(c.textSize));
    DskDuskvaneData saved, read;
    saved.settings.desktopProfile = {1, c.cardSize, c.textSize};
    RoundTrip(saved, read);
    EXPECT_EQ(read.settings.cardHandLayout, DskCardHandLayout::GetPreset(c.cardSize, c.textSize));
    EXPECT_EQ(provider->GetFrontStyle(), c.frontStyle);
    EXPECT_EQ(provider->IsLargeText(), c.cardSize == 2);
    EXPECT_FLOAT_EQ(provider->GetTextScale(), c.scale);
    // Renderers made earlier take the scale as well.
    EXPECT_FLOAT_EQ(liveFront->GetTextScale(), c.scale);
    EXPECT_EQ(widget->GetFrontRenderer(), liveFront);
    EXPECT_EQ(EventsOfAFrame(), std::vector<const void*>{});
  }
}

TEST_F(CardUiSizeTest, ApplyingFromTheOptionsReskinsLiveCardsAndTellsTheApplication) {
  DskGameplaySettings settings;
  settings.steamDeck = true;
  settings.steamDeckProfile = {2, 0, 1};
  settings.ApplyCardUiSize(2, true);
  EXPECT_EQ(settings.steamDeckProfile.cardUiSize, 2);
  EXPECT_EQ(settings.desktopProfile.cardUiSize, 0) << "only the profile in use changes";
  EXPECT_EQ(settings.cardHandLayout, DskCardHandLayout::GetPreset(2, 1));
  const std::shared_ptr<CardRenderer> large = provider->GetRenderer(CardRendererProvider::kLargeFrontStyle);
  EXPECT_EQ(widget->GetFrontRenderer(), large);
  EXPECT_FLOAT_EQ(large->GetTextScale(), 1.5f);
  EXPECT_EQ(EventsOfAFrame(), std::vector<const void*>{&OrvEventUISettingsChanged});

  // Without notice the renderers follow, the cards on screen and the application do not.
  settings.ApplyCardUiSize(0, false);
  EXPECT_EQ(provider->GetFrontStyle(), CardRendererProvider::kNormalFrontStyle);
  EXPECT_FLOAT_EQ(large->GetTextScale(), 1.33f);
  EXPECT_EQ(widget->GetFrontRenderer(), large);
  EXPECT_EQ(EventsOfAFrame(), std::vector<const void*>{});
}

TEST_F(CardUiSizeTest, WithoutRenderersTheSizeStillLaysTheHandOut) {
  delete provider;
  provider = nullptr;
  DskGameplaySettings settings;
  settings.desktopProfile.battleUiSize = 2;
  settings.ApplyCardUiSize(1, true);
  EXPECT_EQ(settings.desktopProfile.cardUiSize, 1);
  EXPECT_EQ(settings.cardHandLayout, DskCardHandLayout::GetPreset(1, 2));
}

}  // namespace
