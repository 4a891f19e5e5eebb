/*
 * Checks board objects one kind at a time, each test placing them on a small floor and driving
 * them through the scene or by direct updates. Time-driven objects are stepped with steps such as
 * 0.25 s, so that the expected colours, particle counts and leaving times can be worked out by
 * hand. Objects that hold a shared sound, texture or effect are checked through its reference
 * count, which has to fall back to the test's own single reference. Saved objects are written to a
 * byte stream, measured, and read into a fresh object, which shows both what the record keeps and
 * what it leaves out.
 */
#include <cmath>

#include "dungeon/objects/reserved_space_obj.h"
#include "dungeon/objects/sound_obj.h"
#include "dungeon/objects/static_obj.h"
#include "dungeon/objects/static_sprite_obj.h"
#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/light_fade_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/shrapnel_obj.h"
#include "engine/fx/rect_emitter.h"
#include "engine/render/texture.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

class ObjectsTest : public DungeonFixture {
 protected:
  void SetUp() override {
    DungeonFixture::SetUp();
    FloorGrid(3, 3);
  }
};

// The light record itself changes hands: the fade object ends up holding the very pointer the
// torch had, and the torch is left with null. The strong reference keeps the torch readable after
// it has left the scene.
TEST_F(ObjectsTest, ARemovedObjectsLightFadesOutWhereItWas) {
  Vyr::StrongRef<ProbeObj> torch = Place(100, 120);
  torch->SetLightParams(10.0f, Vyr::Color(0xFF804020u), 0, false, false);
  EmwLightParams* record = torch->light;
  scene->RemoveDungObj(torch.Get(), 0.5f);
  EXPECT_EQ(torch->light, nullptr);
  std::vector<EmwLightFadeObj*> fades = ObjectsOf<EmwLightFadeObj>();
  ASSERT_EQ(fades.size(), 1u);
  EmwLightFadeObj* fade = fades[0];
  EXPECT_EQ(fade->light, record);
  EXPECT_EQ(std::vector<float>({fade->x, fade->y}), std::vector<float>({100, 120}));
  EXPECT_EQ(fade->flags, Flags::FLAG_NO_FLOOR_TEST | Flags::FLAG_PROP);

  scene->Update(0.25f);
  EXPECT_EQ(record->color.argb, 0xFF402010u);  // half way: colour halved, alpha kept
  // Two steps of 0.25 s add up to exactly 0.5 s, so the fade ends in this update and not one
  // later. The record is not read again, since the object that held it has left.
  scene->Update(0.25f);
  EXPECT_TRUE(ObjectsOf<EmwLightFadeObj>().empty());

  // At a fade time of 0.001 the light goes with its object.
  Vyr::StrongRef<ProbeObj> candle = Place(100, 120);
  candle->SetLightParams(10.0f, Vyr::Color(0xFFFFFFFFu), 0, false, false);
  scene->RemoveDungObj(candle.Get(), 0.001f);
  // The light still hangs on the candle, so no handover took place and no fade object was made.
  EXPECT_NE(candle->light, nullptr);
  EXPECT_TRUE(ObjectsOf<EmwLightFadeObj>().empty());
}

// A fade built from an unlit object logs the problem but is still a valid object that the scene
// accepts. It takes itself out in its first update, although its fade time of 1 s has hardly
// begun.
TEST_F(ObjectsTest, AFadeOfAnObjectWithoutLightEndsAtOnce) {
  Vyr::StrongRef<ProbeObj> dark(new ProbeObj(200, 200));
  auto* fade = new EmwLightFadeObj(1.0f, dark.Get());
  EXPECT_TRUE(log->Contains("EmwLightFadeObj -> bad params"));
  ASSERT_TRUE(scene->InsertDungObj(fade, false));
  scene->Update(0.01f);
  // The scene is searched instead of reading the raw pointer, because the test holds no reference
  // that would keep the fade alive after it leaves.
  EXPECT_TRUE(ObjectsOf<EmwLightFadeObj>().empty());
}

