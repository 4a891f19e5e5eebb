// Prop elements build their board objects: directions, lights, sprites, sounds and drop catchers;
// one seed gives the same build twice.
#include <gtest/gtest.h>

#include "dungeon/objects/hier_prop_obj.h"
#include "dungeon/objects/sound_obj.h"
#include "dungeon/objects/static_obj.h"
#include "dungeon/objects/static_sprite_obj.h"
#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/tileset/drop_collider_element.h"
#include "dungeon/tileset/element_randomizer.h"
#include "dungeon/tileset/geom_element.h"
#include "dungeon/tileset/hier_prop_element.h"
#include "dungeon/tileset/part_fx_element.h"
#include "dungeon/tileset/ref_point_element.h"
#include "dungeon/tileset/sound_element.h"
#include "dungeon/tileset/sprite_element.h"
#include "dungeon/tileset/sprite_prop_element.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "tests/dungeon/tileset/tileset_fixture.h"
#include "tests/engine/anim/hierarchy_fixture.h"

namespace {

using TilesetTest::Add;
using TilesetTest::Composite;
using TilesetTest::Sprite;
using TilesetTest::TilesetFixture;

// Tests set up an element, run its Build against a fresh builder and inspect the object left in
// createdObjects. No scene is involved.
class PropsTest : public TilesetFixture {
 protected:
  // Fetches the single object a build should have made, cast to the expected class. Callers check
  // the result for null before using its fields.
  template <class T>
  T* Only(EmwDungeonBuilder& b) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and can't
    // stand in a function that returns one. Execution therefore goes on after a wrong count, and
    // the next line must handle an empty list itself.
    EXPECT_EQ(b.createdObjects.size(), 1u);
    return b.createdObjects.empty() ? nullptr : Vyr::Cast<T>(b.createdObjects[0].object);
  }
};

TEST_F(PropsTest, HierarchyPropsPickTheirDirectionFromTheHierarchy) {
  // Held by the test: the manager holds none, and the last instance would take it along.
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy(AnimTest::MakeStandInFigure("props\\door.vyr", 2));
  // Build finds the hierarchy through the manager, so it has to be registered before the first
  // build.
  Vyr::HierarchyManager::Get()->InsertObject(hierarchy.Get());
  Vyr::StrongRef<EmwHierPropElement> element(new EmwHierPropElement);
  element->SetHierarchy(hierarchy.Get());
  element->position = {10, 5};
  element->radius = 12;
  element->objectFlags = 0x2;
  element->lightSize = 40;
  struct Case {
    int8_t direction;
    uint8_t chosen;
  } cases[] = {{3, 1}, {11, 0}, {10, 1}, {2, 0}};
  // The figure has 2 directions. The rows fit taking the direction mod 9 and then mod 2: 11 gives
  // 2, then 0; 10 gives 1, then 1; 3 gives 1 and 2 gives 0. Without the first step 11 would give
  // 1.
  for (const Case& c : cases) {
    element->direction = c.direction;
    // A new builder for each case, since Only expects exactly one object.
    Build b(tileset.Get());
    b.builder.tileX = 100;
    b.builder.tileY = 50;
    element->Build(b.builder);
    auto* prop = Only<EmwHierPropObj>(b.builder);
    ASSERT_NE(prop, nullptr);
    ASSERT_NE(prop->GetInstance(), nullptr);
    EXPECT_EQ(prop->GetInstance()->GetCurrentDir(), c.chosen) << int(c.direction);
    // Tile origin plus element position, 100 + 10; x is not stretched the way y is.
    EXPECT_FLOAT_EQ(prop->x, 110.0f);
    EXPECT_FLOAT_EQ(prop->y, 110.0f);  // (50 + 5) x the stride ratio 2
    // The element's own flags are kept and the build adds 0x1018 to them.
    EXPECT_EQ(prop->flags, 0x2u | 0x1018u);
    EXPECT_FLOAT_EQ(prop->radius, 12.0f);
    ASSERT_NE(prop->light, nullptr);
    EXPECT_FLOAT_EQ(prop->light->fade, 0.0f);
    EXPECT_EQ(prop->light->lightSprite, EmwLightParams::kSecondSprite);
    EXPECT_EQ(b.builder.createdObjects[0].companion, element.Get());
  }
  // Changes the hierarchy the element already refers to, so the next instance has 8 directions to
  // choose from and the remainder 2 is used as it stands.
  hierarchy->direction_count = 8;
  element->direction = 11;
  Build b(tileset.Get());
  element->Build(b.builder);
  EXPECT_EQ(Only<EmwHierPropObj>(b.builder)->GetInstance()->GetCurrentDir(), 2);  // 11 mod 9
}

