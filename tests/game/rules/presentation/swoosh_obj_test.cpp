// The slash trail: the look table and element tints, the swing's curve and timing, the impact and
// hit sounds, and the ribbon it hands the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/presentation/swoosh_obj.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Vyr::StrongRef;
// Must match the width given to CreateEmpty in SetUp, since the drawing test turns u back into a
// sprite number with it.
constexpr float kTextureWidth = 256.0f;

// Sets up a renderer, a sprite sheet whose columns identify the sprite, a scene of 4 by 4 cells
// and a recording sound output. Swing makes a running trail, Pending takes the sounds queued since
// it was last called, and the device's call log shows what was drawn.
class SwooshObjTest : public RenderTest::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    EmwSoundOutput::Set(&sounds);
    ASSERT_TRUE(Start());
    // Sprite i covers texel columns 8i .. 8i + 8, 16 high: its u range names it.
    sprites = new Vyr::Texture(EmwDungeonBase::kSceneTexture);
    ASSERT_TRUE(sprites->CreateEmpty(256, 64));
    // The last sprite, 29, covers columns 232 to 240 and so still fits into the width of 256.
    for (int i = 1; i < 30; ++i) sprites->AddSprite(8 * i, 0, 8 * i + 8, 16);
    // Registered before the scene is made, so that a lookup of the scene texture's name finds this
    // sheet.
    Vyr::TextureManager::Get()->InsertObject(sprites.Get());
    scene = new EmwDungeonBase("swing scene");
    // At this scale the swings' scene y of 400 becomes 800 on screen.
    scene->verticalScale = 0.5f;
    scene->AllocateGrid(4, 4);
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy) scene->GetCell(cx, cy)->floor = scene->GetCell(cx, cy)->savedFloor = 1;
    // The frame stays open for the whole test, so RenderFront can be called at any point; TearDown
    // closes it.
    ASSERT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    // Forgets the calls made while setting up, so the log starts with the test's own draws.
    device->ClearLog();
  }
  void TearDown() override {
    // SetUp can fail before the frame is begun, and TearDown still runs then.
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    scene.Reset();
    sprites.Reset();
    // The output is a member of this fixture, so the global pointer to it has to be cleared before
    // the fixture is destroyed.
    EmwSoundOutput::Set(nullptr);
    RendererTest::TearDown();
  }
  // A swing set up and inserted as its creators do.
  StrongRef<DskSwooshObj> Swing(uint32_t look, uint32_t element, bool impact) {
    StrongRef<DskSwooshObj> swing(new DskSwooshObj);
    swing->SetupSwooshOverEnemy(look, element, impact, 400, 400);
    // Has to follow the setup, because the curve and the speed depend on the look chosen there.
    swing->InitMotion(scene.Get());
    swing->PlayHitSound(scene.Get());
    EXPECT_TRUE(scene->InsertDungObj(swing.Get(), false));
    return swing;
  }
  // Returns the names of the queued sounds and empties the queue, so a second call shows just what
  // was added in between. The names are sorted to make the order independent of how the scene
  // stores them.
  std::vector<std::string> Pending() {
    std::vector<std::string> names;
    for (const auto& [sound, request] : scene->GetPendingSounds()) names.push_back(sound->GetName());
    std::sort(names.begin(), names.end());
    scene->FlushDungSounds(0.016f);
    return names;
  }
  // Registers the named sounds and the five attack sounds, one of which is picked for each hit.
  // The caller has to keep the returned references for as long as the sounds are needed.
  std::vector<StrongRef<Vyr::Sound>> Sounds(std::initializer_list<const char*> names) {
    std::vector<StrongRef<Vyr::Sound>> out;
    for (const char* name : names) out.push_back(DungeonTest::ManagedSound(name));
    for (int i = 0; i < 5; ++i) out.push_back(DungeonTest::ManagedSound("sound_emw\\dung_attack" + std::to_string(i) + ".ogg"));
    return out;
  }

  DungeonTest::RecordingSoundOutput sounds;
  StrongRef<Vyr::Texture> sprites;
  StrongRef<EmwDungeonBase> scene;
};

