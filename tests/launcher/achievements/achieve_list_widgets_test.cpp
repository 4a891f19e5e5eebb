// The achievement rows and the score bar: the greyscale icon with and without shaders, the chalices
// of locked and reached levels, a counted level's percentage, bar, frame and tip, a description that
// grows the row, the badge table, and the clip, flicker and tab containers.
#include "launcher/achievements/achieve_list_tab_mgr.h"
#include "launcher/achievements/achieve_list_widgets.h"
#include "launcher/achievements/achieve_listbox_item.h"
#include "launcher/achievements/achieve_listbox_score_bar_item.h"
#include "launcher/achievements/flicker_widget.h"
#include "launcher/achievements/shading_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fx/perlin_noise.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/sprite_info.h"
#include "engine/render/sprite_info_array.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "launcher/gui/settings.h"
#include "tests/launcher/achievements/windows_fixture.h"

namespace AchievWindowsTest {
namespace {

using Vyr::Point3D;
using Vyr::StrongRef;

// Three distinct colours, so a check on a colour also shows which argument of SetLevel() ended up
// on the widget.
constexpr uint32_t kTitle = 0xFF111111u, kDesc = 0xFF222222u, kBar = 0xFF333333u;

// A font whose every text is `height` high.
class TallFont : public GuiTest::RecordingFont {
 public:
  explicit TallFont(float height) : height_(height) {}
  // Ignores the text and the rectangle's width, so a test fixes how far a description overflows
  // without real font metrics.
  float GetTextHeightInRect(const Vyr::TextRect&, float, uint32_t, const char*, float, uint32_t,
                            const Vyr::SpriteInfo*) override {
    return height_;
  }

 private:
  float height_;
};

// Notes the clip rectangle in force when it is drawn.
class ClipProbe : public Vyr::GUIWidget {
 public:
  ClipProbe() : GUIWidget("probe") {}
  // Reads the device-wide clip state at the moment of drawing. Looking at it after the parent has
  // returned would be too late, because by then the parent has put its own clip back.
  int RenderWidget(Vyr::VyrTime, Point3D<float>, int) override {
    const DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    seen = {g.clipX1, g.clipY1, g.clipX2, g.clipY2};
    return 1;
  }
  Vyr::GUIRect seen;
};

// Rows here share one recording font and the atlas of the base fixture. Rows are built by Row(),
// laid out, then either inspected through their named children or rendered and judged by what
// reached the recording device.
class AchieveListWidgetsTest : public WindowsFixture {
 protected:
  void TearDown() override {
    // The recorded device settings outlive a test, and the icon test lowers the shader version to
    // 1. Restoring it here also covers a test that stops early at a failed ASSERT.
    d3d9::RecordingConfig().shaderVersionMajor = 3;
    WindowsFixture::TearDown();
  }
  // A row of achievement 7 with the atlas as its icon texture.
  StrongRef<OrvAchieveListboxItem> Row(uint32_t reachedLevel = 0) {
    // The row's left edge is at 10, which is why the expected x positions below start with 10. It
    // is 1000 wide and 100 high.
    StrongRef<OrvAchieveListboxItem> row(new OrvAchieveListboxItem("row", {10, 20, 0}, 1000, 100));
    row->SetIconTexture(atlas.Get());
    // The drawn icon is later found by this sprite number, 7.
    row->SetIconSprite(7);
    row->SetReachedLevel(reachedLevel);
    row->SetFont(font.Get());
    return row;
  }
  // The row names its level widgets by position from zero: "lvl0", "lvl1", "lvl2".
  Vyr::GUIWidget* Level(OrvAchieveListboxItem* row, int position) {
    return Child<Vyr::GUIWidget>(row, "lvl" + std::to_string(position));
  }
  // Renders the widget once and returns just the texts of that pass. The font's calls are cleared
  // first, and the sprites recorded meanwhile are discarded so that they don't turn up in a later
  // DrawnSprites().
  std::vector<GuiTest::RecordingFont::Call> TextsOf(Vyr::GUIWidget* widget) {
    font->calls.clear();
    widget->RenderWidget(0, {}, 0);
    DrawnSprites();
    return font->calls;
  }

