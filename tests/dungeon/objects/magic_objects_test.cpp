// The magical objects that move by themselves: the orbs circling their owner, the mana shield bubble
// and the electric bolt.
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "dungeon/objects/electric_bolt.h"
#include "dungeon/objects/magic_robe_orb.h"
#include "dungeon/objects/mana_shield_view.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/anim/easing.h"
#include "engine/fx/rect_emitter.h"
#include "tests/dungeon/objects/sprite_board_fixture.h"

namespace DungeonTest {
namespace {

// Runs three kinds of self-moving object, an orb, a shield bubble and an electric bolt, through
// their life on a test board: appearing, following or flying, ending, being drawn and being saved.
// The tests set public fields, advance the object with Run() and compare its state or its drawn
// sprites with worked values. Orbs and shields depend on an owner and end once it is gone, while a
// bolt lives by its own age, bounces and fade. Effects have to be registered before an object is
// made, because the object looks them up by name as it is built.
constexpr float kPi = std::numbers::pi_v<float>;

// Shared base for the tests of all three objects. It holds the effect references, so that a
// registered effect outlives the objects a test makes from it.
class MagicObjectsTest : public SpriteBoardTest {
 protected:
  void TearDown() override {
    effects.clear();
    SpriteBoardTest::TearDown();
  }
  // An effect that emits 40 particles a second living the given time.
  void EmittingEffect(const char* name, float life) {
    // With no area and no speed the particles stay where they are born, and equal life bounds give
    // them all the same life. The number left after a given time then depends only on the rate and
    // that life: at 40 a second, a step of 0.05 s is worth two particles.
    Vyr::StrongRef<Vyr::ParticleEffect> effect = KnownEffect(name);
    auto* emitter = new Vyr::RectEmitter("emitter");
    emitter->SetRectSize({0, 0});
    emitter->speed = {0, 0};
    emitter->emitRate = 40;
    emitter->partLife = {life, life};
    effect->InsertObject(emitter);
    effects.push_back(effect);
  }
  std::set<std::string> Pending() {
    std::set<std::string> names;
    // Only the names are kept, each once, so the count for a sound is 0 or 1 however often it was
    // asked for.
    for (const auto& [sound, request] : scene->GetPendingSounds()) names.insert(sound->GetName());
    return names;
  }