// Covers the table by look and element. With element 3 look 0 has no tint; with element 0 it moves
// from sprite 11 to 12, widens its head from 1.0 to 1.2 and changes its blend mode and colour
// operation from 1 to 2. Looks 11 and 13 bring a tint of their own even with element 3.
TEST_F(SwooshObjTest, LooksAndElementsChooseTheRibbon) {
  struct Case {
    uint32_t look, element;
    float lifetime;
    int32_t sprite;
    uint32_t ribbon, tint;
    float head, tail;
    int32_t blend, colourOperation;
  };
  const Case cases[] = {
      {0, 3, 0.15f, 11, 0x80FFFFFFu, 0, 1.0f, 0.8f, 1, 1},
      {0, 0, 0.15f, 12, 0x80FFFFFFu, 0xFFFF4000u, 1.2f, 0.8f, 2, 2},
      {5, 1, 0.15f, 22, 0x80DCDCDCu, 0xFF0040FFu, 1.2f, 0.1f, 2, 2},
      {9, 2, 0.2f, 14, 0x80000000u, 0xFF80FF20u, 2.7f, 1.0f, 2, 2},
      {2, 0, 0.15f, 24, 0x80FFFFFFu, 0, 1.0f, 0.8f, 1, 1},  // no element tint for this look
      {11, 3, 0.2f, 18, 0xFFFFFFFFu, 0xFFFFE100u, 2.0f, 0.1f, 1, 2},
      {13, 3, 0.2f, 18, 0xFFFFFFFFu, 0xFF42E6F0u, 2.0f, 0.1f, 1, 2},
      {14, 3, 0.15f, 11, 0xC0FFFF00u, 0, 2.0f, 1.2f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.look) + "/" + std::to_string(c.element));
    StrongRef<DskSwooshObj> swing(new DskSwooshObj);
    EXPECT_EQ(swing->flags, 0x2810u);
    swing->SetupSwooshOverEnemy(c.look, c.element, true, 10, 20);
    EXPECT_FLOAT_EQ(swing->trail.lifetime, c.lifetime);
    EXPECT_EQ(swing->ribbonSprite, c.sprite);
    EXPECT_EQ(swing->ribbonColour, c.ribbon);
    EXPECT_EQ(swing->tintColour, c.tint);
    EXPECT_FLOAT_EQ(swing->headWidth, c.head);
    EXPECT_FLOAT_EQ(swing->tailWidth, c.tail);
    EXPECT_EQ(swing->blendMode, c.blend);
    EXPECT_EQ(swing->colourOperation, c.colourOperation);
  }
  // Look 4 rides the shadow sword's effect when there is one.
  auto shadow = DungeonTest::KnownEffect(DskSwooshObj::kShadowSwordEffect);
  StrongRef<DskSwooshObj> sword(new DskSwooshObj);
  sword->SetupSwooshOverEnemy(4, 3, false, 0, 0);
  ASSERT_NE(sword->GetEffectInstance(), nullptr);
  EXPECT_EQ(sword->GetEffectInstance()->GetEffect(), shadow.Get());
  // Lets go of the instance before its effect is taken out of the manager.
  sword->SetEffect(nullptr);
  EXPECT_EQ(sword->GetEffectInstance(), nullptr);
  // The effect manager is shared, so an effect left in it could change what later tests see.
  Vyr::EffectManager::Get()->RemoveObject(shadow.Get());
  // An unknown look logs and keeps the look it had.
  VyrTest::LogCapture log;
  sword->SetupSwooshOverEnemy(15, 3, false, 7, 8);
  EXPECT_TRUE(log.Contains("DskSwooshObj::SetupSwooshOverEnemy -> No swoosh look (15)"));
  // The rejected call asked for look 15, and the object still holds 4 from the setup before.
  EXPECT_EQ(sword->look, 4u);
}