  StrongRef<GuiTest::RecordingFont> font{new GuiTest::RecordingFont()};
};

// The row marks the icon as shaded in both passes. What differs is how the wrapper draws it:
// through the saturation technique, or by darkening the sprite colour when the device has shader
// version 1.
TEST_F(AchieveListWidgetsTest, AnUntouchedAchievementShowsAGreyIconWithOrWithoutShaders) {
  for (d3d9::DWORD shaders : {3u, 1u}) {
    SCOPED_TRACE(shaders == 3 ? "with shaders" : "without shaders");
    d3d9::RecordingConfig().shaderVersionMajor = shaders;
    StrongRef<OrvAchieveListboxItem> row = Row();
    // No level is reached and no counter has moved, which is what makes the achievement untouched.
    // A shown value of -1 with a maximum of 0 stands for a level without a counter.
    row->SetLevel(0, "t", "d", 0, 10, kTitle, kDesc, kBar);
    row->SetLevel(1, "t", "d", 0, 20, kTitle, kDesc, kBar);
    row->SetLevel(2, "t", "d", -1, 0, kTitle, kDesc, kBar);
    row->Layout();
    auto* wrap = Child<OrvShadingWidget>(row.Get(), "icon_wrap");
    ASSERT_NE(wrap, nullptr);
    EXPECT_TRUE(wrap->shaded);
    DX8::GraphicsStateRecord& g = DX8::GraphicsState;
    // Taken before rendering and compared at the end: the wrapper changes device state for its own
    // children and must put it back, or whatever is drawn next would inherit it.
    const int32_t mode = g.renderMode;
    const uint32_t flags = g.postProcessFlags;
    // Reading the sprites empties the record, so the next read holds this row's rendering and
    // nothing from an earlier pass.
    DrawnSprites();
    row->RenderWidget(0, {}, 0);
    const std::vector<DrawnSprite> drawn = DrawnSprites();
    // The frame sprite is 125 plus the reached level: 125 here for level 0, 126 for level 1 and
    // 128 for level 3 in the next test.
    const std::vector<DrawnSprite> icon = WithId(drawn, 7), frame = WithId(drawn, 125);
    ASSERT_EQ(icon.size(), 1u);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FLOAT_EQ(icon[0].x, 10 + 53 - 16) << "the icon sits at its place in the row";
    EXPECT_FLOAT_EQ(frame[0].y, icon[0].y + 1) << "the frame one pixel lower";
    for (const DrawnSprite& s : {icon[0], frame[0]}) {
      if (shaders == 3) {
        EXPECT_EQ(s.technique, "Saturation");
        // White leaves the texture colour alone, since the technique already takes the saturation
        // out. Darkening as well would apply the effect twice.
        EXPECT_EQ(s.colour, 0xFFFFFFFFu);
      } else {
        EXPECT_EQ(s.technique, "");
        EXPECT_EQ(s.colour, 0xFF595959u) << "darkened where no greyscale can be drawn";
      }
    }
    // Sprite 137 is the locked chalice, drawn outside the icon wrapper.
    for (const DrawnSprite& s : WithId(drawn, 137)) EXPECT_NE(s.technique, "Saturation") << "only the icon is grey";
    EXPECT_EQ(g.renderMode, mode);
    EXPECT_EQ(g.postProcessFlags, flags);
  }
}

// A column counts as reached when its index is below the row's reached level. With level 1, column
// 0 gets its own chalice and glow, while columns 1 and 2 share the locked sprite.
TEST_F(AchieveListWidgetsTest, ChalicesShowTheReachedAndTheLockedLevels) {
  StrongRef<OrvAchieveListboxItem> row = Row(1);
  row->SetLevel(0, "t", "d", 1, 1, kTitle, kDesc, kBar);   // reached
  row->SetLevel(1, "t", "d", 0, 5, kTitle, kDesc, kBar);   // locked
  row->SetLevel(2, "t", "d", 0, 20, kTitle, kDesc, kBar);  // locked
  row->Layout();
  EXPECT_FALSE(Child<OrvShadingWidget>(row.Get(), "icon_wrap")->shaded);
  DrawnSprites();
  row->RenderWidget(0, {}, 0);
  const std::vector<DrawnSprite> sprites = DrawnSprites();
  ASSERT_EQ(WithId(sprites, 126).size(), 1u) << "the icon frame of reached level 1";
  EXPECT_EQ(WithId(sprites, 7)[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(WithId(sprites, 7)[0].technique, "");
  // Chalice and glow come in pairs, starting at 131 + 2 * index with the glow one higher. Index 0
  // gives 131 and 132; index 2 gives 135 and 136, as checked for gold below.
  const std::vector<DrawnSprite> bronze = WithId(sprites, 131), glow = WithId(sprites, 132);
  ASSERT_EQ(bronze.size(), 1u);
  EXPECT_EQ(bronze[0].colour, 0xFFFFFFFFu);
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_FLOAT_EQ(glow[0].w, 4 * kCell) << "the glow is drawn four times its size";
  EXPECT_EQ(glow[0].blend, static_cast<uint32_t>(d3d9::D3DBLEND_ONE)) << "and added";
  const std::vector<DrawnSprite> locked = WithId(sprites, 137);
  ASSERT_EQ(locked.size(), 2u);
  // The locked chalice keeps its colours and is drawn at half opacity.
  for (const DrawnSprite& s : locked) EXPECT_EQ(s.colour, 0x80FFFFFFu);
  // Columns: 107.5 plus the index times (1000 - 107.5) / 3 rounded.
  const float column = 298;
  // 10 for the row, 107.5 for the start of the columns, then the chalice's offset within its
  // column: 140.5. The first locked chalice is one column further, at 438.5.
  EXPECT_FLOAT_EQ(bronze[0].x, 10 + 107.5f + 39 - 16);
  EXPECT_FLOAT_EQ(locked[0].x, 10 + 107.5f + column + 39 - 16);
  // (1000 - 107.5) / 3 is 297.5, rounded to 298. The level widget is 15 narrower than its column,
  // so 283.
  EXPECT_FLOAT_EQ(Level(row.Get(), 2)->GetSize().x, column - 15);
  // The glow flickers; its chalice stays as it is.
  auto* flicker = Child<OrvFlickerWidget>(row.Get(), "chalice_glow_wrap");
  ASSERT_NE(flicker, nullptr);
  // The phase is not a fixed value, so the test holds it to the half-open range from 0 to 32.
  EXPECT_GE(flicker->phase, 0.0f);
  EXPECT_LT(flicker->phase, 32.0f);
  EXPECT_EQ(flicker->colour, 0x80FFFFFFu);

  // A reached gold column: the gold chalice and its glow.
  StrongRef<OrvAchieveListboxItem> gold = Row(3);
  // Shown 0 of 0: the column counts as reached through Row(3) alone, not through its progress. It
  // is the only level set, so one chalice and one glow are expected.
  gold->SetLevel(2, "t", "d", 0, 0, kTitle, kDesc, kBar);
  gold->Layout();
  gold->RenderWidget(0, {}, 0);
  const std::vector<DrawnSprite> golden = DrawnSprites();
  EXPECT_EQ(WithId(golden, 135).size(), 1u);
  EXPECT_EQ(WithId(golden, 136).size(), 1u);
  EXPECT_EQ(WithId(golden, 128).size(), 1u) << "the frame of reached level 3";
}

// Each case sets one level and checks the child widgets first, then the quads that reach the
// device. The share is shown / max held at 100%, and the bar is that share of 262, or of 247 in
// the large interface: 5 of 10 gives 131 or 123.5.
TEST_F(AchieveListWidgetsTest, ACountedLevelShowsItsShareBarFrameAndTip) {
  struct Case {
    const char* name;
    int32_t shown, max;
    bool large;
    const char* percent;  // null: none
    // Expected bar width. The -1 of the uncounted case is never compared, because that case leaves
    // the loop before the bar is looked at.
    float bar;
    uint32_t frame;
    const char* tip;  // null: none
  };
  // The \1 is replaced by what is still missing: 10 - 5 gives "5 to go". The tip appears only
  // between the ends, not at zero progress and not once the maximum is met.
  AddStrings("achiev_num_to_next_lvl = \"\\1 to go\"\n");
  const Case cases[] = {
      {"half", 5, 10, false, "50%", 131, 0xFFFFFFFFu, "5 to go"},
      {"none yet", 0, 10, false, "0%", 0, 0xFF303030u, nullptr},
      {"complete", 10, 10, false, "100%", 262, 0xFFFFFFFFu, nullptr},
      {"more than needed", 14, 10, false, "100%", 262, 0xFFFFFFFFu, nullptr},
      {"large interface", 5, 10, true, "50%", 123.5f, 0xFFFFFFFFu, "5 to go"},
      {"uncounted", -1, 0, false, nullptr, -1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The settings object is shared, so the size is chosen before the row is built and set back to
    // normal after the loop.
    OrvSettings::Instance()->SetBigUI(c.large);
    StrongRef<OrvAchieveListboxItem> row = Row();
    row->SetLevel(0, "Title", "Desc", c.shown, c.max, kTitle, kDesc, kBar);
    row->Layout();
    Vyr::GUIWidget* level = Level(row.Get(), 0);
    ASSERT_NE(level, nullptr);
    auto* text = Child<Vyr::GUITextWidget>(level, "prog_text");
    auto* bar = Child<Vyr::GUIRectWidget>(level, "prog_bar");
    auto* frame = Child<Vyr::GUISpriteWidget>(level, "prog_frm");
    auto* tip = Child<Vyr::GUIWidget>(level, "tip");
    // An uncounted level has none of the four progress widgets at all; they are absent, not
    // hidden.
    if (!c.percent) {
      EXPECT_EQ(text, nullptr);
      EXPECT_EQ(bar, nullptr);
      EXPECT_EQ(frame, nullptr);
      EXPECT_EQ(tip, nullptr);
      continue;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLabel(), c.percent);
    // The percentage takes the title colour as soon as there is progress, and the description
    // colour at zero.
    EXPECT_EQ(text->GetColor().argb, c.shown > 0 ? kTitle : kDesc);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->GetSize().x, c.bar, 0.01f);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetColor().argb, c.frame);
    EXPECT_FLOAT_EQ(frame->GetPosition().x, c.large ? 283.0f : 275.5f);
    if (c.tip) {
      ASSERT_NE(tip, nullptr);
      EXPECT_EQ(tip->GetTooltipText(), c.tip);
    } else {
      EXPECT_EQ(tip, nullptr);
    }
    // On the device: the bar in its colour, as long as its share.
    DrawnQuads();
    row->RenderWidget(0, {}, 0);
    // Without this flag the loop would pass silently if no quad had the bar's colour.
    bool barDrawn = false;
    for (const Quad& q : DrawnQuads())
      if (q.colour == kBar) {
        barDrawn = true;
        EXPECT_NEAR(q.x2 - q.x1, c.bar, 0.01f);
        // Row, column start and bar offset add up to 262. The left end is the same in both
        // interface sizes; only the length changes.
        EXPECT_FLOAT_EQ(q.x1, 10 + 107.5f + 144.5f);
      }
    // At zero progress it is left open whether a quad of no width is drawn.
    if (c.bar > 0) { EXPECT_TRUE(barDrawn); }
  }
  OrvSettings::Instance()->SetBigUI(false);
}

// A 60 high description overflows its space by 24. The bar moves from 75 to 99 and the row grows
// from 100 to 124. The second level has no counter and overflows by less, so the first one decides
// the height.
TEST_F(AchieveListWidgetsTest, ALongDescriptionGrowsTheRowAndMovesTheBarDown) {
  StrongRef<TallFont> tall(new TallFont(60));
  StrongRef<OrvAchieveListboxItem> row = Row();
  row->SetFont(tall.Get());
  row->SetLevel(0, "t", "long", 0, 10, kTitle, kDesc, kBar);
  row->SetLevel(1, "t", "long", -1, 0, kTitle, kDesc, kBar);
  row->Layout();
  auto* level = Level(row.Get(), 0);
  EXPECT_FLOAT_EQ(Child<Vyr::GUITextWidget>(level, "desc")->GetSize().y, 60);
  EXPECT_FLOAT_EQ(Child<Vyr::GUIRectWidget>(level, "prog_bar")->GetPosition().y, 75 + 24);
  EXPECT_FLOAT_EQ(row->GetSize().y, 124) << "the row grows by the largest overflow";
  // Laid out again, it does not grow twice.
  row->Layout();
  // The growth is worked out from the original height, not from the current one; otherwise a
  // second layout would give 148.
  EXPECT_FLOAT_EQ(row->GetSize().y, 124);

  // Without a counted level, 33 of the overflow fit where the bar would be.
  StrongRef<OrvAchieveListboxItem> plain = Row();
  plain->SetFont(tall.Get());
  plain->SetLevel(0, "t", "long", -1, 0, kTitle, kDesc, kBar);
  plain->Layout();
  // The overflow of 24 is within those 33, so the row keeps its 100.
  EXPECT_FLOAT_EQ(plain->GetSize().y, 100);
}

// Index 1 is set twice and must leave one entry. Index 3 is past the last allowed index, 2, so the
// call logs an error and adds nothing.
TEST_F(AchieveListWidgetsTest, LevelsAreReplacedByIndexAndAFourthIsRefused) {
  StrongRef<OrvAchieveListboxItem> row = Row();
  row->SetLevel(1, "a", "", 3, 10, kTitle, kDesc, kBar);
  row->SetLevel(1, "b", "", 30, 10, kTitle, kDesc, kBar);
  row->SetLevel(3, "c", "", 1, 10, kTitle, kDesc, kBar);
  ASSERT_EQ(row->GetLevels().size(), 1u);
  // The list is packed: level index 1 sits at position 0 because index 0 was never set.
  EXPECT_EQ(row->GetLevels()[0].title, "b");
  EXPECT_EQ(row->GetLevels()[0].progress, 10) << "the shown value is kept at most the maximum";
  EXPECT_TRUE(log->Contains("AchievementListItem::SetLevel(): only 3 lvls allowed"));
}

// The levels start at counts of 1, 10 and 100. What remains is the distance to the next threshold,
// so 1 leaves 9 and 10 leaves 90, and from 100 on it is 0.
TEST_F(AchieveListWidgetsTest, BadgesTakeTheirLevelFromTheirCount) {
  AddStrings(
      "wnd_achieve_badge_to_1 = \"\\1 for bronze\"\nwnd_achieve_badge_to_2 = \"\\1 for silver\"\n"
      "wnd_achieve_badge_to_3 = \"\\1 for gold\"\nwnd_achieve_badge_score_label = \"Score \\1\"\n");
  struct Case {
    uint32_t count;
    int level;
    uint32_t remaining;
  };
  // Values on both sides of each threshold: 9 is still level 1, 10 is level 2.
  const Case cases[] = {{0, 0, 1}, {1, 1, 9}, {9, 1, 1}, {10, 2, 90}, {99, 2, 1}, {100, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(OrvAchieveListboxScoreBarItem::BadgeLevel(c.count), c.level);
    EXPECT_EQ(OrvAchieveListboxScoreBarItem::BadgeRemaining(c.count), c.remaining);
    StrongRef<OrvAchieveListboxScoreBarItem> bar(new OrvAchieveListboxScoreBarItem("bar", {0, 0, 0}, 1000, 50));
    bar->SetFont(font.Get());
    // All three badges get the same count, so the loop below checks each badge at each level.
    bar->SetBadges(c.count, c.count, c.count, 4, 321, "first", "second", "third", "stars", "score");
    for (int n = 1; n <= 3; ++n) {
      auto* badge = Child<Vyr::GUITextWidget>(bar.Get(), "badge" + std::to_string(n));
      ASSERT_NE(badge, nullptr);
      // Each badge owns four consecutive records, one per level from 0 to 3. Badge 2 at level 1
      // gives '6'. Badge 3 at level 3 gives '<', since the character codes simply run on past '9'.
      const char record = static_cast<char>('1' + c.level + 4 * (n - 1));
      // The label starts with the inline sprite code, a backslash, an s and the record character,
      // followed directly by the count.
      EXPECT_EQ(badge->GetLabel(), std::string("\\s") + record + std::to_string(c.count));
      EXPECT_FLOAT_EQ(badge->GetPosition().x, 40 + 150.0f * static_cast<float>(n - 1));
      const char* names[3] = {"first", "second", "third"};
      // Indexed by the current level, so level 0 names bronze as the next goal. At level 3 there
      // is no next goal and the tip is the bare name.
      const char* next[3] = {" for bronze", " for silver", " for gold"};
      const std::string expected =
          c.level < 3 ? std::string(names[n - 1]) + "\n" + std::to_string(c.remaining) + next[c.level] : names[n - 1];
      EXPECT_EQ(badge->GetTooltipText(), expected);
      EXPECT_EQ(badge->GetTooltipPlacement(), 9);
      // Record k of the bar's inline sprites is atlas sprite 154 + k.
      const uint32_t k = static_cast<uint32_t>(record - '0');
      ASSERT_NE(badge->GetTextIcons(), nullptr);
      // Badge 2 at level 1 has k = 6 and sprite 160. If the labels and this table drift apart, a
      // badge shows the wrong picture.
      EXPECT_EQ((*badge->GetTextIcons())[k].sprite, 155 + static_cast<uint32_t>(c.level) + 4 * (n - 1));
    }
    // Drawn: each badge text and the score, clipped inside the margins.
    std::vector<std::string> texts;
    for (const auto& call : TextsOf(bar.Get())) texts.push_back(call.text);
    EXPECT_EQ(texts.size(), 5u) << "three badges, the empty stars text and the score";
    // The number is padded to five places: the string's own space plus two more before 321.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Score   321"), texts.end());
  }
}

// The bar is reused for both modes, so SetScore() has to remove the badge and star widgets left by
// SetBadges() and replace the score's text and tip.
TEST_F(AchieveListWidgetsTest, SetScoreAfterSetBadgesLeavesOnlyTheScore) {
  AddStrings("wnd_achieve_badge_score_label = \"Score \\1\"\n");
  StrongRef<OrvAchieveListboxScoreBarItem> bar(new OrvAchieveListboxScoreBarItem("bar", {0, 0, 0}, 1000, 50));
  bar->SetFont(font.Get());
  bar->SetBadges(5, 50, 500, 7, 10, "a", "b", "c", "s", "tip");
  EXPECT_TRUE(bar->IsFullMode());
  ASSERT_NE(Child<Vyr::GUITextWidget>(bar.Get(), "stars"), nullptr);
  bar->SetScore(42, "score tip");
  EXPECT_FALSE(bar->IsFullMode());
  for (const char* name : {"badge1", "badge2", "badge3", "stars"})
    EXPECT_EQ(Child<Vyr::GUITextWidget>(bar.Get(), name), nullptr) << name;
  auto* score = Child<Vyr::GUITextWidget>(bar.Get(), "score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->GetLabel(), "Score    42");
  EXPECT_EQ(score->GetTooltipText(), "score tip");
  // The score box is 400 wide and ends 40 before the right edge, so it starts at 560.
  EXPECT_FLOAT_EQ(score->GetPosition().x, 1000 - 40 - 400);
  EXPECT_EQ(score->GetTooltipWidth(), 300);
  // The tip is moved left by exactly its own width.
  EXPECT_EQ(score->GetTooltipOffset().x, -300);
  const auto calls = TextsOf(bar.Get());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, "Score    42");
}

// A push intersects with the rectangle in force, and a pop brings back the previous one. The tab
// row is then checked to clip its children in the same way and to leave the state as it found it.
TEST_F(AchieveListWidgetsTest, ClipsNestAndComeBack) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  // A known starting state, so the last pop and the tab row can be seen to restore it.
  DX8::SetClipRect(0, 0, 0, 0);
  OrvClipStack stack;
  stack.Pop();  // nothing to pop
  stack.Push(10, 10, 200, 200);
  EXPECT_EQ(g.clipX1, 10);
  EXPECT_EQ(g.clipX2, 200);
  // Intersecting (10, 10, 200, 200) with (50, 0, 400, 100) gives (50, 10, 200, 100): the larger
  // left and top, the smaller right and bottom.
  stack.Push(50, 0, 400, 100);
  EXPECT_EQ(g.clipX1, 50) << "the inner rectangle lies within the outer";
  EXPECT_EQ(g.clipY1, 10);
  EXPECT_EQ(g.clipX2, 200);
  EXPECT_EQ(g.clipY2, 100);
  stack.Pop();
  EXPECT_EQ(g.clipX1, 10);
  EXPECT_EQ(g.clipY2, 200);
  stack.Pop();
  EXPECT_EQ(g.clipX1, 0);
  EXPECT_EQ(g.clipX2, 0);
  EXPECT_EQ(stack.Size(), 0u);

  // The tab row draws its children within its own rectangle.
  StrongRef<OrvAchieveListTabMgr> tabs(new OrvAchieveListTabMgr("tabs"));
  tabs->SetPosition({100, 50, 0});
  tabs->SetSize({300, 40});
  // The test never frees the probe. It reads it while the tab row it was inserted into is still
  // alive.
  auto* probe = new ClipProbe();
  tabs->InsertObject(probe, Vyr::GUIWidget::WIDGETS);
  tabs->RenderWidget(0, {}, 0);
  EXPECT_EQ(probe->seen.left, 100);
  EXPECT_EQ(probe->seen.top, 50);
  // Clip rectangles hold edges, not sizes: 100 + 300 gives 400 and 50 + 40 gives 90.
  EXPECT_EQ(probe->seen.right, 400);
  EXPECT_EQ(probe->seen.bottom, 90);
  EXPECT_EQ(g.clipX2, 0) << "the clip is given back";
}

// The phase is set by hand so that the noise can be computed again here with the same arguments.
TEST_F(AchieveListWidgetsTest, TheFlickerDrivesItsSpritesAlphaFromNoise) {
  StrongRef<OrvFlickerWidget> flicker(new OrvFlickerWidget("glow"));
  flicker->colour = 0x80ABCDEFu;
  flicker->phase = 3;
  auto* sprite = new Vyr::GUISpriteWidget("s", nullptr, 1, {});
  flicker->InsertObject(sprite, Vyr::GUIWidget::WIDGETS);
  // t is the time summed up by the updates, 0.25 per step, not the step itself.
  for (float t : {0.25f, 0.5f, 0.75f}) {
    flicker->UpdateWidget(0.25f, {});
    // Noise of 0 gives alpha 105 and noise of 1 gives 255. Noise below -0.7 would come out
    // negative, so it is held at 0.
    const int expected = std::clamp(static_cast<int>(Vyr::PerlinNoise3D(t, 3, 0.5f) * 150 + 105), 0, 255);
    // Only the low 24 bits of the configured colour survive; its alpha of 0x80 is replaced at each
    // update.
    EXPECT_EQ(sprite->GetColor().argb, (0x00ABCDEFu | (static_cast<uint32_t>(expected) << 24))) << t;
  }
  EXPECT_FLOAT_EQ(flicker->time, 0.75f);
}

}  // namespace
}  // namespace AchievWindowsTest
