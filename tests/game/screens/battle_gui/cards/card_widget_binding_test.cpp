// Card widgets bound to card instances: the fill, the refresh, badges, icons, the web, rebinding and
// the widget cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/battle_gui/cards/card_renderer_provider.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/cards/card_widget_common_properties.h"
#include "game/screens/battle_gui/cards/card_widget_web_appear_anim.h"
#include "game/screens/battle_gui/cards/card_widget_web_disappear_anim.h"
#include "game/rules/blocks/cost_blocks.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_icon.h"
#include "game/rules/content/card_instance.h"
#include "platform/win32/clock.h"
#include "tests/game/screens/battle_gui/cards/card_widget_fixture.h"

namespace {

using Vyr::StrongRef;

// Fixture for widgets bound to real card instances. The helpers return raw pointers; the vectors
// below hold the matching references, so such a pointer stays valid until TearDown or until a test
// drops the entry itself.
class CardBindingTest : public CardWidgetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    cards = MakeSheet("textures\\dsk_cards.tex", 180);
    iconSheet = MakeSheet("textures\\dsk_card_icons.tex", 10);
    icons = new DskCardIconManager("Card Icons");
    // The source reads the member through the captured this, so a test moves time by changing now.
    // It must be uninstalled before the fixture goes.
    Win32::SetClockSource({[this] { return now; }, nullptr});
  }
  void TearDown() override {
    // The widget cache is one object shared by all tests. Left filled, it would carry this test's
    // widgets and its entry counts into the next one.
    CardWidgetCache::Get().Clear();
    Win32::SetClockSource({});
    // Instances go before the classes they were made from. The widgets kept by the base fixture
    // are released last, in its own tear-down.
    held.clear();
    classes.clear();
    icons.Reset();
    cards.Reset();
    iconSheet.Reset();
    Fixture::TearDown();
  }
  static StrongRef<Vyr::Texture> MakeSheet(const char* name, int32_t count) {
    StrongRef<Vyr::Texture> texture(new Vyr::Texture(name));
    EXPECT_TRUE(texture->CreateEmpty(512, 512));
    // The loop starts at 1, so a count of 180 adds 179 sprites to what the texture begins with.
    // They all share one rectangle, because the tests compare sprite numbers and texture identity,
    // not pixels.
    for (int i = 1; i < count; ++i) texture->AddSpriteEx(0, 0, 8, 8, 4, 4);
    // Registered by name, so that code under test that asks for this path finds the sheet without
    // a file.
    Vyr::TextureManager::Get()->InsertObject(texture.Get());
    return texture;
  }
  DskCardClass* MakeClass(const std::string& name, int16_t cost = 3, uint8_t type = 0, uint8_t rarity = 0) {
    StrongRef<DskCardClass> cls(new DskCardClass(name));
    cls->values[DskCardParams::kCostChannel] = cost;
    cls->type = type;
    cls->rarity = rarity;
    cls->iconTexture = 0;
    // Sprite 4 is the art number that the fill test expects back from the widget.
    cls->SetSpriteId(4);
    classes.push_back(cls);
    return cls.Get();
  }
  // A held instance of the class, bound outside combat.
  DskCardInstance* MakeInstance(DskCardClass* cls) {
    StrongRef<DskCardInstance> instance(new DskCardInstance(cls->GetName()));
    instance->Init(cls, 1, true);
    held.push_back(instance);
    return instance.Get();
  }
  // A widget for the instance, refreshed once.
  CardWidget* Bound(DskCardInstance* instance) {
    // The cache provider is passed in and both renderers are set by hand, so drawing goes to the
    // journal. The update with a zero step does the first refresh, after which the texts and
    // images can be read.
    StrongRef<CardWidget> widget(CreateCardWidget(instance, caches));
    widget->SetFrontRenderer(front);
    widget->SetBackRenderer(back);
    widget->Update(0.0f);
    widgets.push_back(widget);
    return widget.Get();
  }

  // The time handed to the clock source. It stands still unless a test advances it.
  uint32_t now = 1000;
  // The card sheet holds gems, marker and icons without an override; the icon sheet holds the art.
  StrongRef<Vyr::Texture> cards, iconSheet;
  StrongRef<DskCardIconManager> icons;
  std::vector<StrongRef<DskCardClass>> classes;
  std::vector<StrongRef<DskCardInstance>> held;
};