  std::vector<Vyr::StrongRef<Vyr::ParticleEffect>> effects;
};

// ---- the orbs ----

// An owner that can die.
class MortalObj : public PaintedObj {
 public:
  MortalObj(float px, float py) : PaintedObj(px, py, 0, 0xFF000000u) {}
  bool IsDead() override { return dead; }
  // A test sets this to make the owner report its death while the object itself still exists,
  // which is a different case from the owner being released.
  bool dead = false;
};

// Adds a factory for orbs. An orb made here is on the board but not in the registry of orbs by
// owner; a test has to call OnLoaded() for that.
class OrbTest : public MagicObjectsTest {
 protected:
  // The owner and element are in place before insertion, so the first update already has something
  // to circle. A null owner is accepted and puts the orb at the origin.
  Vyr::StrongRef<EmwMagicRobeOrb> Orb(EmwDungObj* owner, uint32_t element, int32_t level) {
    Vyr::StrongRef<EmwMagicRobeOrb> orb = Made<EmwMagicRobeOrb>("EmwMagicRobeOrb");
    orb->SetOwner(owner);
    orb->element = element;
    orb->orbLevel = level;
    orb->SetPos(owner ? owner->x : 0, owner ? owner->y : 0);
    EXPECT_TRUE(scene->InsertDungObj(orb.Get(), false));
    return orb;
  }
};

// Level 0 orbs appear at 1.2 a second, capped at 1, and make half a turn a second. The phase wraps
// at a full turn: after 2.5 s it would be 1.25 and reads 0.25.
TEST_F(OrbTest, AnOrbCirclesItsOwnerGrowingItsOrbitAsItAppears) {
  Vyr::StrongRef<MortalObj> owner(new MortalObj(400, 400));
  ASSERT_TRUE(scene->InsertDungObj(owner.Get(), false));
  Vyr::StrongRef<EmwMagicRobeOrb> orb = Orb(owner.Get(), 0, 0);
  EXPECT_EQ(orb->flags, 0x4B48u);
  // The variant is still all ones after insertion. Tests that need a known core sprite therefore
  // set it themselves.
  EXPECT_EQ(orb->variant, 0xFFFFFFFFu);
  struct Check {
    float at;
    float appear, phase;
  };
  const Check checks[] = {{0.25f, 0.3f, 0.125f}, {0.5f, 0.6f, 0.25f}, {1.0f, 1.0f, 0.5f}, {2.5f, 1.0f, 0.25f}};
  float time = 0;
  for (const Check& c : checks) {
    // The times in the table count from the start, so each pass runs only the difference from the
    // check before.
    Run(orb.Get(), c.at - time, 0.25f);
    time = c.at;
    EXPECT_NEAR(orb->appear, c.appear, 1e-5) << c.at;
    EXPECT_NEAR(orb->phase, c.phase, 1e-5) << c.at;
    const float angle = 2 * kPi * orb->phase;
    // Phase 0 is straight above the owner and the orbit is 200 units at full appearance. At 0.25 s
    // the radius is 200 * 0.3 = 60 and the angle 45 degrees, which puts the orb at about (442.4,
    // 357.6).
    EXPECT_NEAR(orb->x, 400 + std::sin(angle) * 200 * c.appear, 1e-2) << c.at;
    EXPECT_NEAR(orb->y, 400 - std::cos(angle) * 200 * c.appear, 1e-2) << c.at;
  }
  EXPECT_EQ(orb->GetFollowedObj(), owner.Get());
}

// Death and release of the owner must both end the orb. Element 9, which has no burst of its own,
// falls back to the one of element 0, and without burstOnEnd the orb leaves with no effect at all.
TEST_F(OrbTest, AnOrbBurstsByItsElementWhenItsOwnerDiesOrGoes) {
  for (const char* name : {"effects\\missile_fire_bolt_exp.vyr", "effects\\missile_ice_bolt_exp.vyr",
                           "effects\\missile_knock_hit_fx.vyr"})
    effects.push_back(KnownEffect(name));
  struct Case {
    uint32_t element;
    bool burst;
    bool released;  // the owner is released rather than dying
    const char* effect;
    float dy;
  };
  const Case cases[] = {{2, true, false, "effects\\missile_ice_bolt_exp.vyr", 0},
                        {1, true, true, "effects\\missile_fire_bolt_exp.vyr", 0},
                        {0, true, false, "effects\\missile_knock_hit_fx.vyr", 1},
                        {9, true, false, "effects\\missile_knock_hit_fx.vyr", 1},
                        {2, false, false, nullptr, 0}};
  for (const Case& c : cases) {
    // The owner is not inserted into the scene, so the test's reference decides how long it lives,
    // and the Reset() below really ends it.
    Vyr::StrongRef<MortalObj> owner(new MortalObj(400, 400));
    Vyr::StrongRef<EmwMagicRobeOrb> orb = Orb(owner.Get(), c.element, 1);
    orb->burstOnEnd = c.burst;
    Run(orb.Get(), 0.5f, 0.25f);
    // The place is noted before the owner goes, because the ending update must not move the orb
    // any further along its orbit.
    const float x = orb->x, y = orb->y;
    if (c.released)
      owner.Reset();
    else
      owner->dead = true;
    Run(orb.Get(), 0.25f, 0.25f);
    EXPECT_FALSE(orb->IsInScene());
    EXPECT_EQ(orb->x, x) << "it bursts where it was";
    const std::vector<EmwPartFXObj*> bursts = ObjectsOf<EmwPartFXObj>();
    ASSERT_EQ(bursts.size(), c.effect ? 1u : 0u) << c.element;
    if (c.effect) {
      EXPECT_EQ(bursts[0]->GetEffectInstance()->GetEffect()->GetName(), c.effect);
      EXPECT_EQ(bursts[0]->x, x);
      // Only the knock burst is set off by one unit in y; the fire and ice bursts sit exactly on
      // the orb.
      EXPECT_EQ(bursts[0]->y, y + c.dy);
      // Without this the burst would still be on the board and be counted in the next case.
      scene->RemoveDungObj(bursts[0], 0.0f);
    }
  }
}

TEST_F(OrbTest, ALevelFourOrbTrailsForAQuarterSecondAndDrawsItsCoreAtOneAndAHalf) {
  scene->verticalScale = 2.0f;
  Vyr::StrongRef<MortalObj> owner(new MortalObj(400, 400));
  Vyr::StrongRef<EmwMagicRobeOrb> orb = Orb(owner.Get(), 0, 4);
  orb->variant = 0;
  // Long enough for the orb to be fully there and for the trail to be older than its lifetime, so
  // that its tail is being trimmed.
  Run(orb.Get(), 1.5f, 0.05f);
  EXPECT_FLOAT_EQ(orb->GetTrail().lifetime, 0.25f);
  ASSERT_GE(orb->GetTrail().points.size(), 2u);
  // Points run from the newest at the front to the oldest at the back. The oldest is held at the
  // lifetime itself, so the trail ends at a quarter second whatever the step.
  EXPECT_NEAR(orb->GetTrail().Age(orb->GetTrail().points.back()), 0.25f, 1e-4);
  // The newest trail point is the orb's place, 50 units up, in drawing terms.
  EXPECT_NEAR(orb->GetTrail().points.front().x, orb->x, 1e-3);
  // The 50 units come off before the vertical scale and are halved with it, 25 in drawing terms.
  // The core is lifted by 30 after scaling, so it sits 5 above the head of the trail.
  EXPECT_NEAR(orb->GetTrail().points.front().y, (orb->y - 50) / 2, 1e-3);
  EXPECT_FLOAT_EQ(orb->CoreScale(), 1.5f);

  const std::vector<DrawnSprite> drawn = DrawPass([&] { orb->Render(0, scene.Get()); });
  const std::vector<DrawnSprite> trail = OfSprite(drawn, EmwMagicRobeOrb::kTrailSprite);
  ASSERT_FALSE(trail.empty());
  for (const DrawnSprite& d : trail) {
    EXPECT_EQ(d.colour, uint32_t(90) << 24 | 0xFF9E2Cu);
    EXPECT_TRUE(d.additive);
  }
  const std::vector<DrawnSprite> cores = OfSprite(drawn, 386);
  ASSERT_EQ(cores.size(), 2u) << "the core twice";
  for (const DrawnSprite& d : cores) {
    // At full appearance the core's scale is level * 0.25 + 0.5, which for level 4 is 1.5.
    EXPECT_NEAR(d.scaleX, 1.5f, 1e-5);
    EXPECT_NEAR(d.x, orb->x, 1e-3);
    EXPECT_NEAR(d.y, orb->y / 2 - 30, 1e-3);
    // The alpha is cut to a whole number: 255 * 0.60784316 gives 155, or 0x9B, the same alpha as
    // in the core colours of the element table below.
    EXPECT_EQ(d.colour, uint32_t(int(255 * 0.60784316f)) << 24 | 0xFFFFFFu);
    EXPECT_TRUE(d.additive);
  }
  orb->variant = 1;
  EXPECT_EQ(OfSprite(DrawPass([&] { orb->Render(0, scene.Get()); }), 387).size(), 2u) << "bit 0 picks the core";
}

// Element 2 alone uses halo sprite 380, in opaque white; the others tint sprite 385 at an alpha of
// 55. Element 7 has no colours of its own and must match element 0 in every column.
TEST_F(OrbTest, OrbsColourTheirHaloCoreAndGlowByElement) {
  struct Case {
    uint32_t element;
    uint32_t halo, haloColour, core, glow;
  };
  const Case cases[] = {{1, 385, uint32_t(int(0.21568628f * 255)) << 24 | 0xFF1900, 0x9BFF1900u, 0xFFFF4020u},
                        {2, 380, 0xFFFFFFFFu, 0x9B0000FFu, 0xFF205CFFu},
                        {0, 385, uint32_t(int(0.21568628f * 255)) << 24 | 0xFFFFFF, 0x9BFFFFFFu, 0xFFFF9B19u},
                        {7, 385, uint32_t(int(0.21568628f * 255)) << 24 | 0xFFFFFF, 0x9BFFFFFFu, 0xFFFF9B19u}};
  for (const Case& c : cases) {
    Vyr::StrongRef<MortalObj> owner(new MortalObj(400, 400));
    Vyr::StrongRef<EmwMagicRobeOrb> orb = Orb(owner.Get(), c.element, 0);
    // An even variant selects core sprite 386, the one looked up below.
    orb->variant = 0;
    // At 1.2 a second the orb is fully there within this second, so the colours and the glow's
    // scale are no longer affected by its appearing.
    Run(orb.Get(), 1.0f, 0.25f);
    const std::vector<DrawnSprite> drawn = DrawPass([&] { orb->Render(0, scene.Get()); });
    const std::vector<DrawnSprite> halo = OfSprite(drawn, c.halo);
    ASSERT_EQ(halo.size(), 1u) << c.element;
    EXPECT_EQ(halo[0].colour, c.haloColour) << c.element;
    EXPECT_EQ(OfSprite(drawn, 386)[0].colour, c.core) << c.element;
    const std::vector<DrawnSprite> glow = DrawPass([&] { orb->RenderTop(0, scene.Get()); });
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].sprite, 249u);
    EXPECT_EQ(glow[0].colour, c.glow) << c.element;
    EXPECT_NEAR(glow[0].scaleX, 1.2f, 1e-5);
    scene->RemoveDungObj(orb.Get(), 0.0f);
  }
}