TEST_F(PropsTest, AHierarchyPropWithoutItsFileStillMakesAnObject) {
  // Never inserted into the manager, and no file stands behind its name, so the build has a name
  // to look for but can't get an instance.
  Vyr::StrongRef<Vyr::HierHierarchy> unmanaged(new Vyr::HierHierarchy("props\\gone.vyr"));
  Vyr::StrongRef<EmwHierPropElement> element(new EmwHierPropElement);
  element->SetHierarchy(unmanaged.Get());
  Build b(tileset.Get());
  element->Build(b.builder);
  auto* prop = Only<EmwHierPropObj>(b.builder);
  ASSERT_NE(prop, nullptr);
  // The object is still created so that the prop keeps its place in the scene; code using it has
  // to expect a null instance.
  EXPECT_EQ(prop->GetInstance(), nullptr);
  EXPECT_EQ(log->Count("EmwHierPropElement::Build -> Could not load hierarchy: props\\gone.vyr"), 1u);
  // Without any hierarchy nothing is built.
  element->SetHierarchy(nullptr);
  // A second builder, because the first one still holds the object made above.
  Build none(tileset.Get());
  element->Build(none.builder);
  EXPECT_TRUE(none.builder.createdObjects.empty());
}

TEST_F(PropsTest, ParticlePropsNeedTheirEffect) {
  Vyr::StrongRef<EmwPartFxElement> element(new EmwPartFxElement);
  element->effectName = "effects\\missing.vyr";
  // A light size alone doesn't bring an object into being: without the effect there is nothing to
  // carry the light.
  element->lightSize = 30;
  Build b(tileset.Get());
  element->Build(b.builder);
  EXPECT_TRUE(b.builder.createdObjects.empty());
  element->effectName.clear();
  // The builder can be used again here because the first attempt left it empty. An empty name ends
  // the same way as a name that can't be loaded.
  element->Build(b.builder);
  EXPECT_TRUE(b.builder.createdObjects.empty());
}