// Runs three looks of different speed from start to removal. Progress goes from 0 to past 1 at
// Speed per second, then the object stays until its trail has faded.
TEST_F(SwooshObjTest, SwingsAlongItsCurveInItsTimeAndLeavesOnceItsRibbonIsGone) {
  auto held = Sounds({});
  struct Case {
    uint32_t look;
    float seconds;  // the swing's length
  };
  const Case cases[] = {{0, 1.0f / 6.0f}, {13, 0.1f}, {1, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    StrongRef<DskSwooshObj> swing = Swing(c.look, 3, false);
    EXPECT_FLOAT_EQ(swing->Speed() * c.seconds, 1.0f);
    // The curve starts at P0 and ends at P2, offsets from the object's screen point.
    const Vyr::Point2D<float> start = swing->SwingPoint(scene.Get());
    EXPECT_FLOAT_EQ(start.x, 400 + swing->p0.x);
    // The scene's y of 400 is divided by the vertical scale of 0.5; the curve's offset is added
    // after that and is not scaled again.
    EXPECT_FLOAT_EQ(start.y, 800 + swing->p0.y);
    int steps = 0;
    while (swing->progress <= 1.0f) {
      swing->UpdateObj(0.01f, scene.Get());
      ++steps;
    }
    // The loop ends on the first step past 1, so the time may be up to one step long: 1/6 s takes
    // 17 steps, or 0.17 s. The tolerance is therefore slightly more than 0.01.
    EXPECT_NEAR(steps * 0.01f, c.seconds, 0.011f);
    // A ribbon needs at least two points to span a stretch between them.
    EXPECT_GE(swing->trail.points.size(), 2u);
    EXPECT_TRUE(swing->IsInScene()) << "the ribbon still fades";
    // Once the swing is over, the point is the object's own screen point and no longer on the
    // curve: look 1 ends its curve 60 lower, as checked below, yet rests at 800 too.
    const Vyr::Point2D<float> rest = swing->SwingPoint(scene.Get());
    EXPECT_FLOAT_EQ(rest.x, 400.0f);
    EXPECT_FLOAT_EQ(rest.y, 800.0f);
    // Up to 0.4 s more, twice the longest trail lifetime in the look table test, so a ribbon that
    // fades on time is gone well before the limit.
    for (int i = 0; i < 40 && swing->IsInScene(); ++i) swing->UpdateObj(0.01f, scene.Get());
    EXPECT_FALSE(swing->IsInScene());
  }
  // The downward stroke of look 1 comes from 300 / V above.
  StrongRef<DskSwooshObj> down = Swing(1, 3, false);
  // 300 divided by the vertical scale of 0.5 makes 600, negative because up is towards smaller y.
  EXPECT_FLOAT_EQ(down->p0.y, -600.0f);
  EXPECT_FLOAT_EQ(down->p1.y, -540.0f);
  EXPECT_FLOAT_EQ(down->p2.y, 60.0f);
}

// Checks the sounds at two moments, on the hit and at the middle of the swing, and the ground
// effect that the impact may leave. Without the impact flag the middle stays silent.
TEST_F(SwooshObjTest, ImpactsAndHitSoundsFollowLookElementAndFlag) {
  auto held = Sounds({"sound_emw\\land.ogg", "sound_emw\\dagger.ogg", "sound_emw\\attack_fire.ogg",
                      "sound_emw\\attack_ice.ogg", "sound_emw\\crd_claw_hit.ogg"});
  // The one impact effect made known here, so look 10, whose own is not, gets its sounds but no
  // effect object.
  auto blow = DungeonTest::KnownEffect("effects\\mighty_blow_fx.vyr");
  struct Case {
    uint32_t look, element;
    bool impact;
    std::vector<std::string> onHit;     // besides one of the five attack sounds
    std::vector<std::string> atImpact;  // at the middle of the swing
    bool blowEffect;
  };
  const Case cases[] = {
      {1, 3, true, {}, {"sound_emw\\land.ogg"}, true},
      {1, 3, false, {}, {}, false},
      {10, 0, true, {"sound_emw\\attack_fire.ogg"}, {"sound_emw\\land.ogg"}, false},  // its effect is not known
      {2, 1, true, {"sound_emw\\attack_ice.ogg"}, {"sound_emw\\dagger.ogg"}, false},
      {3, 3, false, {}, {}, false},
      {7, 3, true, {"sound_emw\\crd_claw_hit.ogg"}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.look) + (c.impact ? " with impact" : " without"));
    StrongRef<DskSwooshObj> swing = Swing(c.look, c.element, c.impact);
    std::vector<std::string> hit = Pending();
    ASSERT_EQ(hit.size(), c.onHit.size() + 1);
    // The name sorts after the attack_ and crd_ sounds, so the attack sound is the last entry.
    // Which of the five was picked is open, so just the start of the name is compared.
    EXPECT_EQ(hit.back().rfind("sound_emw\\dung_attack", 0), 0u);
    hit.pop_back();
    EXPECT_EQ(hit, c.onHit);
    while (swing->progress <= 0.5f) swing->UpdateObj(0.01f, scene.Get());
    // The hit sounds were flushed by the earlier call, and the loop stops on the first step past
    // the middle, so this holds the impact's sounds alone.
    EXPECT_EQ(Pending(), c.atImpact);
    if (c.impact) {
      // The impact makes the ribbon fully opaque; look 1 with the flag off is not held to this.
      EXPECT_EQ(swing->ribbonColour >> 24, 0xFFu);
    }
    std::vector<EmwPartFXObj*> effects;
    // The effect is a scene object of its own that the swing does not hand out, so it is looked
    // for by walking the object list of every cell.
    for (int cx = 0; cx < 4; ++cx)
      for (int cy = 0; cy < 4; ++cy)
        for (EmwDungObj* o = scene->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (auto* fx = Vyr::Cast<EmwPartFXObj>(o)) effects.push_back(fx);
    ASSERT_EQ(effects.size(), c.blowEffect ? 1u : 0u);
    if (c.blowEffect) {
      EXPECT_TRUE(effects[0]->flatOnGround);
      EXPECT_TRUE(effects[0]->HasFlags(EmwDungObj::FLAG_FLOOR_PASS));
      EXPECT_FALSE(effects[0]->HasFlags(EmwDungObj::FLAG_MAIN_PASS));
      // Effect and swing are both removed, or the next case would count this one's effect as its
      // own.
      scene->RemoveDungObj(effects[0], 0.0f);
    }
    scene->RemoveDungObj(swing.Get(), 0.0f);
  }
  Vyr::EffectManager::Get()->RemoveObject(blow.Get());
}

TEST_F(SwooshObjTest, TheRibbonIsDrawnWithTheLooksSpriteModesAndCopies) {
  auto held = Sounds({});
  // The sprite of a quad from its u range, and the draw's colour operation and constant.
  struct Quad {
    int sprite;
    uint32_t colourOp, constant, colour;
  };
  auto quads = [&] {
    // Quads are gathered in a batch, so it has to be sent to the device before the log is read.
    DX8::FlushBatch(false);
    std::vector<Quad> out;
    for (const d3d9::RecordedCall* draw : device->Draws())
      for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
        float u = 1e9f;
        // The smallest u of the four corners is the sprite's left edge, whatever the order of the
        // corners.
        for (size_t k = i; k < i + 4; ++k) u = std::min(u, draw->vertices[k].u);
        // Sprite 11 starts at column 88, so its u is 88 / 256 = 0.34375, and 0.34375 * 256 / 8
        // gives 11 again. The small addition keeps a value just under a whole number from being
        // cut to the sprite before.
        out.push_back({static_cast<int>(std::floor(u * kTextureWidth / 8.0f + 1e-3f)),
                       draw->state->StageState(0, d3d9::D3DTSS_COLOROP),
                       draw->state->StageState(0, d3d9::D3DTSS_CONSTANT), draw->vertices[i].color});
      }
    // Clears the log so that the next call returns just the draws made after this one.
    device->ClearLog();
    return out;
  };
  struct Case {
    uint32_t look, element;
    int sprite;
    bool tinted;
  };
  const Case cases[] = {{0, 3, 11, false}, {0, 0, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    StrongRef<DskSwooshObj> swing = Swing(c.look, c.element, false);
    // Five steps of 0.02 s stop look 0 at 0.1 s of its 1/6 s, in mid-swing with several trail
    // points to draw.
    for (int i = 0; i < 5; ++i) swing->UpdateObj(0.02f, scene.Get());
    swing->RenderFront(0, scene.Get());
    const auto drawn = quads();
    // Without any quads the checks in the loop below would pass unnoticed.
    ASSERT_FALSE(drawn.empty());
    for (const Quad& q : drawn) {
      EXPECT_EQ(q.sprite, c.sprite);
      EXPECT_EQ(q.colour, 0x80FFFFFFu);
      // The constant colour carries the tint, so it is not checked for the untinted ribbon.
      if (c.tinted) {
        EXPECT_EQ(q.constant, 0xFFFF4000u);
      }
    }
    EXPECT_EQ(DX8::GraphicsState.colorOperation, 1) << "normal colour operation afterwards";
    EXPECT_EQ(DX8::GraphicsState.blendMode, 1) << "normal blending afterwards";
    scene->RemoveDungObj(swing.Get(), 0.0f);
  }
  {
    SCOPED_TRACE("look 11 lays a red and a blue copy under its ribbon");
    StrongRef<DskSwooshObj> swing = Swing(11, 3, false);
    for (int i = 0; i < 5; ++i) swing->UpdateObj(0.02f, scene.Get());
    swing->RenderFront(0, scene.Get());
    const auto drawn = quads();
    ASSERT_FALSE(drawn.empty());
    // The three layers have the same number of quads, so the list splits into thirds: red first,
    // then blue, and the ribbon itself last and on top.
    ASSERT_EQ(drawn.size() % 3, 0u);
    const size_t n = drawn.size() / 3;
    EXPECT_EQ(drawn[0].constant, 0xFFFF0000u);
    // The coloured copies are more transparent than the ribbon: an alpha of 0x9B against 0xFF,
    // while the hue comes from the constant.
    EXPECT_EQ(drawn[0].colour, 0x9BFFFFFFu);
    EXPECT_EQ(drawn[n].constant, 0xFF0000FFu);
    EXPECT_EQ(drawn[2 * n].constant, 0xFFFFE100u);
    EXPECT_EQ(drawn[2 * n].colour, 0xFFFFFFFFu);
    scene->RemoveDungObj(swing.Get(), 0.0f);
  }
  {
    SCOPED_TRACE("look 9 tinted draws the untinted sprite once more");
    StrongRef<DskSwooshObj> swing = Swing(9, 0, false);
    for (int i = 0; i < 5; ++i) swing->UpdateObj(0.02f, scene.Get());
    swing->RenderFront(0, scene.Get());
    const auto drawn = quads();
    ASSERT_FALSE(drawn.empty());
    // The tinted sprite 14 is drawn first and the untinted 13 after it, so the plain one lies on
    // top.
    EXPECT_EQ(drawn.front().sprite, 14);
    EXPECT_EQ(drawn.back().sprite, 13);
    scene->RemoveDungObj(swing.Get(), 0.0f);
  }
}

}  // namespace