// OnLoaded() is what enters an orb in the registry; being inserted with an owner is not enough.
// The list keeps the order of entry.
TEST_F(OrbTest, TheRegistryListsAnOwnersOrbsUntilTheyAreGone) {
  Vyr::StrongRef<MortalObj> owner(new MortalObj(400, 400));
  Vyr::StrongRef<MortalObj> other(new MortalObj(100, 100));
  Vyr::StrongRef<EmwMagicRobeOrb> first = Orb(owner.Get(), 0, 0);
  Vyr::StrongRef<EmwMagicRobeOrb> second = Orb(owner.Get(), 1, 0);
  EXPECT_TRUE(EmwMagicRobeOrb::OrbsOf(owner.Get()).empty()) << "entered when loaded";
  first->OnLoaded(scene.Get());
  second->OnLoaded(scene.Get());
  EXPECT_EQ(EmwMagicRobeOrb::OrbsOf(owner.Get()), (std::vector<EmwMagicRobeOrb*>{first.Get(), second.Get()}));
  // Entered again under another owner, the orb leaves its first owner's list.
  second->SetOwner(other.Get());
  second->OnLoaded(scene.Get());
  EXPECT_EQ(EmwMagicRobeOrb::OrbsOf(owner.Get()), (std::vector<EmwMagicRobeOrb*>{first.Get()}));
  EXPECT_EQ(EmwMagicRobeOrb::OrbsOf(other.Get()), (std::vector<EmwMagicRobeOrb*>{second.Get()}));
  // Leaving the scene does not destroy the orbs, since the test still holds them. They end with
  // the two Reset() calls, and only then are the lists checked.
  scene->RemoveDungObj(first.Get(), 0.0f);
  scene->RemoveDungObj(second.Get(), 0.0f);
  scene->Update(0.0f);
  first.Reset();
  second.Reset();
  // The lists hold plain pointers, so an orb that stayed listed after its end would leave a
  // dangling entry for the next caller.
  EXPECT_TRUE(EmwMagicRobeOrb::OrbsOf(owner.Get()).empty());
  EXPECT_TRUE(EmwMagicRobeOrb::OrbsOf(other.Get()).empty());
}