// This constructor makes its own light and takes a fade-in time and a fade-out time. A fade-out of
// 0 means the light stays for good, and a fade-in of 0 means it starts at full colour.
TEST_F(ObjectsTest, ALightOfItsOwnFadesInAndStaysWithoutAFadeOut) {
  auto* lamp = new EmwLightFadeObj(50.0f, 0.5f, Vyr::Color(0xC0FF8040u), 0.0f, 300, 300);
  ASSERT_NE(lamp->light, nullptr);
  // A light that fades in starts black with full alpha, not with the alpha of its target colour.
  EXPECT_EQ(lamp->light->color.argb, 0xFF000000u);
  EXPECT_EQ(lamp->light->size, 50.0f);
  EXPECT_EQ(lamp->light->lightSprite, EmwLightParams::kSecondSprite);
  ASSERT_TRUE(scene->InsertDungObj(lamp, false));
  scene->Update(0.25f);
  // Half way through 0.5 s each colour channel is halved and cut down to a whole number: 0xFF
  // gives 127.5 and so 0x7F, 0x80 gives 0x40, 0x40 gives 0x20. The alpha is already the target's
  // 0xC0.
  EXPECT_EQ(lamp->light->color.argb, 0xC07F4020u);
  // Ten more seconds, twenty times the fade-in, show that the colour stops at its target and the
  // lamp does not leave.
  for (int i = 0; i < 40; ++i) scene->Update(0.25f);
  EXPECT_TRUE(lamp->IsInScene());
  EXPECT_EQ(lamp->light->color.argb, 0xC0FF8040u);

  auto* flash = new EmwLightFadeObj(50.0f, 0.0f, Vyr::Color(0xFFFFFFFFu), 1.0f, 300, 300);
  EXPECT_EQ(flash->light->color.argb, 0xFFFFFFFFu);
  ASSERT_TRUE(scene->InsertDungObj(flash, false));
  scene->Update(0.5f);
  // Half of the 1 s fade-out has passed: 255 * 0.5 is 127.5, cut down to 0x7F, with the alpha kept
  // at 0xFF.
  EXPECT_EQ(flash->light->color.argb, 0xFF7F7F7Fu);
}

// A reservation ends at whichever comes first, the loss of its owner or the end of its life. A
// life of -1 sets no time limit, so such a reservation depends on its owner alone.
TEST_F(ObjectsTest, ReservationsLastWhileTheirOwnerLivesAndTheirTimeLasts) {
  struct Case {
    const char* name;
    float life;
    bool owned;
    float ownerGoesAfter;  // negative: the owner stays
    float goneAfter;       // negative: never
  };
  const Case cases[] = {
      {"no owner", -1.0f, false, -1, 0.1f},            // gone in the first update
      {"owner stays", -1.0f, true, -1, -1},
      {"owner goes", -1.0f, true, 1.0f, 1.1f},         // gone in the update after its owner
      {"time runs out first", 2.0f, true, -1, 2.05f},  // after 2 s, give or take a frame
      {"owner goes first", 2.0f, true, 0.5f, 0.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyr::StrongRef<ProbeObj> owner(new ProbeObj);
    Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj);
    reserved->Init(30.0f, 0, "monster_move", c.life, 200, 200);
    // The reservation's link must not keep the owner alive, or the rows in which the owner goes
    // could never end early.
    if (c.owned) reserved->owner = owner.Get();
    ASSERT_TRUE(scene->InsertDungObj(reserved.Get(), false));
    float time = 0, gone = -1;
    // Thirty frames of 0.1 s cover 3 s, well past the latest expected end at about 2 s, so a
    // reservation still present after them counts as staying.
    for (int frame = 1; frame <= 30 && gone < 0; ++frame) {
      // The owner is dropped before the update, judged by the time reached in the previous frame.
      // With 1.0 s it goes after frame 10, and frame 11 finds it missing, which gives 1.1 s. The
      // 1e-4 absorbs rounding in frame * 0.1f, which could otherwise delay the drop by a frame.
      if (c.ownerGoesAfter >= 0 && time >= c.ownerGoesAfter - 1e-4f) owner.Reset();
      scene->Update(0.1f);
      time = frame * 0.1f;
      if (!reserved->IsInScene()) gone = time;
    }
    // The margin of 0.06 is just over half a frame. An expected 2.05 s therefore accepts 2.0 or
    // 2.1, while a value such as 0.6 accepts a single frame.
    if (c.goneAfter < 0)
      EXPECT_LT(gone, 0.0f);
    else
      EXPECT_NEAR(gone, c.goneAfter, 0.06f);
    // The row whose owner stays leaves its reservation in the scene, so it is removed before the
    // next case.
    scene->RemoveDungObj(reserved.Get(), 0);
  }
}