TEST_F(PropsTest, SpriteProps) {
  // Sprite 1 is a composite covering sprites 2 to 4, so the single id 1 below yields three quads
  // of four vertices each.
  Vyr::Texture* texture = AddTexture("props.png", {Sprite(10, 10, 5, 5), Composite(2, 4), Sprite(4, 4, 0, 0),
                                                   Sprite(4, 4, 1, 1), Sprite(4, 4, 2, 2)});
  Vyr::StrongRef<EmwSpritePropElement> element(new EmwSpritePropElement);
  element->SetTexture(texture);
  element->spriteIds = {1};
  element->position = {10, 20};
  element->offset = {3, 4};
  element->scale = {2.0f, 2.0f};
  element->objRadius = 15;
  element->layerFlags = 0x10000;
  element->objCollisions = true;
  element->floorTest = false;
  Build b(tileset.Get());
  element->Build(b.builder);
  auto* batch = Only<EmwStaticObj>(b.builder);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->GetQuadCount(), 3u);
  EXPECT_EQ(batch->GetVertices().size(), 12u);
  EXPECT_FLOAT_EQ(batch->x, 10.0f);  // the offset moves the quads only
  EXPECT_FLOAT_EQ(batch->y, 40.0f);
  // Position 10 plus offset 3. The composite's first part has its origin at 0, so nothing is
  // subtracted.
  EXPECT_FLOAT_EQ(batch->GetVertices()[0].x, 13.0f);
  // Vertex 4 opens the second quad. That part's origin of 1 is multiplied by the scale 2 before it
  // is subtracted, giving 11.
  EXPECT_FLOAT_EQ(batch->GetVertices()[4].x, 13.0f - 2.0f);
  EXPECT_FLOAT_EQ(batch->radius, 15.0f);  // the scale variation's factor, not the scale
  // The layer flags are merged with bits that stem from the element's switches, so changing a
  // switch's default changes this sum.
  EXPECT_EQ(batch->flags, 0x2u | 0x40u | 0x4000u | 0x800u | 0x10000u);

  // With serializable set and a plain sprite id, the element makes an EmwStaticSpriteObj holding a
  // scale instead of a batch of finished quads.
  element->serializable = true;
  element->spriteIds = {0};
  element->scaleVariation = 1.0f;
  // Nineteen seeds sample the random factor. Its range has an open upper end, hence GE for 1.0 but
  // LT for 3.0.
  for (uint32_t seed = 1; seed < 20; ++seed) {
    Build s(tileset.Get(), seed);
    element->Build(s.builder);
    auto* sprite = Only<EmwStaticSpriteObj>(s.builder);
    ASSERT_NE(sprite, nullptr);
    EXPECT_GE(sprite->scale, 1.0f);  // s in [0.5, 1.5) times 2
    EXPECT_LT(sprite->scale, 3.0f);
    EXPECT_TRUE(sprite->flags & 0x100u);
    EXPECT_FALSE(sprite->flags & 0x8u);
  }
  element->spriteIds.clear();
  Build none(tileset.Get());
  element->Build(none.builder);
  EXPECT_TRUE(none.builder.createdObjects.empty());
}

TEST_F(PropsTest, SoundAndDropColliderProps) {
  Vyr::StrongRef<Vyr::Sound> sound(new Vyr::Sound("sounds\\fire.ogg"));
  // Registered under the same name the element carries, which lets the build resolve soundName to
  // this very object without a file.
  Vyr::SoundManager::Instance()->InsertObject(sound.Get());
  Vyr::StrongRef<EmwSoundElement> element(new EmwSoundElement);
  element->soundName = "sounds\\fire.ogg";
  element->SetVolume(150);
  // SetVolume clamps to 0..100 and SetInterval stops at 0, so 150 becomes 100 and both -5 and -1
  // become 0.
  EXPECT_EQ(element->volume, 100);
  element->SetVolume(-5);
  EXPECT_EQ(element->volume, 0);
  element->SetVolume(40);
  element->SetInterval(-1);
  EXPECT_FLOAT_EQ(element->interval, 0.0f);
  element->shared = true;
  element->loop = true;
  {
    // The builder lives in its own block because its end is part of the test: the shared sound
    // object enters the sound's group when built and must have left it once the builder is gone.
    Build b(tileset.Get());
    element->Build(b.builder);
    auto* object = Only<EmwSoundObj>(b.builder);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetSound(), sound.Get());
    // The element's percentage becomes a fraction: 40 / 100.
    EXPECT_FLOAT_EQ(object->volume, 0.4f);
    EXPECT_EQ(object->instance, -1);
    EXPECT_EQ(EmwSoundObj::SharedGroup(sound.Get()).size(), 1u);
  }
  EXPECT_TRUE(EmwSoundObj::SharedGroup(sound.Get()).empty());

  Vyr::StrongRef<EmwDropColliderElement> drop(new EmwDropColliderElement);
  drop->position = {4, 6};
  drop->size = {30, 50};
  Build b(tileset.Get());
  drop->Build(b.builder);
  auto* collider = Only<EmwDropColliderObj>(b.builder);
  ASSERT_NE(collider, nullptr);
  // The vertical position is scaled, 6 x 2 = 12, while the size is taken over unscaled.
  EXPECT_FLOAT_EQ(collider->y, 12.0f);
  EXPECT_FLOAT_EQ(collider->height, 50.0f);
}