// The base cost of 3 stays in the class while the instance's own channel changes: 2 and -1 show
// green, 4 shows red and 3 shows white. The negative cost is printed with its sign, not clamped to
// 0.
TEST_F(CardBindingTest, TheCostShowsGreenBelowTheBaseCostAndRedAbove) {
  const struct {
    int16_t cost;
    uint32_t colour;
  } cases[] = {{2, 0xFF80FF80u}, {4, 0xFFFF8080u}, {3, 0xFFFFFFFFu}, {-1, 0xFF80FF80u}};
  DskCardClass* cls = MakeClass("strike", 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost);
    DskCardInstance* instance = MakeInstance(cls);
    instance->Params().values[DskCardParams::kCostChannel] = c.cost;
    CardWidget* widget = Bound(instance);
    EXPECT_EQ(widget->cost.text, std::to_string(c.cost));
    EXPECT_EQ(widget->cost.colour, c.colour);
  }
}

// Shortening cuts off and never rounds up: 1500 becomes 1k, and 999999 becomes 999k, not 1M.
TEST_F(CardBindingTest, CompactNumbersAndBadgeTexts) {
  const struct {
    int32_t value;
    const char* text;
  } numbers[] = {{999, "999"}, {1000, "1k"}, {1500, "1k"}, {-5, "-5"}, {999999, "999k"}, {2500000, "2M"}};
  for (const auto& n : numbers) EXPECT_EQ(FormatCompactNumber(n.value, 1000), n.text) << n.value;

  // The 42 at index 8 is a trap: reference 8 must give the constant 1 and not read this element.
  // In the rows below, 9 gives the constant 0 and 200 gives 1.
  const int16_t values[DskCardParams::kValueCount] = {0, 1500, 999, 3, 0, 7, 0, 0, 42};
  // Kind 0 prints the value even when it is 0, kind 1 leaves a 0 blank, and kind 2 stays blank
  // even for the 7 in channel 5.
  const struct {
    uint8_t reference, kind;
    const char* text;
  } badges[] = {
      {1, 0, "1k"}, {2, 0, "999"}, {0, 0, "0"}, {0, 1, ""}, {5, 1, "7"}, {5, 2, ""},
      {8, 1, "1"},  {9, 1, ""},    {9, 0, "0"}, {200, 0, "1"},  // references above 7 are constants
  };
  for (const auto& b : badges)
    EXPECT_EQ(ChannelValueText(values, b.reference, b.kind), b.text) << int(b.reference) << "/" << int(b.kind);
}

// The badges are filled from the cost blocks among the class's on-play objects: badge 0 takes the
// screws, 1 the crystals and 2 the hit points, while 3 has no block here and stays empty. The
// blocks name channels; the numbers come from the instance.
TEST_F(CardBindingTest, CostBlocksOfTheCardFillTheStatBadges) {
  DskCardClass* cls = MakeClass("bolted");
  auto* combine = new DskCombineCardBlock("combine");
  combine->screwsChannel = 4;
  combine->crystalsChannel = 9;  // a constant 0: no text with display kind 1
  combine->costVisibility = 1;
  cls->InsertObject(combine, DskCardClass::ON_PLAY, 1);
  auto* hpLoss = new DskHPLossCardBlock("blood");
  hpLoss->hpChannel = 5;
  // Visibility 0 prints the value whatever it is, here 12 from channel 5.
  hpLoss->costVisibility = 0;
  cls->InsertObject(hpLoss, DskCardClass::ON_PLAY, 1);
  DskCardInstance* instance = MakeInstance(cls);
  instance->Params().values[4] = 1500;
  instance->Params().values[5] = 12;
  CardWidget* widget = Bound(instance);
  EXPECT_EQ(widget->statBadges[0].text, "1k");
  EXPECT_EQ(widget->statBadges[1].text, "");
  EXPECT_EQ(widget->statBadges[2].text, "12");
  EXPECT_EQ(widget->statBadges[3].text, "");

  // A badge follows its channel at the next refresh.
  instance->Params().values[4] = 999;
  // The badge text is worked out again from the channel: 999 is below the shortening limit, so it
  // changes from 1k to the plain number.
  widget->Update(0.1f);
  EXPECT_EQ(widget->statBadges[0].text, "999");
}