// Each field gets a different value, so two fields read back in the wrong order would show.
TEST_F(OrbTest, AnOrbRecordKeepsLevelPhaseElementAndVariant) {
  Vyr::StrongRef<EmwMagicRobeOrb> orb = Made<EmwMagicRobeOrb>("EmwMagicRobeOrb");
  orb->orbLevel = 3;
  orb->phase = 0.75f;
  orb->element = 2;
  orb->variant = 5;
  RecordStream out(false);
  ASSERT_TRUE(orb->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwMagicRobeOrb> loaded = Made<EmwMagicRobeOrb>("EmwMagicRobeOrb");
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(loaded->orbLevel, 3);
  EXPECT_EQ(loaded->phase, 0.75f);
  EXPECT_EQ(loaded->element, 2u);
  EXPECT_EQ(loaded->variant, 5u);
  // Losing a single byte is enough to leave the record incomplete, and loading has to return
  // false.
  std::vector<uint8_t> cut(out.bytes.begin(), out.bytes.end() - 1);
  RecordStream shortIn(true, cut);
  EXPECT_FALSE(Made<EmwMagicRobeOrb>("EmwMagicRobeOrb")->Serialize(&shortIn, scene.Get()));
}

// A loaded level ends up between 0 and kMaxLevel: -7 becomes 0, and both kMaxLevel + 1 and
// INT32_MAX become kMaxLevel. The cases include the limit itself and the value just past it.
TEST_F(OrbTest, ALoadedLevelIsHeldToTheLevelsAnOrbMayHave) {
  struct Case {
    int32_t saved, loaded;
  };
  const Case cases[] = {{3, 3}, {-7, 0}, {EmwMagicRobeOrb::kMaxLevel, EmwMagicRobeOrb::kMaxLevel},
                        {EmwMagicRobeOrb::kMaxLevel + 1, EmwMagicRobeOrb::kMaxLevel},
                        {INT32_MAX, EmwMagicRobeOrb::kMaxLevel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Vyr::StrongRef<EmwMagicRobeOrb> orb = Made<EmwMagicRobeOrb>("EmwMagicRobeOrb");
    // Written straight to the field, so values outside the range reach the record code.
    orb->orbLevel = c.saved;
    RecordStream out(false);
    ASSERT_TRUE(orb->Serialize(&out, scene.Get()));
    Vyr::StrongRef<EmwMagicRobeOrb> loaded = Made<EmwMagicRobeOrb>("EmwMagicRobeOrb");
    RecordStream in(true, out.bytes);
    ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
    EXPECT_EQ(loaded->orbLevel, c.loaded);
    // CoreScale() also depends on how far the orb has appeared, so this is set to full to leave
    // the level as the only influence: level 3 gives 3 * 0.25 + 0.5 = 1.25.
    loaded->appear = 1.0f;
    EXPECT_FLOAT_EQ(loaded->CoreScale(), c.loaded * 0.25f + 0.5f);
  }
}

// ---- the mana shield ----

TEST_F(MagicObjectsTest, AShieldBouncesToSizeThenSpringsAndRidesOnItsOwner) {
  // The shield's size goes through two stages: a bounce curve toward 0.6 in the first half second,
  // and after that a spring that holds it there.
  Vyr::StrongRef<PaintedObj> owner = Paint(300, 300, 0, 0xFF000000u);
  Vyr::StrongRef<EmwManaShieldView> shield = Made<EmwManaShieldView>("EmwManaShieldView");
  EXPECT_EQ(shield->flags, 0x950u);
  // The owner is set before insertion, so the first update can already place the shield on it.
  shield->SetOwner(owner.Get());
  ASSERT_TRUE(scene->InsertDungObj(shield.Get(), false));
  struct Check {
    float at;
    float size;
  };
  // The expected sizes come from the easing function itself, so the test pins the curve's time and
  // the factor of 0.6, not the shape of the curve.
  const Check checks[] = {{0.25f, Vyr::EaseBounce(0.25f) * 0.6f}, {0.5f, Vyr::EaseBounce(0.5f) * 0.6f}};
  float time = 0;
  for (const Check& c : checks) {
    Run(shield.Get(), c.at - time, 0.25f);
    time = c.at;
    EXPECT_NEAR(shield->size, c.size, 1e-5) << c.at;
  }
  EXPECT_EQ(shield->x, 300.0f);
  // The shield keeps one unit below its owner in y. After the move by (50, -20) that makes 350 and
  // 280 + 1 = 281.
  EXPECT_EQ(shield->y, 301.0f);
  scene->MoveDungObj(owner.Get(), 50, -20);
  // Small steps over three seconds give the spring time to come to rest; the tolerance covers what
  // is left of its swing.
  Run(shield.Get(), 3.0f, 0.05f);
  EXPECT_NEAR(shield->size, 0.6f, 1e-3) << "settled by the spring";
  EXPECT_EQ(shield->x, 350.0f);
  EXPECT_EQ(shield->y, 281.0f);
  EXPECT_EQ(shield->GetFollowedObj(), owner.Get());
}

// Losing the owner stops the effects but does not remove the shield. It stays until the particles
// of both effects are gone, and the longer-lived hit effect decides when that is.
TEST_F(MagicObjectsTest, AShieldWithoutItsOwnerWaitsForItsEffectsToDie) {
  // Both effects are registered before the shield is made, which is why it has them; the appear
  // effect is not registered and its getter returns null.
  EmittingEffect(EmwManaShieldView::kOrbEffect, 0.5f);
  EmittingEffect(EmwManaShieldView::kHitEffect, 1.0f);
  Vyr::StrongRef<PaintedObj> owner(new PaintedObj(300, 300, 0, 0xFF000000u));
  Vyr::StrongRef<EmwManaShieldView> shield = Made<EmwManaShieldView>("EmwManaShieldView");
  ASSERT_NE(shield->GetOrbEffect(), nullptr);
  ASSERT_NE(shield->GetHitEffect(), nullptr);
  EXPECT_EQ(shield->GetAppearEffect(), nullptr) << "an effect that is not known is left out";
  EXPECT_TRUE(shield->GetHitEffect()->IsStopped()) << "the hit effect waits for a hit";
  shield->SetOwner(owner.Get());
  ASSERT_TRUE(scene->InsertDungObj(shield.Get(), false));
  // Starts the hit effect by hand, as it is created stopped and would have no particles to wait
  // for.
  shield->GetHitEffect()->Reset(false);
  Run(shield.Get(), 0.5f, 0.05f);
  // Guards the rest of the test: with no hit particles alive the shield could leave early and the
  // later checks would mean nothing.
  ASSERT_GT(shield->GetHitEffect()->particleCount, 0u);

  // The shield does not keep its owner alive, so dropping this reference ends the owner.
  owner.Reset();
  struct Check {
    float at;  // since the owner went
    bool orbParticles, hitParticles, inScene;
  };
  // Orb particles live 0.5 s and hit particles 1 s. At 0.3 s both are left, at 0.75 s only the hit
  // particles, and at 1.3 s none, so the shield has gone.
  const Check checks[] = {{0.3f, true, true, true}, {0.75f, false, true, true}, {1.3f, false, false, false}};
  float time = 0;
  for (const Check& c : checks) {
    Run(shield.Get(), c.at - time, 0.05f);
    time = c.at;
    EXPECT_TRUE(shield->GetOrbEffect()->IsStopped());
    EXPECT_EQ(shield->GetOrbEffect()->particleCount > 0, c.orbParticles) << c.at;
    EXPECT_EQ(shield->GetHitEffect()->particleCount > 0, c.hitParticles) << c.at;
    EXPECT_EQ(shield->IsInScene(), c.inScene) << c.at;
  }
}

TEST_F(MagicObjectsTest, AShieldDrawsItsHaloBubbleAndSwirlAboveItsOwner) {
  scene->verticalScale = 2.0f;
  Vyr::StrongRef<PaintedObj> owner = Paint(300, 300, 0, 0xFF000000u);
  Vyr::StrongRef<EmwManaShieldView> shield = Made<EmwManaShieldView>("EmwManaShieldView");
  shield->SetOwner(owner.Get());
  shield->drawOffset = {4, -6};
  ASSERT_TRUE(scene->InsertDungObj(shield.Get(), false));
  Run(shield.Get(), 2.0f, 0.05f);
  const std::vector<DrawnSprite> drawn = DrawPass([&] { shield->RenderFront(0, scene.Get()); });
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].sprite, 381u);
  EXPECT_TRUE(drawn[0].additive);
  EXPECT_EQ(drawn[1].sprite, 379u);
  EXPECT_EQ(drawn[2].sprite, 380u);
  EXPECT_FALSE(drawn[1].additive);
  for (const DrawnSprite& d : drawn) {
    EXPECT_NEAR(d.x, 304.0f, 1e-3);
    // The owner's y of 300 gives a shield at 301; halved that is 150.5, and less 130 and the draw
    // offset of 6 it comes to 14.5. The offset is applied after the vertical scale and so is not
    // halved.
    EXPECT_NEAR(d.y, 301.0f / 2 - 130.0f - 6.0f, 1e-3);
  }
  EXPECT_NEAR(drawn[1].scaleX, shield->size, 1e-5);
  EXPECT_EQ(drawn[1].colour, 0xFFFFFFFFu);
  // The angle and the time may differ by whole turns, so the difference is folded by a full circle
  // before it is compared with 0.
  EXPECT_NEAR(std::remainder(drawn[2].angle - shield->time, 2 * kPi), 0.0f, 1e-4) << "the swirl turns with time";
}