TEST_F(ObjectsTest, AReservationHasAFootprintOnlyWhenItsCreatorGaveOneAndSavesItsLabel) {
  Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj);
  reserved->Init(30.0f, 1, "calculations", 1.5f, 200, 300);
  EmwDeltoidShape shape;
  EXPECT_FALSE(reserved->GetDeltoid(shape));
  // The footprint's own position is zero, and the shape comes out at the object's position (200,
  // 300). The width of 80 and the offset of 5 pass through unchanged.
  reserved->footprint = {0, 0, 80, 20, 30, 5, 1};
  ASSERT_TRUE(reserved->GetDeltoid(shape));
  EXPECT_EQ(std::vector<float>({shape.x, shape.y, shape.width, shape.offset}), std::vector<float>({200, 300, 80, 5}));

  RecordStream out(false);
  ASSERT_TRUE(reserved->Serialize(&out, scene.Get()));
  // The common object record takes 18 bytes, and the label a length of 4 bytes plus its 12
  // characters. With the flag and the life the total is 39 bytes, which leaves no room for a
  // footprint.
  EXPECT_EQ(out.bytes.size(), 18u + 1u + 4u + 4u + 12u);
  Vyr::StrongRef<EmwReservedSpaceObj> loaded(new EmwReservedSpaceObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(loaded->name, "calculations");
  EXPECT_EQ(loaded->flag, 1);
  EXPECT_EQ(loaded->life, 1.5f);
  EXPECT_EQ(loaded->flags, 0x4803u);
  EXPECT_FALSE(loaded->GetDeltoid(shape));  // the footprint and the owner are not saved
}

TEST_F(ObjectsTest, SharedSoundObjectsAreGroupedBySound) {
  Vyr::StrongRef<Vyr::Sound> fire(new Vyr::Sound("fire")), water(new Vyr::Sound("water"));
  Vyr::StrongRef<EmwSoundObj> a(new EmwSoundObj), b(new EmwSoundObj);
  EXPECT_EQ(a->flags, 0x3940u);
  EXPECT_EQ(a->instance, EmwSoundObj::kNotSetUp);
  a->SetSound(fire.Get(), true);
  b->SetSound(fire.Get(), true);
  // One reference is the test's and one belongs to each of the two objects. The group adds none,
  // so being listed there does not keep a sound alive.
  EXPECT_EQ(fire->GetRefCount(), 3);
  EXPECT_EQ(EmwSoundObj::SharedGroup(fire.Get()), (std::vector<EmwSoundObj*>{a.Get(), b.Get()}));

  // SetSound with sharing on has already registered the object. A second registration is refused
  // with a log line, and the group must not list the object twice.
  a->RegisterShared();
  EXPECT_TRUE(log->Contains("Cannot register shared SoundObj: already registered"));
  EXPECT_EQ(EmwSoundObj::SharedGroup(fire.Get()).size(), 2u);

  // Changing the sound has to move the object between groups and release the old sound, or the old
  // group would go on listing an object that plays something else.
  a->SetSound(water.Get(), true);
  EXPECT_EQ(EmwSoundObj::SharedGroup(fire.Get()), std::vector<EmwSoundObj*>{b.Get()});
  EXPECT_EQ(EmwSoundObj::SharedGroup(water.Get()), std::vector<EmwSoundObj*>{a.Get()});
  EXPECT_EQ(fire->GetRefCount(), 2);

  b.Reset();  // leaves its group, which is then gone
  EXPECT_TRUE(EmwSoundObj::SharedGroup(fire.Get()).empty());
  EXPECT_EQ(fire->GetRefCount(), 1);

  // An object that does not share was never listed, so unregistering it only logs.
  Vyr::StrongRef<EmwSoundObj> lone(new EmwSoundObj);
  lone->SetSound(fire.Get(), false);
  lone->UnregisterShared();
  EXPECT_TRUE(log->Contains("Cannot unregister shared SoundObj: not found"));
  Vyr::StrongRef<Vyr::RefObj> made(Vyr::Class::FindClass("EmwSoundObj")->CreateRefInstance());
  EXPECT_NE(Vyr::Cast<EmwSoundObj>(made.Get()), nullptr);
}

