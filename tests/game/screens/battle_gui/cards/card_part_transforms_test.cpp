// The transform objects of a card widget's "Element Transformations" group.
#include <gtest/gtest.h>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_part_explode_obj.h"
#include "game/screens/battle_gui/cards/card_widget_part_manual_transform_obj.h"
#include "game/screens/battle_gui/cards/card_widget_part_multi_transform_obj.h"

namespace {

using Vyr::StrongRef;

// Starts from a default placement, so whatever the caller reads back is the effect of the
// transform alone. The index is fixed at 0, which is enough because these tests look at the part
// and not at its index.
CardPartPlacement Placed(CardPartTransform& transform, int32_t part, float x = 0, float y = 0) {
  CardPartPlacement placement;
  transform.Apply(x, y, part, 0, placement);
  return placement;
}

// The loop runs from 0 to 11, past both ends of the parts 2 to 9, so a flag set for 1 or 10 would
// show up if it leaked onto another part.
TEST(CardPartTransforms, AManualTransformChangesOnlyTheFlaggedParts) {
  StrongRef<CardWidgetPartManualTransformObj> manual(new CardWidgetPartManualTransformObj("texts"));
  manual->SetPartAffected(CARD_PART_TEXTS, true);
  manual->SetPartAffected(1, true);   // outside the parts: ignored
  manual->SetPartAffected(10, true);
  manual->offset = {5, -3};
  manual->scale = {2, 0.5f};
  manual->rotation = 0.25f;
  manual->multiplyColour = 0x80FF0000u;
  for (int32_t part = 0; part <= 11; ++part) {
    SCOPED_TRACE(part);
    const CardPartPlacement p = Placed(*manual, part);
    if (part != CARD_PART_TEXTS) {
      EXPECT_EQ(p.offsetX, 0.0f);
      EXPECT_EQ(p.scaleX, 1.0f);
      EXPECT_EQ(p.multiplyColour, 0xFFFFFFFFu);
      continue;
    }
    EXPECT_EQ(p.offsetX, 5.0f);
    EXPECT_EQ(p.offsetY, -3.0f);
    EXPECT_EQ(p.scaleX, 2.0f);
    EXPECT_EQ(p.scaleY, 0.5f);
    EXPECT_EQ(p.rotation, 0.25f);
    // The placement starts white, so red is 255 * 255 / 256 = 254 (0xFE) and alpha 255 * 128 / 256
    // = 127 (0x7F). Multiplying by a full channel therefore still loses one step.
    EXPECT_EQ(p.multiplyColour, 0x7FFE0000u);  // each channel c1 * c2 / 256
    EXPECT_EQ(p.reserved, 1.0f);
  }
}

TEST(CardPartTransforms, TheAddColourAddsInProportionToItsAlphaAndClamps) {
  const struct {
    uint32_t start, add, expected;
  } cases[] = {
      {0xFF000000u, 0x80FF0000u, 0xFF800000u},  // alpha 128 adds 128 of 255
      {0xFF400000u, 0xFFFF0000u, 0xFFFF0000u},  // full alpha adds 255, clamped
      {0x00102030u, 0x00FFFFFFu, 0xFF102030u},  // alpha 0 adds nothing but the alpha
      {0xFF000000u, 0xFF102030u, 0xFF102030u},
  };
  // One transform serves all the rows and only its add colour changes. The placement is made anew
  // for each row, since colours would otherwise pile up from row to row.
  StrongRef<CardWidgetPartManualTransformObj> manual(new CardWidgetPartManualTransformObj("tint"));
  manual->SetPartAffected(CARD_PART_FRAME, true);
  for (const auto& c : cases) {
    manual->addColour = c.add;
    CardPartPlacement placement;
    placement.addColour = c.start;
    manual->Apply(0, 0, CARD_PART_FRAME, 0, placement);
    EXPECT_EQ(placement.addColour, c.expected) << std::hex << c.add;
  }
}

// Both transforms write to the same placement in turn: the offsets add up (2 + 3 = 5 and 1 + 1 =
// 2) while the scales multiply (2 * 3 = 6).
TEST(CardPartTransforms, TransformsOfAWidgetApplyInGroupOrder) {
  StrongRef<CardWidget> widget(new CardWidget("card", nullptr));
  for (float factor : {2.0f, 3.0f}) {
    auto* manual = new CardWidgetPartManualTransformObj("step");
    manual->SetPartAffected(CARD_PART_ART, true);
    manual->offset = {factor, 1};
    manual->scale = {factor, factor};
    manual->multiplyColour = 0xFF808080u;
    ASSERT_EQ(widget->InsertObject(manual, Vyr::VYR_GROUP_DEFAULT, 1), CardWidget::TRANSFORMS);
  }
  CombinedPartTransform combined(widget->PartTransforms());
  const CardPartPlacement p = Placed(combined, CARD_PART_ART);
  EXPECT_EQ(p.offsetX, 5.0f);
  EXPECT_EQ(p.offsetY, 2.0f);
  EXPECT_EQ(p.scaleX, 6.0f);
  // Red, green and blue go 255, 127, 63 (0x3F), being halved and rounded down twice. Alpha goes
  // 255, 254, 253 (0xFD) although both factors are opaque.
  EXPECT_EQ(p.multiplyColour, 0xFD3F3F3Fu);  // per channel c1 * c2 >> 8, twice
}

// The point (30, 40) lies 50 from the centre, so its direction is (0.6, 0.8). Halfway, a travel of
// 50 moves it by (30, 40), and the growth of 1.375 applies to both axes.
TEST(CardPartTransforms, AnExplosionThrowsPartsOutwardsAndGrowsThem) {
  StrongRef<CardWidgetPartExplodeObj> explode(new CardWidgetPartExplodeObj("boom"));
  explode->SetPartAffected(CARD_PART_GEMS, true);
  const struct {
    float progress;
    bool reversed;
    float travel, growth;
  } cases[] = {
      {0.0f, false, 0.0f, 1.0f},   {0.5f, false, 50.0f, 1.375f}, {1.0f, false, 100.0f, 1.75f},
      {1.0f, true, 0.0f, 1.0f},    {0.25f, true, -1.0f, -1.0f},  // reversed: as at 0.75
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    explode->progress = c.progress;
    explode->reversed = c.reversed;
    const CardPartPlacement p = Placed(*explode, CARD_PART_GEMS, 30, 40);  // direction (0.6, 0.8)
    // A negative travel marks the row without fixed numbers. It is compared with a forward run
    // instead: reversed at 0.25 must equal forward at 1 - 0.25 = 0.75.
    if (c.travel < 0) {
      explode->progress = 0.75f;
      explode->reversed = false;
      const CardPartPlacement forward = Placed(*explode, CARD_PART_GEMS, 30, 40);
      EXPECT_FLOAT_EQ(p.offsetX, forward.offsetX);
      EXPECT_FLOAT_EQ(p.scaleX, forward.scaleX);
      continue;
    }
    EXPECT_NEAR(p.offsetX, 0.6f * c.travel, 1e-4f);
    EXPECT_NEAR(p.offsetY, 0.8f * c.travel, 1e-4f);
    EXPECT_FLOAT_EQ(p.scaleX, c.growth);
    EXPECT_FLOAT_EQ(p.scaleY, c.growth);
  }
  // Just after the start the parts move inwards first.
  explode->reversed = false;
  // The travel is not linear: it dips below zero first, so code that uses the offset must accept
  // negative values even while the explosion runs forwards.
  explode->progress = 0.05f;
  EXPECT_LT(Placed(*explode, CARD_PART_GEMS, 30, 40).offsetX, 0.0f);
  // A part at the very centre has no direction and stays.
  explode->progress = 0.5f;
  // The direction comes from the part's distance to the centre, which is zero here, so this case
  // must give a plain 0 and not the result of a division by zero.
  EXPECT_EQ(Placed(*explode, CARD_PART_GEMS, 0, 0).offsetX, 0.0f);
  // Unflagged parts stay.
  EXPECT_EQ(Placed(*explode, CARD_PART_TEXTS, 30, 40).offsetX, 0.0f);
}

// With the default speed of 7, an update of 1/14 s adds 7 / 14 = 0.5 to the progress, and a whole
// run takes 1/7 s.
TEST(CardPartTransforms, ARepeatingExplosionRunsOutAndBackEverySeventhOfASecond) {
  StrongRef<CardWidgetPartExplodeObj> explode(new CardWidgetPartExplodeObj("boom"));
  explode->repeat = true;
  EXPECT_EQ(explode->Update(1.0f / 14), 1);
  EXPECT_NEAR(explode->progress, 0.5f, 1e-6f);
  EXPECT_FALSE(explode->reversed);
  // The extra microsecond carries the sum past 1 whatever the float rounding does. On passing the
  // end, progress restarts at 0 and the direction flips.
  explode->Update(1.0f / 14 + 1e-6f);
  EXPECT_EQ(explode->progress, 0.0f);
  EXPECT_TRUE(explode->reversed);
  explode->Update(1.0f / 7 + 1e-6f);
  EXPECT_FALSE(explode->reversed);

  // Without repeat a long step is clamped: 1 s would add 7, but progress stops at 1 and the
  // direction stays forward.
  StrongRef<CardWidgetPartExplodeObj> once(new CardWidgetPartExplodeObj("once"));
  once->Update(1.0f);
  EXPECT_EQ(once->progress, 1.0f);
  EXPECT_FALSE(once->reversed);
}

TEST(CardPartTransforms, ObjectsMadeByNameStartWithEveryPartOffAndTheirDefaults) {
  for (const char* name : {"CardWidgetPartManualTransformObj", "CardWidgetPartExplodeObj"}) {
    SCOPED_TRACE(name);
    // Creation goes through the class registry by name, so this also covers the registration of
    // both classes. The cast gives null if an object is not a multi transform, hence the assertion
    // before its use.
    StrongRef<Vyr::Object> made(Vyr::Class::FindClass(name)->CreateObjInstance("made"));
    auto* transform = Vyr::Cast<CardWidgetPartMultiTransformObj>(made.Get());
    ASSERT_NE(transform, nullptr);
    for (int32_t part = 2; part <= 9; ++part) EXPECT_FALSE(transform->IsPartAffected(part));
  }
  EXPECT_TRUE(Vyr::Class::FindClass("CardWidgetPartMultiTransformObj")->IsAbstract());
  // The explosion tests above count on these defaults: the distance of 100 gives their travel and
  // the speed of 7 their timing.
  StrongRef<CardWidgetPartExplodeObj> explode(new CardWidgetPartExplodeObj());
  EXPECT_EQ(explode->distance, 100.0f);
  EXPECT_EQ(explode->speed, 7.0f);
}

}  // namespace
