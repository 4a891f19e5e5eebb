// The stun stars, the target marker and the floating text, drawn on the recording device: what
// sprite, where, how big and how opaque, over their lives.
#include <cmath>
#include <map>
#include <vector>

#include "dungeon/objects/stun_obj.h"
#include "dungeon/objects/target_marker_obj.h"
#include "dungeon/objects/text_obj.h"
#include "dungeon/objects/visual_angel_obj.h"
#include "engine/anim/easing.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/text/font_manager.h"
#include "tests/dungeon/objects/sprite_grid_fixture.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/text/recording_font.h"

namespace DungeonTest {
namespace {

// Puts one mark at a time into a small test scene, advances it by hand and compares the sprites or
// text it draws with values worked out from its age. A test sets the object's public fields, moves
// time with Step, calls one of the render passes directly and then reads the recorded draws. The
// stun, marker and text objects are also run to the end of their lives, where they must leave the
// scene by themselves. Two save tests write an object to a byte stream and load it into a fresh
// one.
class MarksTest : public SpriteGridTest {
 protected:
  void SetUp() override {
    SpriteGridTest::SetUp();
    // A scale other than 1 shows which distances are divided by it. With 2, ground y 400 lands at
    // screen y 200, while an offset added after the division keeps its full length.
    scene->verticalScale = 2.0f;
  }
  // Advances one object and nothing else in the scene. The scene's own frame step is set to the
  // same dt first, so code that reads either value sees the same time.
  template <class T>
  void Step(T* object, float dt) {
    scene->lastFrameStep = dt;
    object->UpdateObj(dt, scene.Get());
  }
};

// The star size is an ease of twice the age while the stun starts and of twice the remaining life
// while it ends. A life of -1 means no end is set, so the stars stay at full size until the test
// gives life a positive value.
TEST_F(MarksTest, StunStarsPopInHoldAndPopOutBeforeTheStunLeaves) {
  Vyr::StrongRef<PaintedObj> owner = Paint(300, 400, 0, 0xFF000000u);
  Vyr::StrongRef<EmwStunObj> stun(new EmwStunObj);
  stun->SetPos(300, 400);
  stun->owner = owner.Get();
  stun->speed = 0.85f;
  stun->life = -1.0f;
  stun->size = 1.0f;
  stun->offset = {5, -30};
  stun->alpha = 0.5f;
  stun->radius = 10.0f;
  stun->flags = 0x900;
  ASSERT_TRUE(scene->InsertDungObj(stun.Get(), false));

  struct Check {
    float dt;        // step before the draw
    float k;         // expected star size
    uint32_t frame;  // expected frame of the 19
  };
  // age: 0.25 (c 0.5), 0.5, 2.0 (k = 1 for good while life is -1)
  const Check rising[] = {{0.25f, Vyr::EaseBack(0.5f), 5}, {0.25f, 1.0f, 10}, {1.5f, 1.0f, 40 % 19}};
  // The steps add up to ages 0.25, 0.5 and 2.0. Frames advance at 20 a second and wrap after 19,
  // so age 2.0 gives frame 40, which is 2 after two full rounds.
  for (const Check& c : rising) {
    Step(stun.Get(), c.dt);
    NewFrame();
    stun->Render(0, scene.Get());
    const std::vector<DrawnSprite> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, EmwStunObj::kFirstStarSprite + c.frame);
    EXPECT_NEAR(drawn[0].scaleX, c.k, 1e-4);
    EXPECT_FLOAT_EQ(drawn[0].x, 305.0f);
    // The offset is added after the vertical division: 400 / 2 - 30 = 170. Scaling the offset as
    // well would give 185.
    EXPECT_FLOAT_EQ(drawn[0].y, 400.0f / 2.0f - 30.0f);
    // An alpha of 0.5 becomes 127.5 and is cut down to 0x7F, not rounded up to 0x80.
    EXPECT_EQ(drawn[0].colour, 0x7FFFFFFFu);
  }