TEST_F(ObjectsTest, EffectObjectsTakeAnEffectOnlyWhenItExists) {
  Vyr::StrongRef<EmwPartFXObj> fx(new EmwPartFXObj);
  EXPECT_EQ(fx->flags, Flags::FLAG_NO_FLOOR_TEST | Flags::FLAG_PROP);
  EXPECT_EQ(fx->radius, 20.0f);
  EXPECT_EQ(fx->splitRange, -1.0f);
  // The flag is set by hand so that the failed SetEffect can be seen to clear it. An object
  // without an effect must not stay in that pass.
  fx->flags |= Flags::FLAG_MAIN_PASS;
  fx->SetEffect("effects\\missing.vyr", 0.5f, 3, 4);
  EXPECT_EQ(fx->GetEffectInstance(), nullptr);
  EXPECT_FALSE(fx->HasFlags(Flags::FLAG_MAIN_PASS));

  Vyr::StrongRef<Vyr::ParticleEffect> spark = KnownEffect("effects\\spark.vyr");
  fx->SetEffect("effects\\spark.vyr", 0.5f, 3, 4);
  ASSERT_NE(fx->GetEffectInstance(), nullptr);
  EXPECT_EQ(spark->GetRefCount(), 2);
  EXPECT_TRUE(fx->HasFlags(Flags::FLAG_MAIN_PASS));
  EXPECT_TRUE(fx->autoRelease);
  EXPECT_EQ(fx->startDelay, 0.5f);
  EXPECT_EQ(fx->emitterOffset, Vyr::Point2D<float>(3, 4));

  Vyr::StrongRef<ProbeObj> target(new ProbeObj(50, 60));
  // A split range other than the default shows that Follow puts it back to -1.
  fx->splitRange = 80;
  fx->Follow(target.Get(), false, true);
  EXPECT_EQ(fx->GetFollowedObj(), target.Get());
  // The effect is placed one unit less in y than its target at (50, 60).
  EXPECT_EQ(fx->effectPos, Vyr::Point2D<float>(50, 59));
  EXPECT_EQ(fx->splitRange, -1.0f);
  // With a null target only the last argument decides here: false leaves the object following,
  // true ends it.
  fx->Follow(nullptr, true, false);
  EXPECT_TRUE(fx->following);
  fx->Follow(nullptr, true, true);
  EXPECT_FALSE(fx->following);

  fx.Reset();
  EXPECT_EQ(spark->GetRefCount(), 1);
}