// Everything a build leaves in its builder, compared field by field.
std::vector<float> Contents(const EmwDungeonBuilder& b) {
  // Flattening everything into one list of floats lets a single vector comparison cover vertices,
  // points, reference points and objects. A differing number of entries shows up as well as a
  // differing value.
  std::vector<float> out;
  for (const auto& layer : b.layerVertices)
    for (const DX8::Vertex& v : layer) out.insert(out.end(), {v.x, v.y, v.u, v.v, float(v.color)});
  for (const auto& p : b.points) out.insert(out.end(), {float(p[0]), float(p[1])});
  for (const auto& r : b.refPoints) out.insert(out.end(), {r.x, r.y, float(r.direction)});
  for (const auto& c : b.createdObjects) {
    out.insert(out.end(), {c.object->x, c.object->y, c.object->radius, float(c.object->flags)});
    // Objects without a light add nothing here, so a light present in one run and absent in the
    // other also changes the length.
    if (c.object->light) out.push_back(c.object->light->time);
  }
  return out;
}

TEST_F(PropsTest, OneSeedGivesTheSameBuilderContentsTwice) {
  // The two sprites differ in width, so a different pick by the randomizer would show in the
  // vertices.
  tileset->SetLayerTexture(1, AddTexture("f.png", {Sprite(10, 10, 0, 0), Sprite(20, 10, 0, 0)}));
  // Held by the test: the manager holds none, and the last instance would take it along.
  Vyr::StrongRef<Vyr::HierHierarchy> hierarchy(AnimTest::MakeStandInFigure("props\\torch.vyr"));
  Vyr::HierarchyManager::Get()->InsertObject(hierarchy.Get());
  auto* tile = Add(tileset.Get(), new EmwTileTemplate("tile"), EmwTileset::TEMPLATES);
  auto* randomizer = Add(tile, new EmwElementRandomizer("r"));
  for (uint32_t id = 0; id < 2; ++id) Add(randomizer, new EmwSpriteElement("s"))->spriteId = id;
  auto* chance = Add(tile, new EmwRefPointElement("rp"));
  // At one half, whether this reference point is built at all depends on the seed. Together with
  // the randomizer, the two sprite ids, the scale variation and the torch's light, it gives the
  // builds several random choices to repeat.
  chance->weight = 0.5f;
  auto* props = Add(tile, new EmwSpritePropElement("sp"));
  props->SetTexture(tileset->GetLayerTexture(1));
  props->spriteIds = {0, 1};
  props->scaleVariation = 0.8f;
  auto* torch = Add(tile, new EmwHierPropElement("torch"));
  torch->SetHierarchy(hierarchy.Get());
  torch->lightSize = 20;
  auto* geom = Add(tile, new EmwGeomElement("g"));
  geom->points = {{0, 0}, {50, 0}, {50, 50}};

  // A copy, not a reference: it keeps the state from before the builds. A draw from the shared
  // generator in between would move the original ahead of the copy, and their next values would
  // part.
  Vyr::RandomEngine shared = Vyr::SharedRandomEngine();
  std::vector<float> runs[2];
  for (auto& run : runs) {
    // Both runs build the same tile from the same seed, so the second also shows that the first
    // left nothing behind in the elements that alters a build.
    Build b(tileset.Get(), 4242);
    tile->BuildElements(b.builder);
    run = Contents(b.builder);
  }
  // Two empty results would be equal too, so this has to hold before the comparison means
  // anything.
  EXPECT_FALSE(runs[0].empty());
  EXPECT_EQ(runs[0], runs[1]);
  // Nothing was drawn from the main thread's shared generator.
  EXPECT_EQ(shared.Next(), Vyr::SharedRandomEngine().Next());
}

}  // namespace