  // The owner moves: the stars follow. Ending the stun: half a second of shrinking, then gone.
  scene->MoveDungObj(owner.Get(), 40, 0);
  stun->life = 0.5f;
  // The step takes life from 0.5 to 0.25, and twice 0.25 is the same 0.5 that the first growing
  // step fed to the ease. The stars therefore shrink along the curve they grew on. The new owner
  // position is also picked up in this update.
  Step(stun.Get(), 0.25f);
  EXPECT_EQ(stun->x, 340.0f);
  NewFrame();
  stun->Render(0, scene.Get());
  EXPECT_NEAR(Drawn()[0].scaleX, Vyr::EaseBack(0.5f), 1e-4);
  EXPECT_TRUE(stun->IsInScene());
  Step(stun.Get(), 0.25f);
  EXPECT_FALSE(stun->IsInScene());
}

// A stun marked as the player's changes the volume and pitch of the whole scene by its strength,
// which runs from 0 to 1. Volume is 1 - 0.67 × strength and pitch 1 - 0.5 × strength, so full
// strength leaves 0.33 and 0.5.
TEST_F(MarksTest, APlayerStunMufflesTheBoardAndPlaysItsLoopUntilItEnds) {
  Vyr::StrongRef<Vyr::Sound> loop = ManagedSound(EmwStunObj::kLoopSound);
  Vyr::StrongRef<Vyr::Sound> blast = ManagedSound("sound_emw\\blast.ogg");
  Vyr::StrongRef<EmwStunObj> stun(new EmwStunObj);
  stun->SetPos(400, 400);
  stun->player = true;
  stun->life = -1.0f;
  ASSERT_TRUE(scene->InsertDungObj(stun.Get(), false));
  Step(stun.Get(), 0.25f);
  // Age 0.25 gives strength 0.5, hence volume 0.665 and pitch 0.75.
  EXPECT_FLOAT_EQ(scene->soundVolume, 1.0f - 0.67f * 0.5f);
  EXPECT_FLOAT_EQ(scene->soundPitch, 0.75f);
  // Age 0.75 would double to 1.5, but the strength stops at 1, as the blast's volume and pitch
  // show further down. The second update must not start the loop again.
  Step(stun.Get(), 0.5f);
  ASSERT_EQ(sounds.plays.size(), 1u) << "the loop starts once";
  EXPECT_EQ(sounds.plays[0].sound, loop.Get());
  EXPECT_TRUE(sounds.plays[0].loop);
  EXPECT_EQ(sounds.plays[0].volume, 0.0f);

  // Every positional sound at a third of its gain and half its pitch.
  scene->PlayDungSound(blast.Get(), 400, 400);
  // The blast waits in the scene's pending list, keyed by its sound, while the loop went straight
  // to the output. The muffling is already part of the queued request.
  const EmwDungSoundRequest& request = scene->GetPendingSounds().at(blast.Get());
  EXPECT_NEAR(request.volume, 0.33f, 1e-5);
  EXPECT_NEAR(request.pitch, 0.5f, 1e-5);

  // Ended: the strength is taken before the life runs down, so the muffling eases off a step late.
  stun->life = 0.5f;
  // Life is still 0.5 when the strength is read, so the volume stays at 0.33 although life drops
  // to 0.25 in the same step. The next step reads 0.25, gets strength 0.5 and gives 0.665.
  Step(stun.Get(), 0.25f);
  EXPECT_NEAR(scene->soundVolume, 0.33f, 1e-5);
  Step(stun.Get(), 0.125f);
  EXPECT_NEAR(scene->soundVolume, 1.0f - 0.67f * 0.5f, 1e-5);
  EXPECT_TRUE(stun->IsInScene());
  // Life reaches 0 here. Leaving must put volume and pitch back to 1 in the same update, because
  // the stun gets no later one in which to do it.
  Step(stun.Get(), 0.125f);
  EXPECT_FALSE(stun->IsInScene());
  EXPECT_EQ(scene->soundVolume, 1.0f);
  EXPECT_EQ(scene->soundPitch, 1.0f);

}

// The loop sound is not registered in this test, so there is nothing to play. The muffling must
// depend on the stun's strength and not on whether the sound was found.
TEST_F(MarksTest, APlayerStunWithoutItsLoopStillMufflesTheBoard) {
  Vyr::StrongRef<EmwStunObj> quiet(new EmwStunObj);
  quiet->SetPos(400, 400);
  quiet->player = true;
  quiet->life = -1.0f;
  ASSERT_TRUE(scene->InsertDungObj(quiet.Get(), false));
  Step(quiet.Get(), 0.5f);
  Step(quiet.Get(), 0.5f);
  EXPECT_TRUE(sounds.plays.empty());
  EXPECT_NEAR(scene->soundVolume, 0.33f, 1e-5);
}

TEST_F(MarksTest, AStunRecordKeepsItsOwnerOffsetSizeAgeLifeAndPlayerFlag) {
  Vyr::StrongRef<EmwStunObj> stun(new EmwStunObj);
  stun->offset = {3, -4};
  stun->size = 1.5f;
  stun->age = 0.75f;
  stun->life = 0.25f;
  stun->player = true;
  RecordStream out(false);
  ASSERT_TRUE(stun->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwStunObj> loaded(new EmwStunObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  // Loading must use up exactly the bytes that were written. A field read but not written, or the
  // reverse, would shift whatever follows this object in a save.
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(std::vector<float>({loaded->offset.x, loaded->offset.y, loaded->size, loaded->age, loaded->life}),
            std::vector<float>({3, -4, 1.5f, 0.75f, 0.25f}));
  EXPECT_TRUE(loaded->player);
  EXPECT_EQ(loaded->speed, 1.0f);
  // One missing byte at the end is enough for the load to report failure.
  std::vector<uint8_t> cut(out.bytes.begin(), out.bytes.end() - 1);
  RecordStream shortIn(true, cut);
  EXPECT_FALSE(Vyr::StrongRef<EmwStunObj>(new EmwStunObj)->Serialize(&shortIn, scene.Get()));
}

// Four brackets start wide and enlarged and close in as the age nears the duration. Both spread
// and scale follow an ease of the remaining share: at half the duration the ease is 0.5, giving a
// spread of 15 × 0.5 = 7.5 and a scale of 1 + 0.4 × 0.5 = 1.2.
TEST_F(MarksTest, MarkerBracketsCloseInFadeInAndShrinkAway) {
  Vyr::StrongRef<EmwTargetMarkerObj> marker(new EmwTargetMarkerObj);
  EXPECT_EQ(marker->flags, 0x920u);
  EXPECT_EQ(marker->radius, 10.0f);
  marker->SetPos(400, 400);
  marker->size = 1.0f;
  marker->duration = 1.0f;
  ASSERT_TRUE(scene->InsertDungObj(marker.Get(), false));

  NewFrame();
  marker->RenderBack(0, scene.Get());
  EXPECT_TRUE(Drawn().empty()) << "nothing at age 0";

  struct Check {
    float age;
    bool variant;
    float spread, scale;
    uint32_t alpha;
  };
  // The first row is half opaque because the marker is still fading in. In the last row the alpha
  // stays at 255 and the scale is halved instead, so the marker leaves by shrinking and not by
  // fading.
  const Check checks[] = {
      {0.125f, false, 15.0f * Vyr::EaseInOutQuad(0.875f), 1.0f + 0.4f * Vyr::EaseInOutQuad(0.875f), 127},
      {0.5f, true, 7.5f, 1.2f, 255},
      {0.875f, false, 15.0f * Vyr::EaseInOutQuad(0.125f), (1.0f + 0.4f * Vyr::EaseInOutQuad(0.125f)) * 0.5f, 255},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.age);
    marker->age = c.age;
    marker->variant = c.variant;
    NewFrame();
    marker->RenderBack(0, scene.Get());
    const std::vector<DrawnSprite> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    const uint32_t* ids = c.variant ? EmwTargetMarkerObj::kVariantSprites : EmwTargetMarkerObj::kPlainSprites;
    // The draw order is top left, top right, bottom left, bottom right, and the sprite tables must
    // list their ids in that order.
    const float dx[4] = {-1, 1, -1, 1}, dy[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(drawn[k].sprite, ids[k]);
      EXPECT_NEAR(drawn[k].x, 400.0f + dx[k] * c.spread, 1e-3);
      // Here the spread is a ground distance and is divided together with the position, unlike the
      // stun's offset. At half time the upper brackets sit at (400 - 7.5) / 2 = 196.25.
      EXPECT_NEAR(drawn[k].y, (400.0f + dy[k] * c.spread) / 2.0f, 1e-3);
      EXPECT_NEAR(drawn[k].scaleX, c.scale, 1e-4);
      EXPECT_EQ(drawn[k].colour, c.alpha << 24 | 0xFFFFFFu);
    }
  }

  marker->age = 0.875f;
  // Age goes to 0.9375 and then to exactly 1.0. These steps have exact binary values, so the
  // removal at age equal to duration is tested without rounding.
  Step(marker.Get(), 0.0625f);
  EXPECT_TRUE(marker->IsInScene());
  Step(marker.Get(), 0.0625f);
  EXPECT_FALSE(marker->IsInScene()) << "gone at its duration";

  // A saved marker without a duration draws nothing rather than dividing by it.
  Vyr::StrongRef<EmwTargetMarkerObj> empty(new EmwTargetMarkerObj);
  empty->age = 0.5f;
  NewFrame();
  empty->RenderBack(0, scene.Get());
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(MarksTest, AMarkerRecordKeepsSizeAgeDurationAndVariant) {
  Vyr::StrongRef<EmwTargetMarkerObj> marker(new EmwTargetMarkerObj);
  marker->size = 0.8f;
  marker->age = 0.3f;
  marker->duration = 2.0f;
  marker->variant = true;
  RecordStream out(false);
  ASSERT_TRUE(marker->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwTargetMarkerObj> loaded(new EmwTargetMarkerObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(std::vector<float>({loaded->size, loaded->age, loaded->duration}), std::vector<float>({0.8f, 0.3f, 2.0f}));
  EXPECT_TRUE(loaded->variant);
}

using TextTest::RecordingFont;

// The text starts at a given height above its ground point and climbs with age. A lifetime of 1
// second and a colour alpha of 0xC0 make the fades easy to follow, since half of 0xC0 is 0x60.
TEST_F(MarksTest, TextRisesFiftyUnitsASecondFadingInAndOut) {
  Vyr::StrongRef<RecordingFont> font(new RecordingFont);
  Vyr::StrongRef<EmwTextObj> text(new EmwTextObj(font.Get()));
  EXPECT_EQ(text->GetFont(), font.Get());
  EXPECT_EQ(text->flags, 0x1850u);
  Vyr::StrongRef<Vyr::SpriteInfoArray> icons(new Vyr::SpriteInfoArray);
  icons->Resize(3);
  text->SetPos(400, 600);
  text->SetText(30.0f, "-12", Vyr::Color(0xC0FF8000u), 1.0f, icons.Get());
  text->scale = 1.5f;
  ASSERT_TRUE(scene->InsertDungObj(text.Get(), false));

  text->delay = 0.25f;
  text->RenderFront(0, scene.Get());
  EXPECT_TRUE(font->texts.empty()) << "nothing while the delay runs";
  // This step uses up the delay exactly. The next one is spent on noticing that it has run out, so
  // neither adds to the age.
  Step(text.Get(), 0.25f);
  Step(text.Get(), 0.125f);  // a delay of 0 takes one more update
  ASSERT_EQ(text->age, 0.0f);
  text->RenderFront(0, scene.Get());
  ASSERT_EQ(font->texts.size(), 1u);
  EXPECT_EQ(font->texts[0].colour, 0x00FF8000u) << "the fade starts from nothing";

  struct Check {
    float dt;
    uint32_t alpha;
  };
  // The ages are 0.125, 0.5 and 0.75. Fading in is quicker than fading out: half opacity comes
  // after an eighth of a second at the start but a quarter of a second before the end.
  const Check checks[] = {{0.125f, 0x60}, {0.375f, 0xC0}, {0.25f, 0x60}};
  float age = 0;
  for (const Check& c : checks) {
    Step(text.Get(), c.dt);
    age += c.dt;
    SCOPED_TRACE(age);
    font->texts.clear();
    text->RenderTop(0, scene.Get());
    ASSERT_EQ(font->texts.size(), 1u);
    const RecordingFont::Text& call = font->texts[0];
    // Height and rise are screen distances, taken off after the ground y is divided. At age 0.5
    // the centre is 300 - (25 + 30) = 245.
    const float centre = 600.0f / 2.0f - (age * 50.0f + 30.0f);
    EXPECT_EQ(std::vector<float>({call.rect.left, call.rect.top, call.rect.right, call.rect.bottom}),
              std::vector<float>({200, centre - 10, 600, centre + 10}));
    EXPECT_EQ(call.flags, 6u);
    EXPECT_EQ(call.text, "-12");
    EXPECT_EQ(call.scale, 1.5f);
    EXPECT_EQ(call.colour, c.alpha << 24 | 0xFF8000u);
    EXPECT_EQ(call.lineSpacing, 1.2f);
    EXPECT_EQ(call.spriteCount, 3u);
  }
  Step(text.Get(), 0.25f);
  EXPECT_FALSE(text->IsInScene()) << "removed at its lifetime";

  // No font: nothing is drawn; the default font comes from the font manager.
  text->font.Reset();
  font->texts.clear();
  text->RenderFront(0, scene.Get());
  EXPECT_TRUE(font->texts.empty());
  Vyr::StrongRef<EmwTextObj> plain(new EmwTextObj);
  EXPECT_NE(plain->GetFont(), nullptr);
}

// Visibility tints the shadow from mid grey to white and leaves its alpha alone, so an angel not
// yet seen still casts one. The body ignores visibility and is raised by lift plus bob.
TEST_F(MarksTest, TheAngelDrawsItsShadowGreyUntilSeenAndItsBodyLiftedThenRestoresAlphaBlending) {
  Vyr::StrongRef<Vyr::HierHierarchy> figure = AnimTest::MakeBoxedFigure("figures\\angel_box");
  Vyr::HierarchyManager::Get()->InsertObject(figure.Get());
  Vyr::StrongRef<EmwVisualAngelObj> angel(new EmwVisualAngelObj);
  ASSERT_TRUE(angel->SetHierarchy("figures\\angel_box", 0));
  angel->SetPos(400, 400);
  angel->alpha = 0.5f;

  struct Look {
    float visibility;
    uint32_t shadow;
  };
  for (const Look& look : {Look{0.0f, 0x7F808080u}, Look{1.0f, 0x7FFFFFFFu}, Look{0.25f, 0x7F8F8F8Fu}}) {
    SCOPED_TRACE(look.visibility);
    angel->visibility = look.visibility;  // S(0.25) x 127 = 15.875: 128 + 15
    NewFrame();
    angel->RenderBack(0, scene.Get());
    const std::vector<DrawnSprite> shadow = Drawn();
    ASSERT_FALSE(shadow.empty());
    for (const DrawnSprite& d : shadow) EXPECT_EQ(d.colour, look.shadow);
  }

  NewFrame();
  angel->Render(0, scene.Get());
  const std::vector<DrawnSprite> level = Drawn();
  ASSERT_FALSE(level.empty());
  angel->lift = 10.0f;
  angel->bob = 2.0f;
  NewFrame();
  // Starting from another mode makes the check below meaningful: mode 1 afterwards can then come
  // only from the angel's own drawing.
  DX8::SetBlendMode(2);
  angel->Render(0, scene.Get());
  EXPECT_EQ(DX8::GraphicsState.blendMode, 1);
  const std::vector<DrawnSprite> lifted = Drawn();
  ASSERT_EQ(lifted.size(), level.size());
  for (size_t i = 0; i < lifted.size(); ++i) {
    // Visibility is still 0.25 from the last round of the loop, yet the body is drawn in full
    // white.
    EXPECT_EQ(lifted[i].colour, 0x7FFFFFFFu);
    EXPECT_FLOAT_EQ(lifted[i].x, level[i].x);
    // Lift and bob add up to 12 screen units and are not halved by the vertical scale.
    EXPECT_FLOAT_EQ(lifted[i].y, level[i].y - 12.0f);
  }
}

}  // namespace
}  // namespace DungeonTest