TEST_F(ObjectsTest, AnEffectObjectPlaysItsEffectAfterItsDelay) {
  Vyr::StrongRef<Vyr::ParticleEffect> sparks = KnownEffect("effects\\sparks.vyr");
  auto* emitter = new Vyr::RectEmitter("sparks");
  // An emitter without size or speed puts its particles exactly on the emitter offset and leaves
  // them there, and a life of 10 s outlasts the test. The position and the count can then be
  // compared exactly.
  emitter->SetRectSize({0, 0});
  emitter->speed = {0, 0};
  emitter->emitRate = 40;
  emitter->partLife = {10, 10};
  sparks->InsertObject(emitter);
  Vyr::StrongRef<EmwPartFXObj> fx(new EmwPartFXObj);
  fx->SetEffect("effects\\sparks.vyr", 0.25f, 3, 4);
  fx->x = 100;
  fx->y = 200;
  Vyr::EffectInstanceBase* instance = fx->GetEffectInstance();
  ASSERT_NE(instance, nullptr);
  fx->UpdateObj(0.25f, nullptr);  // the delay runs out
  EXPECT_EQ(instance->clock, 0.0f);
  fx->UpdateObj(0.25f, nullptr);
  EXPECT_EQ(instance->clock, 0.25f);
  fx->UpdateObj(0.25f, nullptr);  // the step accepted before is simulated, at the emitter offset
  // 40 particles a second over one step of 0.25 s make 10. They sit at (100 + 3, 200 + 4).
  EXPECT_EQ(instance->particleCount, 10u);
  auto* list = static_cast<Vyr::ParticleList*>(instance->GetState(0));
  ASSERT_NE(list->first, nullptr);
  EXPECT_EQ(list->first->x, 103.0f);
  EXPECT_EQ(list->first->y, 204.0f);

  // Destroyed: the particles go at once and the stopped effect has nothing left to show.
  fx->Destroy();
  EXPECT_EQ(instance->particleCount, 0u);
  EXPECT_TRUE(instance->IsStopped());
  EXPECT_EQ(Vyr::ParticleEmitter::CountParticles(list), 0);
}

TEST_F(ObjectsTest, StaticQuadsMoveWithTheirObject) {
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("textures\\walls.tex"));
  std::vector<DX8::Vertex> quad(4, DX8::Vertex{10, 20, 0, 0xFFFFFFFFu, 0, 0});
  quad.push_back(DX8::Vertex{});  // a vertex short of a quad is dropped
  Vyr::StrongRef<EmwStaticObj> wall(new EmwStaticObj);
  wall->Setup(100, 200, texture.Get(), quad);
  EXPECT_EQ(wall->GetQuadCount(), 1u);
  EXPECT_EQ(wall->flags, 0x808u);
  EXPECT_EQ(wall->radius, 10.0f);
  EXPECT_EQ(texture->GetRefCount(), 2);
  scene->verticalScale = 2.0f;
  // The object moves by the full (10, 20), but its vertices move in y by 20 divided by the
  // vertical scale of 2. A vertex at (10, 20) thus ends at (20, 30).
  wall->MoveBy(10, 20, scene.Get());
  EXPECT_EQ(wall->GetPos(), Vyr::Point2D<float>(110, 220));
  for (const DX8::Vertex& v : wall->GetVertices()) EXPECT_EQ(std::vector<float>({v.x, v.y}), std::vector<float>({20, 30}));
  wall.Reset();
  EXPECT_EQ(texture->GetRefCount(), 1);
}

TEST_F(ObjectsTest, StaticSpritesSaveTheirTextureByName) {
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("textures\\props.tex"));
  Vyr::StrongRef<EmwStaticSpriteObj> sprite(new EmwStaticSpriteObj);
  sprite->Setup(30, 40, texture.Get(), 7, 1.25f);
  EXPECT_EQ(sprite->flags, 0x808u);
  RecordStream out(false);
  ASSERT_TRUE(sprite->Serialize(&out, scene.Get()));
  // The second 18 is the length of the texture's name, after its 4-byte length. The sprite number
  // and the scale take 4 bytes each.
  EXPECT_EQ(out.bytes.size(), 18u + 4u + 18u + 4u + 4u);

  // The texture file is not in any package: the sprite reads back without one.
  Vyr::StrongRef<EmwStaticSpriteObj> loaded(new EmwStaticSpriteObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  // A texture that cannot be found does not fail the read, and the fields around it still arrive.
  EXPECT_EQ(loaded->GetTexture(), nullptr);
  EXPECT_EQ(loaded->sprite, 7u);
  EXPECT_EQ(loaded->scale, 1.25f);
  EXPECT_EQ(loaded->GetPos(), Vyr::Point2D<float>(30, 40));
}