// A refresh that merely compared the card's values with a zeroed record would find no difference
// here and skip the fill. The first refresh therefore has to fill the widget regardless.
TEST_F(CardBindingTest, ACardWhoseValuesAreAllZeroStillGetsItsIconsAtTheFirstRefresh) {
  auto* mark = new DskCardIconClass("fire");
  mark->spriteId = 9;
  icons->InsertObject(mark);
  auto* elsewhere = new DskCardIconClass("ice");
  elsewhere->spriteId = 2;
  // The override sends this icon to another sheet. The other icon class has none and falls back to
  // the card sheet.
  elsewhere->textureOverride = "textures\\dsk_card_icons.tex";
  icons->InsertObject(elsewhere);
  DskCardClass* cls = MakeClass("zero", 0);
  // Three tags but two icons: a tag without an icon class of that name is passed over and leaves
  // no gap.
  cls->tags = {"fire", "ice", "untagged"};
  DskCardInstance* instance = MakeInstance(cls);
  // Clears every channel, including whatever the binding of the class wrote there.
  std::fill(std::begin(instance->Params().values), std::end(instance->Params().values), int16_t(0));
  CardWidget* widget = Bound(instance);
  ASSERT_EQ(widget->icons.size(), 2u);
  EXPECT_EQ(widget->icons[0].texture.Get(), cards.Get());
  EXPECT_EQ(widget->icons[0].spriteId, 9);
  EXPECT_EQ(widget->icons[1].texture.Get(), iconSheet.Get());
  EXPECT_EQ(widget->icons[1].spriteId, 2);
  widget->Render(0.0f, 0, 0);
  // The journal prints index and count, so 1/2 is the second of two icons.
  EXPECT_EQ(Lines("front icon"), (std::vector<std::string>{"front icon 9 0/2", "front icon 2 1/2"}));
}

TEST_F(CardBindingTest, ContentOutsideItsTablesDrawsNothing) {
  // Texture number 0 works without an override, while 3 and -1 give no texture. Number 2 takes its
  // sheet from the override, but a path that climbs out with dots or starts at the root gives
  // none, even where its tail names a sheet that is loaded.
  const struct {
    int32_t iconTexture;
    const char* override;
    bool textured;
  } sheets[] = {{0, "", true}, {2, "textures\\dsk_card_icons.tex", true}, {3, "", false}, {-1, "", false},
                {2, "..\\..\\textures\\dsk_cards.tex", false}, {2, "/etc/passwd", false}};
  for (const auto& s : sheets) {
    SCOPED_TRACE(s.override);
    Vyr::StrongRef<Vyr::Texture> texture = LoadCardIconTexture(s.iconTexture, s.override);
    EXPECT_EQ(texture.Get() != nullptr, s.textured);
    if (texture) { EXPECT_GT(texture->GetSpriteCount(), 1u); }
  }
  // Frame kinds and gems of every type and rarity stay inside their tables.
  for (int type = 0; type < 256; ++type)
    for (int rarity = 0; rarity < 256; ++rarity) {
      const CardLook look = GetCardLook(uint8_t(type), uint8_t(rarity));
      // Both arguments are bytes, so the loops cover all 65536 pairs. A type or rarity with no
      // entry of its own must still land in these ranges, since the results select sprites.
      ASSERT_GE(look.frameKind, 0);
      ASSERT_LE(look.frameKind, 16);
      ASSERT_TRUE(look.gemSprite == 0 || (look.gemSprite >= 5 && look.gemSprite <= 7));
    }
  EXPECT_EQ(GetCardLook(1, 2).frameKind, 13);
  EXPECT_EQ(GetCardLook(2, 4).frameKind, 9);
  // A gem sprite of 0 stands apart from the range 5 to 7 and is what type 2 with rarity 4 gets.
  // Type 9 with rarity 0 still gets sprite 7.
  EXPECT_EQ(GetCardLook(2, 4).gemSprite, 0);
  EXPECT_EQ(GetCardLook(0, 3).frameKind, 0);
  EXPECT_EQ(GetCardLook(3, 1).frameKind, 15);
  EXPECT_EQ(GetCardLook(9, 0).gemSprite, 7);
}