TEST_F(MagicObjectsTest, AShieldRecordKeepsItsTimesAndOwner) {
  Vyr::StrongRef<EmwManaShieldView> shield = Made<EmwManaShieldView>("EmwManaShieldView");
  shield->time = 3.5f;
  shield->appearTime = 0.25f;
  RecordStream out(false);
  ASSERT_TRUE(shield->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwManaShieldView> loaded = Made<EmwManaShieldView>("EmwManaShieldView");
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(loaded->time, 3.5f);
  EXPECT_EQ(loaded->appearTime, 0.25f);
  // Cut into the last value before the reference, and into the reference itself.
  for (std::ptrdiff_t lost : {5, 2}) {
    std::vector<uint8_t> cut(out.bytes.begin(), out.bytes.end() - lost);
    RecordStream shortIn(true, cut);
    EXPECT_FALSE(Made<EmwManaShieldView>("EmwManaShieldView")->Serialize(&shortIn, scene.Get())) << lost;
  }
}

// ---- the electric bolt ----

class ElectricBoltTest : public MagicObjectsTest {
 protected:
  // The sheet, the sounds and the hit effect are registered before a bolt is made. The sheet
  // pointer is kept so that a test can tell the bolt draws from this very texture.
  void SetUp() override {
    MagicObjectsTest::SetUp();
    boltSheet = Sheet(EmwElectricBolt::kTexture);
    for (const char* name : {EmwElectricBolt::kWallSound, "sound_emw\\missile_elec1.ogg", "sound_emw\\missile_elec2.ogg"})
      boltSounds.push_back(ManagedSound(name));
    effects.push_back(KnownEffect(EmwElectricBolt::kHitEffect));
  }
  // Only the sounds are released here; the base class lets go of the effects.
  void TearDown() override {
    boltSounds.clear();
    MagicObjectsTest::TearDown();
  }
  Vyr::StrongRef<EmwElectricBolt> Bolt(float px, float py, Vyr::Point2D<float> velocity) {
    Vyr::StrongRef<EmwElectricBolt> bolt = Made<EmwElectricBolt>("EmwElectricBolt");
    bolt->SetPos(px, py);
    bolt->velocity = velocity;
    // Puts the next random turn far beyond the length of a test, so a bolt flies straight unless
    // the test lowers the timer.
    bolt->turnTimer = 100.0f;
    EXPECT_TRUE(scene->InsertDungObj(bolt.Get(), false));
    return bolt;
  }

  Vyr::Texture* boltSheet = nullptr;
  std::vector<Vyr::StrongRef<Vyr::Sound>> boltSounds;
};

TEST_F(ElectricBoltTest, ADelayedBoltStaysHiddenAndStillThenGrowsAsItGoes) {
  Vyr::StrongRef<EmwElectricBolt> bolt = Bolt(300, 300, {100, 0});
  EXPECT_EQ(bolt->flags, 0xCD0Bu);
  EXPECT_EQ(bolt->radius, 40.0f);
  EXPECT_EQ(bolt->GetTexture(), boltSheet);
  // A negative age is a delay, here one second, in which the bolt neither moves nor draws.
  bolt->age = -1.0f;
  struct Check {
    float at;
    float x;
    float scale;  // 0: nothing drawn
  };
  // The update that ends the delay moves by the delay it used up, a quarter second here.
  const Check checks[] = {{0.5f, 300, 0}, {0.75f, 300, 0}, {1.0f, 325, 0}, {1.25f, 350, 0.65f},
                          {1.5f, 375, 1.0f}};
  float time = 0;
  for (const Check& c : checks) {
    Run(bolt.Get(), c.at - time, 0.25f);
    time = c.at;
    EXPECT_NEAR(bolt->x, c.x, 1e-3) << c.at;
    EXPECT_EQ(bolt->y, 300.0f);
    const std::vector<DrawnSprite> drawn = DrawPass([&] { bolt->Render(0, scene.Get()); });
    ASSERT_EQ(drawn.size(), c.scale > 0 ? 2u : 0u) << c.at;
    for (const DrawnSprite& d : drawn) {
      EXPECT_GE(d.sprite, 81u);
      EXPECT_LE(d.sprite, 86u);
      EXPECT_EQ(d.texture, boltSheet->GetDeviceTexture());
      EXPECT_NEAR(d.scaleX, c.scale, 1e-4);
    }
    if (drawn.size() == 2) {
      // The two sprites are half a cycle apart in a run of six, wrapping at the end: 81 goes with
      // 84, and 85 goes with 82 because (4 + 3) % 6 = 1.
      EXPECT_EQ((drawn[0].sprite - 81 + 3) % 6, drawn[1].sprite - 81);
    }
  }
}

// A fade of -1 means the bolt is not fading. With bounces left a wall turns it round and costs one
// bounce; with none left it keeps its velocity and starts to fade at 1. A bolt that is already
// fading ignores the wall, with no sound, no spark and no change to its counters.
TEST_F(ElectricBoltTest, WallsReflectWhileBouncesLastThenStartTheFade) {
  struct Case {
    int32_t bounces;
    float fade;
    Vyr::Point2D<float> after;
    float fadeAfter;
    bool crackles;
  };
  const Case cases[] = {{2, -1.0f, {-100, 50}, -1.0f, true},
                        {0, -1.0f, {100, 50}, 1.0f, true},
                        {3, 0.75f, {100, 50}, 0.75f, false}};
  for (const Case& c : cases) {
    // Clears the crackle of the case before, which would otherwise still be waiting and be taken
    // for this one.
    scene->FlushDungSounds(0.0f);
    Vyr::StrongRef<EmwElectricBolt> bolt = Bolt(300, 300, {100, 50});
    bolt->bounces = c.bounces;
    bolt->fade = c.fade;
    // The wall's normal points to the left, so only the x part of the velocity is reversed: (100,
    // 50) becomes (-100, 50).
    bolt->OnWallHit(scene.Get(), -1.0f, 0.0f, false);
    EXPECT_NEAR(bolt->velocity.x, c.after.x, 1e-3);
    EXPECT_NEAR(bolt->velocity.y, c.after.y, 1e-3);
    EXPECT_EQ(bolt->fade, c.fadeAfter);
    // A bounce is used up only when the bolt really reflects, so 2 becomes 1 while 0 and the
    // fading bolt's 3 stay as they are.
    EXPECT_EQ(bolt->bounces, c.bounces > 0 && c.fade < 0 ? c.bounces - 1 : c.bounces);
    EXPECT_EQ(Pending().count(EmwElectricBolt::kWallSound), c.crackles ? 1u : 0u);
    std::vector<EmwPartFXObj*> sparks = ObjectsOf<EmwPartFXObj>();
    ASSERT_EQ(sparks.size(), c.crackles ? 1u : 0u);
    if (!sparks.empty()) {
      // The spark follows the bolt rather than staying at the wall.
      EXPECT_EQ(sparks[0]->GetFollowedObj(), bolt.Get());
      EXPECT_TRUE(sparks[0]->followFront);
      scene->RemoveDungObj(sparks[0], 0.0f);
    }
    scene->RemoveDungObj(bolt.Get(), 0.0f);
  }
}

TEST_F(ElectricBoltTest, ABoltTurnsNowAndThenAndFadesOutAfterItsLife) {
  Vyr::StrongRef<EmwElectricBolt> bolt = Bolt(400, 400, {0, 0});
  Run(bolt.Get(), 0.05f, 0.05f);
  // A velocity of zero has no direction to keep, so the first update gives the bolt one at its
  // full speed of 500.
  EXPECT_NEAR(std::hypot(bolt->velocity.x, bolt->velocity.y), 500.0f, 1e-2) << "a still bolt sets off at its speed";

  bolt->velocity = {10, 0};
  // The angle of a turn is random, so the limits are tried several times in a row, each turn
  // starting from the heading of the one before.
  for (int turn = 0; turn < 8; ++turn) {
    const Vyr::Point2D<float> before = bolt->velocity;
    // The timer runs out in the update that follows, which forces exactly one turn; the bolt then
    // draws a new wait of one to two seconds.
    bolt->turnTimer = 0.01f;
    Run(bolt.Get(), 0.01f, 0.01f);
    // Subtracting two headings can give almost a full circle when the turn crosses the half-turn
    // mark. Folding it and taking the absolute value leaves the size of the turn, to either side.
    const float angle = std::fabs(std::remainder(std::atan2(bolt->velocity.y, bolt->velocity.x) -
                                                     std::atan2(before.y, before.x),
                                                 2 * kPi));
    EXPECT_GE(angle, kPi / 4 - 1e-4);
    EXPECT_LT(angle, kPi / 2 + 1e-4);
    // A turn keeps the current speed, 10 here, and does not bring it back to 500.
    EXPECT_NEAR(std::hypot(bolt->velocity.x, bolt->velocity.y), 10.0f, 1e-3);
    EXPECT_GE(bolt->turnTimer, 1.0f);
    EXPECT_LT(bolt->turnTimer, 2.0f);
  }

  bolt->age = 3.5f;
  bolt->lifeTime = 4.0f;
  bolt->turnTimer = 100.0f;
  // The age goes from 3.5 to 3.75 and then to 4.0, so the second update reaches the lifetime. It
  // starts the fade but does not take anything from it yet.
  Run(bolt.Get(), 0.5f, 0.25f);
  EXPECT_EQ(bolt->fade, 1.0f) << "fading from the update that passes its life";
  Run(bolt.Get(), 0.25f, 0.25f);
  // The fade falls by 2 a second, so each quarter second costs 0.5.
  EXPECT_EQ(bolt->fade, 0.5f);
  EXPECT_EQ(bolt->DrawScale(), 0.75f);
  Run(bolt.Get(), 0.25f, 0.25f);
  // The drawn size is the fade plus 0.25: 0.75 at a fade of 0.5, and still 0.25 when the fade is
  // down to 0. The bolt is in the scene at that point and leaves with the next update.
  EXPECT_EQ(bolt->DrawScale(), 0.25f);
  EXPECT_TRUE(bolt->IsInScene());
  Run(bolt.Get(), 0.25f, 0.25f);
  EXPECT_FALSE(bolt->IsInScene());
}

// The values differ from one another, so swapped fields would be noticed. The floats are compared
// as one list, and the bounce count separately because it is an integer.
TEST_F(ElectricBoltTest, ABoltRecordKeepsItsFlight) {
  Vyr::StrongRef<EmwElectricBolt> bolt = Made<EmwElectricBolt>("EmwElectricBolt");
  bolt->velocity = {3, -4};
  bolt->age = 1.5f;
  bolt->fade = 0.25f;
  bolt->spin = 0.5f;
  bolt->turnTimer = 1.25f;
  bolt->speed = 200.0f;
  bolt->fadeSpeed = 2.0f;
  bolt->bounces = 7;
  bolt->lifeTime = 6.0f;
  RecordStream out(false);
  ASSERT_TRUE(bolt->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwElectricBolt> loaded = Made<EmwElectricBolt>("EmwElectricBolt");
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  // Reading must stop exactly at the end of the record, with nothing left over.
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(std::vector<float>({loaded->velocity.x, loaded->velocity.y, loaded->age, loaded->fade, loaded->spin,
                                loaded->turnTimer, loaded->speed, loaded->fadeSpeed, loaded->lifeTime}),
            std::vector<float>({3, -4, 1.5f, 0.25f, 0.5f, 1.25f, 200.0f, 2.0f, 6.0f}));
  EXPECT_EQ(loaded->bounces, 7);
  // Cut into the last value before the reference, and into the reference itself.
  for (std::ptrdiff_t lost : {5, 2}) {
    std::vector<uint8_t> cut(out.bytes.begin(), out.bytes.end() - lost);
    RecordStream shortIn(true, cut);
    EXPECT_FALSE(Made<EmwElectricBolt>("EmwElectricBolt")->Serialize(&shortIn, scene.Get())) << lost;
  }
}

}  // namespace
}  // namespace DungeonTest