TEST_F(ObjectsTest, DecalsAndDropCollidersKeepTheirSetUp) {
  Vyr::StrongRef<EmwDecalObj> decal(new EmwDecalObj);
  EXPECT_EQ(decal->flags, 0x10900u);
  EXPECT_EQ(decal->radius, 10.0f);
  decal->Init(5, 6, 259, 1.1f, 0.1f, 10.0f, 2, true, 1.0f);
  EXPECT_EQ(std::vector<float>({decal->x, decal->y, decal->scale, decal->rotation, decal->lifetime, decal->age}),
            std::vector<float>({5, 6, 1.1f, 0.1f, 10.0f, -1.0f}));
  EXPECT_EQ(decal->sprite, 259u);
  EXPECT_EQ(decal->style, 2);
  EXPECT_TRUE(decal->quickFade);
  EXPECT_FALSE(decal->paused);

  Vyr::StrongRef<EmwDropColliderObj> collider(new EmwDropColliderObj);
  EXPECT_EQ(collider->flags, 0x4900u);
  collider->SetPos(300, 400);
  collider->width = 40;
  collider->height = 30;
  float l, t, r, b;
  // The rectangle is centred on the object: 300 plus and minus 20, 400 plus and minus 15.
  collider->GetRect(l, t, r, b);
  EXPECT_EQ(std::vector<float>({l, t, r, b}), std::vector<float>({280, 385, 320, 415}));
  RecordStream out(false);
  ASSERT_TRUE(collider->Serialize(&out, scene.Get()));
  // 18 bytes of common record and two floats.
  EXPECT_EQ(out.bytes.size(), 26u);
  Vyr::StrongRef<EmwDropColliderObj> loaded(new EmwDropColliderObj);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(std::vector<float>({loaded->width, loaded->height}), std::vector<float>({40, 30}));
}

TEST_F(ObjectsTest, ShrapnelThrownOntoItsOwnStartHasNoFlight) {
  Vyr::StrongRef<Vyr::ParticleEffect> smoke = KnownEffect("effects\\smoke.vyr");
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("textures\\dungeon.tex"));
  Vyr::StrongRef<EmwShrapnelObj> piece(new EmwShrapnelObj);
  EXPECT_EQ(piece->flags, 0xC010u);
  piece->Init(1.0f, 12, texture.Get(), DECAL_ICE, "effects\\smoke.vyr", 0.0f, 40.0f, false, 300, 300, 300, 300);
  // A velocity worked out as zero distance over zero time would be NaN, which equals nothing, so
  // these exact comparisons would catch it.
  EXPECT_EQ(piece->distance, 0.0f);
  EXPECT_EQ(piece->flightTime, 0.0f);
  EXPECT_EQ(std::vector<float>({piece->velocityX, piece->velocityY}), std::vector<float>({0, 0}));
  EXPECT_TRUE(piece->HasFlags(Flags::FLAG_TOP_PASS));
  EXPECT_EQ(texture->GetRefCount(), 2);
  EmwPartFXObj* trail = piece->GetTrail();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->emitterOffset, Vyr::Point2D<float>(0, 0));  // already at the landing height
  EXPECT_FALSE(trail->HasFlags(Flags::FLAG_EFFECT_STEP));

  // A trail effect that does not exist leaves the piece without a trail.
  Vyr::StrongRef<EmwShrapnelObj> bare(new EmwShrapnelObj);
  bare->Init(1.0f, 12, texture.Get(), DECAL_ICE, "effects\\none.vyr", 0.0f, 40.0f, true, 300, 300, 700, 600);
  EXPECT_EQ(bare->GetTrail(), nullptr);
  // The throw covers (400, 300), a length of 500, in 1 s, so the velocity has the same numbers as
  // the way itself.
  EXPECT_FLOAT_EQ(bare->distance, 500.0f);
  EXPECT_FLOAT_EQ(bare->flightTime, 1.0f);
  EXPECT_FLOAT_EQ(bare->velocityX, 400.0f);
  EXPECT_FLOAT_EQ(bare->velocityY, 300.0f);
}

}  // namespace
}  // namespace DungeonTest