// A hand is dealt anew every turn: once the last card of a sheet went, the next card still finds the
// sheet decoded, not read and decoded again.
TEST_F(CardBindingTest, ASheetStaysLoadedAfterTheLastCardThatShowedItGoes) {
  package->files["textures\\extra_icons.tga"] = TextureTest::MakeTga(16, 16, [](int, int) { return 0xFF808080u; });
  StrongRef<Vyr::Texture> first = LoadCardIconTexture(2, "textures\\extra_icons.tga");
  ASSERT_NE(first.Get(), nullptr);
  first->AddSprite(0, 0, 4, 4);  // marks this decoded copy
  const size_t sprites = first->GetSpriteCount();
  first.Reset();  // no card holds it any more
  StrongRef<Vyr::Texture> again = LoadCardIconTexture(2, "textures\\extra_icons.tga");
  ASSERT_NE(again.Get(), nullptr);
  // A sheet decoded afresh would lack the sprite added above and count one less, so equal counts
  // prove that the same copy came back.
  EXPECT_EQ(again->GetSpriteCount(), sprites);
  // A sheet that is missing is not kept as the stand-in texture.
  EXPECT_EQ(LoadCardIconTexture(2, "textures\\missing_icons.tex").Get(), nullptr);
  EXPECT_EQ(LoadCardIconTexture(2, "textures\\missing_icons.tex").Get(), nullptr);
}

// Follows the class data into the widget. Rarity 1 gives gem sprite 6, the class's sprite 4 and
// offset 3 arrive in the art, and the texts equal the title and type label that the class itself
// returns.
TEST_F(CardBindingTest, TheFillTakesTextsArtKindAndGemFromTheClass) {
  DskCardClass* cls = MakeClass("guard", 1, DskCardClass::TYPE_SKILL, 1);
  cls->SetSpriteOffset({3, -2});
  DskCardInstance* instance = MakeInstance(cls);
  CardWidget* widget = Bound(instance);
  EXPECT_EQ(widget->frameKind, 12);
  EXPECT_EQ(widget->rarityGem.texture.Get(), cards.Get());
  EXPECT_EQ(widget->rarityGem.spriteId, 6);
  EXPECT_EQ(widget->art.texture.Get(), iconSheet.Get());
  EXPECT_EQ(widget->art.spriteId, 4);
  EXPECT_EQ(widget->art.offsetX, 3.0f);
  EXPECT_EQ(widget->cost.text, "1");
  EXPECT_EQ(widget->title.text, cls->GetTitle());
  EXPECT_EQ(widget->plaque.text, cls->GetTypeLabel());
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(widget), instance);
  // The flags are a separate object attached to the widget and are looked up by name. For a card
  // outside combat it can be highlighted and dragged but not selected.
  auto* flags = Vyr::Cast<CardWidgetCommonProperties>(widget->FindObject("basic properties"));
  ASSERT_NE(flags, nullptr);
  EXPECT_FALSE(flags->disabled);
  EXPECT_TRUE(flags->highlightable);
  EXPECT_FALSE(flags->selectable);
  EXPECT_TRUE(flags->draggable);

  // A card added by a run event outside combat carries the marker.
  instance->Params().marked = true;
  // A second widget is bound to the same instance, so the marker is read during a first refresh.
  // One instance may be shown by several widgets.
  CardWidget* marked = Bound(instance);
  EXPECT_EQ(marked->marker.spriteId, 173);
  EXPECT_EQ(marked->marker.scaleX, 0.9f);
}

// The property remembers in webbedShown what the widget currently shows. Each refresh compares
// this with the card's flag, and only a difference starts an animation and updates the memory.
TEST_F(CardBindingTest, TheWebFollowsTheCardsFlagBetweenRefreshes) {
  DskCardClass* cls = MakeClass("trapped");
  DskCardInstance* instance = MakeInstance(cls);
  instance->Params().webbed = true;
  CardWidget* widget = Bound(instance);
  auto* prop = Vyr::Cast<CardWidgetCardProp>(widget->FindObject(nullptr, CardWidgetCardProp::StaticClass()));
  ASSERT_NE(prop, nullptr);
  EXPECT_TRUE(prop->webbedShown);
  std::vector<Vyr::Object*> animations;
  widget->EnumObjects(CardWidget::ANIMATIONS, animations);
  ASSERT_EQ(animations.size(), 1u);
  auto* appear = Vyr::Cast<CardWidgetWebAppearAnim>(animations[0]);
  ASSERT_NE(appear, nullptr);
  EXPECT_EQ(appear->GetName(), "appear");
  EXPECT_EQ(appear->rate, 1.5f);
  EXPECT_TRUE(appear->removeWhenFinished);

  // Unwebbed and webbed again between two refreshes: nothing to show.
  instance->Params().webbed = false;
  instance->Params().webbed = true;
  // The flag is back at true, equal to webbedShown, so this refresh sees no change although the
  // flag was switched twice.
  widget->Update(0.1f);
  EXPECT_TRUE(prop->webbedShown);
  EXPECT_EQ(widget->FindObject("disappear", nullptr, CardWidget::ANIMATIONS), nullptr);

  // Now the flag differs from the remembered state when the refresh runs, which starts the
  // disappearing animation.
  instance->Params().webbed = false;
  widget->Update(0.1f);
  EXPECT_FALSE(prop->webbedShown);
  auto* disappear =
      Vyr::Cast<CardWidgetWebDisappearAnim>(widget->FindObject("disappear", nullptr, CardWidget::ANIMATIONS));
  ASSERT_NE(disappear, nullptr);
  EXPECT_EQ(disappear->rate, 1.0f);
  EXPECT_TRUE(disappear->removeWhenFinished);
}

// Each rebind call only takes visible effect at the following update, hence the update after both.
// The second flag hides the description behind question marks; the first one shows art sprite 6
// although the class names sprite 4.
TEST_F(CardBindingTest, RebindingSwitchesTheLookAndReappliesEverything) {
  DskCardClass* cls = MakeClass("secret", 3, DskCardClass::TYPE_ATTACK);
  DskCardInstance* instance = MakeInstance(cls);
  CardWidget* widget = Bound(instance);
  CardWidgetCardProp::RebindWithSecondFlag(widget);
  widget->Update(0.1f);
  EXPECT_EQ(widget->description.text, "? ? ?");
  CardWidgetCardProp::RebindWithFirstFlag(widget);
  widget->Update(0.1f);
  EXPECT_EQ(widget->art.texture.Get(), iconSheet.Get());
  EXPECT_EQ(widget->art.spriteId, 6);

  // A widget without a card property is left as it is.
  CardWidget* plain = MakeWidget("plain");
  plain->title.text = "kept";
  CardWidgetCardProp::RebindWithSecondFlag(plain);
  CardWidgetCardProp::RebindWithFirstFlag(plain);
  EXPECT_EQ(plain->title.text, "kept");
  EXPECT_EQ(CardWidgetCardProp::GetCardInstance(plain), nullptr);
  // A null widget is accepted and ignored.
  CardWidgetCardProp::RebindWithSecondFlag(nullptr);
}

// The widget made for a class creates its own instance and is the one that keeps it alive. The
// weak reference watches this without adding a holder.
TEST_F(CardBindingTest, AWidgetAdoptsAnInstanceNobodyHolds) {
  DskCardClass* cls = MakeClass("loose");
  Vyr::WeakRef instance;
  {
    StrongRef<CardWidget> widget(CreateCardWidgetForClass(cls));
    ASSERT_TRUE(widget);
    instance = CardWidgetCardProp::GetCardInstance(widget.Get());
    ASSERT_TRUE(instance.IsAlive());
    EXPECT_EQ(instance.GetAs<DskCardInstance>()->GetCardClass(), cls);
    EXPECT_TRUE(instance.GetAs<DskCardInstance>()->Params().outsideCombat);
  }
  // Leaving the block released the widget, and its instance went with it.
  EXPECT_FALSE(instance.IsAlive());
  EXPECT_EQ(CreateCardWidgetForClass(nullptr), nullptr);
  EXPECT_EQ(CreateCardWidget(nullptr, nullptr), nullptr);
}

// The cache holds 16 entries and makes room for 4 at a time. The clock moves by 10 before each
// request, so use times are distinct: class 0 starts at 1010, class 15 is at 1160, and asking
// again lifts class 0 to 1170.
TEST_F(CardBindingTest, AFullClassCacheDropsItsMostRecentlyUsedEntries) {
  CardWidgetCache& cache = CardWidgetCache::Get();
  cache.Configure(16, 4);
  std::vector<DskCardClass*> made;
  for (int i = 0; i < 17; ++i) made.push_back(MakeClass("class" + std::to_string(i)));
  for (int i = 0; i < 16; ++i) {
    now += 10;
    cache.GetForClass(made[size_t(i)])->Release();  // the caller's reference
  }
  now += 10;
  CardWidget* again = cache.GetForClass(made[0]);  // now the most recent
  again->Release();
  // The repeated request was served from the existing entry, so the count did not grow.
  EXPECT_EQ(cache.ClassEntryCount(), 16u);
  now += 10;
  CardWidget* extra = cache.GetForClass(made[16]);
  ASSERT_NE(extra, nullptr);
  extra->Release();
  // 16 entries less 4 dropped plus the new one. The dropped ones have the latest use times: 0,
  // then 15, 14 and 13.
  EXPECT_EQ(cache.ClassEntryCount(), 13u);
  for (int i : {0, 13, 14, 15}) EXPECT_FALSE(cache.HasClass(made[size_t(i)])) << i;
  for (int i : {1, 12, 16}) EXPECT_TRUE(cache.HasClass(made[size_t(i)])) << i;
  EXPECT_EQ(cache.GetForClass(nullptr), nullptr);
}

// Room is made for 4 entries here as well, but those whose instance is gone are taken first and
// count towards the 4. The clock is not moved, so all requests carry the same time.
TEST_F(CardBindingTest, AFullInstanceCacheDropsDeadEntriesThenTheOldest) {
  CardWidgetCache& cache = CardWidgetCache::Get();
  cache.Configure(6, 4);
  DskCardClass* cls = MakeClass("shared");
  std::vector<DskCardInstance*> instances;
  for (int i = 0; i < 7; ++i) instances.push_back(MakeInstance(cls));
  for (int i = 0; i < 6; ++i) cache.GetForInstance(instances[size_t(i)])->Release();
  // Asking again finds the same widget.
  CardWidget* first = cache.GetForInstance(instances[0]);
  CardWidget* second = cache.GetForInstance(instances[0]);
  EXPECT_EQ(first, second);
  first->Release();
  second->Release();
  // No other instance was made in this test, so held and instances share their indices. Dropping
  // the reference ends the instance although the cache still has its widget: a widget does not
  // keep alive an instance that somebody else held.
  held[1].Reset();
  held[3].Reset();
  cache.GetForInstance(instances[6])->Release();
  // Two dead entries and the two oldest live ones (0 and 2) went; 4, 5 and the new one stay.
  EXPECT_EQ(cache.InstanceEntryCount(), 3u);
  CardWidget* kept = cache.GetForInstance(instances[4]);
  kept->Release();
  EXPECT_EQ(cache.InstanceEntryCount(), 3u);
  // Instance 0 lost its entry above, so this request builds a new widget and the count rises from
  // 3 to 4. The request for instance 4 found its entry and left the count alone.
  CardWidget* remade = cache.GetForInstance(instances[0]);
  remade->Release();
  EXPECT_EQ(cache.InstanceEntryCount(), 4u);
  EXPECT_EQ(cache.GetForInstance(nullptr), nullptr);
}

// No renderer is handed to the widget; it picks up the styles of the provider that is alive, and
// size 2 selects the large front. The null argument makes it use the default cache provider.
TEST_F(CardBindingTest, CreatedWidgetsTakeTheProvidersFrontStyle) {
  CardRendererProvider provider;
  provider.ApplyCardUiSize(2, 1.0f);
  DskCardInstance* instance = MakeInstance(MakeClass("big"));
  StrongRef<CardWidget> widget(CreateCardWidget(instance, nullptr));
  EXPECT_EQ(widget->GetFrontRenderer(), provider.GetRenderer(CardRendererProvider::kLargeFrontStyle));
  EXPECT_EQ(widget->GetBackRenderer(), provider.GetRenderer(CardRendererProvider::kBackStyle));
  EXPECT_EQ(widget->GetCacheProvider(), CardWidgetDefaults::GetDefaultCacheProvider().get());
  widget.Reset();
}

}  // namespace
