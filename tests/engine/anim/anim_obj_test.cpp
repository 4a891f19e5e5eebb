// Animation objects: layer ids and masks, the insertion rules of the tree, length changes, and the
// records of the object-tree file with hostile counts and versions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/particle_component.h"
#include "engine/anim/sound_component.h"
#include "engine/anim/sprite_component.h"
#include "engine/core/property.h"
#include "tests/engine/anim/anim_obj_fixture.h"
#include "tests/support/byte_builder.h"
#include "tests/support/fresh_root.h"

namespace {

using AnimTest::LoadTree;
using AnimTest::ProbeRender;
using AnimTest::SaveObjectTree;
using Vyr::AnimObj;
using Vyr::AnimObjLayer;
using Vyr::Animation;
using Vyr::LayerMask;
using Vyr::StrongRef;

using AnimObjModelTest = VyrTest::FreshRootTest;

// Set ignores ids the mask cannot hold, so a list of such ids alone, say {128}, compares equal to
// the empty mask.
LayerMask MaskOf(std::initializer_list<int32_t> ids) {
  LayerMask m;
  for (int32_t id : ids) m.Set(id);
  return m;
}

// An id is given out at insertion: a layer still at -1 gets the lowest number no layer of the
// object uses. The loop therefore sees 0, 1, 2 and so on to 127, after which none is left.
TEST_F(AnimObjModelTest, LayersTakeTheSmallestFreeIdUpTo128) {
  StrongRef<AnimObj> object(new AnimObj("a"));
  std::vector<AnimObjLayer*> layers;
  for (int i = 0; i < 128; ++i) {
    auto* layer = new AnimObjLayer("l" + std::to_string(i));
    // InsertObject returns the group the child ended up in, or VYR_GROUP_NONE when it is refused.
    // Asserting here stops the test at the first refusal, so the checks below never run on a
    // half-filled object.
    ASSERT_EQ(object->InsertObject(layer, AnimObj::LAYERS, 1), AnimObj::LAYERS);
    EXPECT_EQ(layer->id, i);
    layers.push_back(layer);
  }
  // Held by a reference because the first insertion is refused, which leaves the layer without a
  // parent, and the test still reads it and inserts it again later.
  StrongRef<AnimObjLayer> extra(new AnimObjLayer("extra"));
  EXPECT_EQ(object->InsertObject(extra.Get(), AnimObj::LAYERS, 1), Vyr::VYR_GROUP_NONE);
  EXPECT_TRUE(log->Contains("AnimObj: Maximum layers reached..."));
  EXPECT_EQ(extra->id, -1);
  EXPECT_EQ(object->Layers().size(), 128u);

  // With 0 to 127 all taken, removing this layer leaves 5 as the single free id, so the next
  // insertion must reuse it. The removed pointer is not touched again.
  EXPECT_EQ(object->RemoveObject(layers[5], AnimObj::LAYERS), 1);
  EXPECT_EQ(object->InsertObject(extra.Get(), AnimObj::LAYERS, 1), AnimObj::LAYERS);
  EXPECT_EQ(extra->id, 5);
  // A layer that comes with an id keeps it.
  auto* kept = new AnimObjLayer("kept");
  // Id 77 is still held by layers[77], so this also shows that a preset id is not checked for
  // duplicates. The object has 129 layers afterwards: the limit is on free ids, not on the number
  // of layers.
  kept->id = 77;
  EXPECT_EQ(object->InsertObject(kept, AnimObj::LAYERS, 1), AnimObj::LAYERS);
  EXPECT_EQ(kept->id, 77);
}

// A component's layer_mask gathers the ids of its layer and of the layers above it. AppliesTo then
// wants the direction inside start_dir to last_dir and, when the component has bits at all, at
// least one bit in common with the mask asked for.
TEST_F(AnimObjModelTest, ComponentsApplyByDirectionAndBySharedLayerBits) {
  StrongRef<AnimObj> object(new AnimObj("a"));
  auto* a = new AnimObjLayer("A");
  // The ids are set before insertion so that they are kept. Automatic numbering would start from 0
  // and the masks expected below would not match.
  a->id = 1;
  auto* b = new AnimObjLayer("B");
  b->id = 3;
  StrongRef<AnimObjLayer> keepB(b);  // outlives its removal below
  object->InsertObject(a, AnimObj::LAYERS, 1);
  a->InsertObject(b, AnimObjLayer::LAYERS, 1);
  auto* animation = new Animation("idle");
  object->InsertObject(animation);
  ProbeRender* nested = AnimTest::Portrait::Add(animation, "nested", b);
  ProbeRender* free = AnimTest::Portrait::Add(animation, "free", nullptr);
  // Held only by a layer without an id: no bits.
  StrongRef<AnimObjLayer> loose(new AnimObjLayer("loose"));
  ProbeRender* unmasked = AnimTest::Portrait::Add(animation, "unmasked", loose.Get());
  // The component sits in B (3), which sits in A (1), so both bits are set.
  EXPECT_EQ(nested->layer_mask, MaskOf({1, 3}));
  EXPECT_TRUE(free->layer_mask.Empty());
  EXPECT_TRUE(unmasked->layer_mask.Empty());

  // An empty mask means different things on the two sides. On the component it means no layer
  // restriction, so "free" applies even to {100}; in the question it shares no bit with anything,
  // so "nested" with {1, 3} is refused.
  struct Case {
    const char* what;
    Vyr::AnimComponent* component;
    uint16_t direction;
    LayerMask mask;
    bool applies;
  } cases[] = {
      {"parent's bit", nested, 0, MaskOf({1}), true},
      {"own bit", nested, 0, MaskOf({3}), true},
      {"another bit", nested, 0, MaskOf({2, 64, 127}), false},
      {"no bits", nested, 0, LayerMask{}, false},
      {"other direction", nested, 1, MaskOf({1}), false},
      {"no layer, empty mask", free, 0, LayerMask{}, true},
      {"no layer, any mask", free, 0, MaskOf({100}), true},
      {"layer without id", unmasked, 0, LayerMask{}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.component->AppliesTo(c.direction, c.mask), c.applies) << c.what;

  // A range whose start lies above its end, here 2 to 1, matches no direction, not even its own
  // two ends.
  free->start_dir = 2;
  free->last_dir = 1;
  for (uint16_t d : {0, 1, 2, 3}) EXPECT_FALSE(free->AppliesTo(d, LayerMask{})) << d;
  // Both ends belong to the range: with 1 to 3, direction 3 applies while 0 and 4 do not.
  free->start_dir = 1;
  free->last_dir = 3;
  EXPECT_FALSE(free->AppliesTo(0, LayerMask{}));
  EXPECT_TRUE(free->AppliesTo(3, LayerMask{}));
  EXPECT_FALSE(free->AppliesTo(4, LayerMask{}));

  // Taking the component out of its layer clears the bits; the sub-layer's removal clears its
  // components' bits from the parent.
  EXPECT_EQ(a->RemoveObject(b, AnimObjLayer::LAYERS), 1);
  EXPECT_EQ(nested->layer_mask, MaskOf({3}));
  EXPECT_EQ(b->RemoveObject(nested, AnimObjLayer::COMPONENTS), 1);
  EXPECT_TRUE(nested->layer_mask.Empty());
}

// Valid ids run from 0 to 127. Set and Test must both check the range, because an id such as 128
// would otherwise index a word past the end of the mask.
TEST_F(AnimObjModelTest, IdsOutsideTheMaskSetNoBit) {
  LayerMask m;
  for (int32_t id : {-1, 128, 1000}) {
    m.Set(id);
    EXPECT_FALSE(m.Test(id)) << id;
  }
  EXPECT_TRUE(m.Empty());
  // 64 is the first id of the second word: 64 / 64 = 1 picks the word and 64 % 64 = 0 the bit,
  // hence the value 1 in words[1].
  m.Set(64);
  EXPECT_EQ(m.words[0], 0u);
  EXPECT_EQ(m.words[1], 1u);
}

// The object's default mask is the union of the bits of its top-level layers that are enabled by
// default. It has to be kept up to date whenever a flag changes, since the test reads it straight
// after each change.
TEST_F(AnimObjModelTest, TheDefaultMaskFollowsTheTopLayersFlags) {
  AnimTest::Portrait p;
  EXPECT_EQ(p.object->default_layer_mask, MaskOf({0, 1}));
  auto* under = new AnimObjLayer("under");
  under->id = 9;
  p.shadow->InsertObject(under, AnimObjLayer::LAYERS, 1);
  // Enabling a top layer brings in its whole branch: its own id 2 and the id 9 of the layer below
  // it.
  p.shadow->SetEnabledByDefault(true);
  EXPECT_EQ(p.object->default_layer_mask, MaskOf({0, 1, 2, 9}));
  // Only top-level flags count.
  p.shadow->SetEnabledByDefault(false);
  // The flag is now on in the sub-layer but off in its parent, so neither 2 nor 9 enters the mask.
  under->SetEnabledByDefault(true);
  EXPECT_EQ(p.object->default_layer_mask, MaskOf({0, 1}));
}

// event_time is a fraction of the animation's length. To keep an event at the same second, a
// change of length multiplies the fraction by old length / new length.
TEST_F(AnimObjModelTest, ExpandAndTrimKeepEventsAtTheirSeconds) {
  // First row: 0.5 of 1 s is 0.5 s, which is 0.25 of the new 2 s. Last row: 0.9 of 2 s is 1.8 s,
  // past the new end at 1.5 s; 1.8 / 1.5 = 1.2 is cut to 1. In the second row 1 - 1.5 = -0.5 is no
  // valid length, so length and event both stay.
  struct Case {
    float length, event, d;
    float newLength, newEvent;
  } cases[] = {
      {1.0f, 0.5f, 1.0f, 2.0f, 0.25f},
      {1.0f, 0.5f, -1.5f, 1.0f, 0.5f},  // a length not above 0 changes nothing
      {1.0f, 0.5f, 0.0f, 1.0f, 0.5f},
      {2.0f, 0.9f, -0.5f, 1.5f, 1.0f},  // limited to the end
  };
  for (const Case& c : cases) {
    StrongRef<Animation> animation(new Animation("a"));
    animation->length = c.length;
    auto* event = new AnimTest::ProbeEvent("e", c.event);
    // Inserted twice, the event would be scaled twice if the rescaling ran once per group entry,
    // and the first row would end at 0.125 instead of 0.25.
    animation->InsertObject(event, Animation::EVENT_COMPONENTS, 1);
    // The same component twice in the group is rescaled once.
    animation->InsertObject(event, Animation::EVENT_COMPONENTS, 1);
    Vyr::ValueProperty* property = Animation::StaticClass()->FindValueProperty("Expand/Trim Length");
    ASSERT_NE(property, nullptr);
    // SetText reports success even for the change that is refused, so a caller has to read the
    // length to learn whether anything happened.
    EXPECT_TRUE(property->SetText(animation.Get(), AnimTest::Num(c.d)));
    EXPECT_FLOAT_EQ(animation->length, c.newLength) << c.d;
    EXPECT_FLOAT_EQ(event->event_time, c.newEvent) << c.d;
    // The property works as a command and not as stored state: the text is a difference to add to
    // the length, and reading it back gives zero.
    EXPECT_EQ(property->GetText(animation.Get()), "0.000");
  }
}

// Each refusal is checked by its return value or by the state left behind, and by the log text
// where a message is expected.
TEST_F(AnimObjModelTest, TheTreeRefusesWhatItCannotHold) {
  AnimTest::Portrait p;
  // The first animation became the default.
  EXPECT_EQ(p.object->GetDefaultAnimation(), p.idle);
  // A render component asked into the event group goes to the render group.
  auto* sprite = new Vyr::SpriteComponent("sprite");
  EXPECT_EQ(p.idle->InsertObject(sprite, Animation::EVENT_COMPONENTS, 1), Animation::RENDER_COMPONENTS);
  // One animation per component, also through a sprite's children.
  auto* child = new Vyr::SpriteComponent("child");
  EXPECT_EQ(sprite->InsertObject(child, Vyr::SpriteComponent::FRONT, 1), Vyr::SpriteComponent::FRONT);
  // The child is in no animation group itself; its animation is found through the sprite that
  // holds it.
  EXPECT_EQ(child->FindAnimation(), p.idle);
  for (Vyr::Object* component : {static_cast<Vyr::Object*>(sprite), static_cast<Vyr::Object*>(child)}) {
    // The log is cleared in each round so that a message left by the previous component cannot
    // satisfy the check.
    log->Clear();
    EXPECT_EQ(p.blink->InsertObject(component), Vyr::VYR_GROUP_NONE);
    EXPECT_TRUE(log->Contains("Can not insert component into multiple animations"));
  }
  // A layer cannot hold itself or an ancestor.
  auto* sub = new AnimObjLayer("sub");
  p.character->InsertObject(sub, AnimObjLayer::LAYERS, 1);
  // Both layers would close a loop: sub inside itself, and character inside sub, which character
  // already holds. Any walk down or up the tree relies on there being no such loop.
  for (AnimObjLayer* layer : {p.character, sub}) {
    log->Clear();
    EXPECT_EQ(sub->InsertObject(layer, AnimObjLayer::LAYERS, 1), Vyr::VYR_GROUP_NONE);
    EXPECT_TRUE(log->Contains("Cannot insert layer into it's child"));
  }
  // The default animation must be one of the object's own.
  AnimTest::Portrait other;
  log->Clear();
  // The other portrait has an animation of the same kind, so what decides is which object owns it.
  // The refused call keeps the previous default instead of clearing it.
  p.object->SetDefaultAnimation(other.blink);
  EXPECT_TRUE(log->Contains("AnimObj - Can't set default anim (must be child anim)"));
  EXPECT_EQ(p.object->GetDefaultAnimation(), p.idle);
  p.object->SetDefaultAnimation(p.blink);
  EXPECT_EQ(p.object->GetDefaultAnimation(), p.blink);
  // A render component has one place among sprite children, and never below itself.
  auto* other_sprite = new Vyr::SpriteComponent("other");
  p.blink->InsertObject(other_sprite);
  // The child still has its place in the sprite's front list, so a second sprite cannot take it,
  // even through a different group.
  EXPECT_EQ(other_sprite->InsertObject(child, Vyr::SpriteComponent::BACK), Vyr::VYR_GROUP_NONE);
  // Here the sprite would come to lie below its own child, and in the next line below itself.
  EXPECT_EQ(child->InsertObject(sprite, Vyr::SpriteComponent::BACK), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(sprite->InsertObject(sprite, Vyr::SpriteComponent::BACK), Vyr::VYR_GROUP_NONE);
}

// Alpha is the top byte of the colour. The call replaces that byte in every colour key of the
// layer's own sprites and leaves the other three bytes alone.
TEST_F(AnimObjModelTest, SetSpritesAlphaTouchesOnlyTheLayersOwnSprites) {
  AnimTest::Portrait p;
  auto* sprite = new Vyr::SpriteComponent("face");
  // A track starts with one key at time 0, so setting a key at 0.5 makes two, and both must get
  // the new alpha.
  sprite->color_keys.SetKey(0.5f, Vyr::Color(0x80102030u));
  p.idle->InsertObject(sprite);
  p.character->InsertObject(sprite, AnimObjLayer::COMPONENTS, 1);
  auto* below = new Vyr::SpriteComponent("below");
  auto* sub = new AnimObjLayer("sub");
  sub->id = 20;
  p.character->InsertObject(sub, AnimObjLayer::LAYERS, 1);
  p.idle->InsertObject(below);
  sub->InsertObject(below, AnimObjLayer::COMPONENTS, 1);
  p.character->SetSpritesAlpha(0x40);
  ASSERT_EQ(sprite->color_keys.Keys().size(), 2u);
  // The starting key is 0xFFFFFFFF and becomes 0x40FFFFFF; the added one goes from 0x80102030 to
  // 0x40102030. The sprite in the sub-layer keeps its full 0xFF.
  EXPECT_EQ(sprite->color_keys.Keys()[0].value, Vyr::Color(0x40FFFFFFu));
  EXPECT_EQ(sprite->color_keys.Keys()[1].value, Vyr::Color(0x40102030u));
  EXPECT_EQ(below->color_keys.Keys()[0].value, Vyr::Color(0xFFFFFFFFu));
}

// ---- files ----

class AnimObjFileTest : public VyrTest::FreshRootTest {
 protected:
  // An object of every class a file holds: two animations, a layer with a sub-layer, a sprite with a
  // child, a particle component and a sound event, each with values away from their defaults.
  StrongRef<AnimObj> MakeObject() {
    StrongRef<AnimObj> object(new AnimObj("saved.anim"));
    object->directions = 8;
    object->angle_offset = 0.25f;
    auto* idle = new Animation("idle");
    idle->length = 2.5f;
    auto* wave = new Animation("wave");
    object->InsertObject(idle, AnimObj::ANIMATIONS, 1);
    object->InsertObject(wave, AnimObj::ANIMATIONS, 1);
    // The first animation inserted becomes the default by itself. Choosing the second one makes a
    // loader that merely repeats the insertions give a visibly wrong result.
    object->SetDefaultAnimation(wave);
    auto* top = new AnimObjLayer("top");
    auto* second = new AnimObjLayer("second");
    object->InsertObject(top, AnimObj::LAYERS, 1);
    object->InsertObject(second, AnimObj::LAYERS, 1);
    auto* sub = new AnimObjLayer("sub");
    // An id that automatic numbering would not reach here, since the two top layers get 0 and 1.
    // Finding 40 after loading proves the id was stored.
    sub->id = 40;
    top->InsertObject(sub, AnimObjLayer::LAYERS, 1);
    second->SetEnabledByDefault(true);

    auto* body = new Vyr::SpriteComponent("body");
    body->start_dir = 1;
    body->last_dir = 6;
    body->blend_mode = 2;
    body->sprite_id_min = 7;
    body->sprite_id_max = 9;
    body->sprite_dir_off = 3;
    body->sprite_frame_time = 0.2f;
    body->position_keys.SetKey(0.5f, {3.0f, -4.0f});
    body->rotation_keys.SetKey(0.25f, 1.5f);
    body->scale_keys.SetKey(0.75f, {2.0f, 0.5f});
    body->color_keys.SetKey(0.5f, Vyr::Color(0x80112233u));
    auto* behind = new Vyr::SpriteComponent("behind");
    auto* front = new Vyr::SpriteComponent("front");
    // The children are attached before the body enters an animation, so they belong to one only
    // through the body's later insertion.
    body->InsertObject(behind, Vyr::SpriteComponent::BACK, 1);
    body->InsertObject(front, Vyr::SpriteComponent::FRONT, 1);
    auto* sparks = new Vyr::ParticleComponent("sparks");
    sparks->alpha_keys.SetKey(0.5f, 17);
    sparks->scale_keys.SetKey(1.0f, 3.0f);
    idle->InsertObject(body, Animation::RENDER_COMPONENTS, 1);
    idle->InsertObject(sparks, Animation::RENDER_COMPONENTS, 1);
    auto* step = new Vyr::SoundComponent("step");
    step->event_time = 0.3f;
    step->min_gain = 0.5f;
    step->max_pitch = 1.5f;
    step->volume_group = 2;
    idle->InsertObject(step, Animation::EVENT_COMPONENTS, 1);
    // The same components go into an animation and into layers, so the file must refer to one
    // object from two places. The body hangs below the sub-layer to give it two mask bits, 0 and
    // 40.
    sub->InsertObject(body, AnimObjLayer::COMPONENTS, 1);
    second->InsertObject(sparks, AnimObjLayer::COMPONENTS, 1);
    second->InsertObject(step, AnimObjLayer::COMPONENTS, 1);
    return object;
  }
};

// Order is kept, so comparing the result with a list of names checks the order of the children as
// well as their presence.
template <class T>
std::vector<std::string> NamesOf(const T& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->GetName());
  return out;
}

// Writes the tree to bytes, reads it into new objects and compares field by field. A field added
// to one of these classes needs a value in MakeObject that differs from its default, and a check
// here.
TEST_F(AnimObjFileTest, EveryRecordComesBackWithItsPlaceInTheTree) {
  StrongRef<AnimObj> saved = MakeObject();
  StrongRef<AnimObj> back = LoadTree<AnimObj>(SaveObjectTree(saved.Get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->directions, 8);
  EXPECT_FLOAT_EQ(back->angle_offset, 0.25f);
  EXPECT_EQ(NamesOf(back->Animations()), (std::vector<std::string>{"idle", "wave"}));
  EXPECT_EQ(NamesOf(back->Layers()), (std::vector<std::string>{"top", "second"}));
  // Compared with the loaded tree's own "wave": the reference must resolve inside the new tree.
  EXPECT_EQ(back->GetDefaultAnimation(), back->FindAnimation("wave"));
  Animation* idle = back->FindAnimation("idle");
  ASSERT_NE(idle, nullptr);
  EXPECT_FLOAT_EQ(idle->length, 2.5f);
  // Asserted, not just expected, because both entries are indexed below.
  ASSERT_EQ(NamesOf(idle->RenderComponents()), (std::vector<std::string>{"body", "sparks"}));
  ASSERT_EQ(idle->EventComponents().size(), 1u);

  auto* body = Vyr::Cast<Vyr::SpriteComponent>(idle->RenderComponents()[0]);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->start_dir, 1);
  EXPECT_EQ(body->last_dir, 6);
  EXPECT_EQ(body->blend_mode, 2);
  EXPECT_EQ(body->sprite_id_min, 7);
  EXPECT_EQ(body->sprite_id_max, 9);
  EXPECT_EQ(body->sprite_dir_off, 3);
  EXPECT_FLOAT_EQ(body->sprite_frame_time, 0.2f);
  // The tracks are compared with those of the saved sprite, so the starting key at time 0 is
  // covered along with the key that was set.
  auto* savedBody = Vyr::Cast<Vyr::SpriteComponent>(saved->FindAnimation("idle")->RenderComponents()[0]);
  EXPECT_EQ(body->position_keys.Keys(), savedBody->position_keys.Keys());
  EXPECT_EQ(body->rotation_keys.Keys(), savedBody->rotation_keys.Keys());
  EXPECT_EQ(body->scale_keys.Keys(), savedBody->scale_keys.Keys());
  EXPECT_EQ(body->color_keys.Keys(), savedBody->color_keys.Keys());
  EXPECT_EQ(NamesOf(body->Back()), std::vector<std::string>{"behind"});
  EXPECT_EQ(NamesOf(body->Front()), std::vector<std::string>{"front"});
  EXPECT_EQ(body->Front()[0]->FindAnimation(), idle);

  auto* sparks = Vyr::Cast<Vyr::ParticleComponent>(idle->RenderComponents()[1]);
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->alpha_keys.Keys().size(), 2u);
  EXPECT_EQ(sparks->alpha_keys.Keys()[1].value, 17);
  EXPECT_FLOAT_EQ(sparks->scale_keys.Evaluate(1.0f), 3.0f);
  auto* step = Vyr::Cast<Vyr::SoundComponent>(idle->EventComponents()[0]);
  ASSERT_NE(step, nullptr);
  EXPECT_FLOAT_EQ(step->event_time, 0.3f);
  EXPECT_FLOAT_EQ(step->min_gain, 0.5f);
  // MakeObject leaves max_gain alone, so this checks that an untouched field keeps its default
  // through the file.
  EXPECT_FLOAT_EQ(step->max_gain, 1.0f);
  EXPECT_FLOAT_EQ(step->max_pitch, 1.5f);
  EXPECT_EQ(step->volume_group, 2u);

  // Components shared between an animation and layers are one object; masks are computed again.
  AnimObjLayer* top = back->Layers().front();
  AnimObjLayer* second = back->Layers().back();
  EXPECT_EQ(top->id, 0);
  EXPECT_EQ(second->id, 1);
  ASSERT_EQ(top->Layers().size(), 1u);
  EXPECT_EQ(top->Layers()[0]->id, 40);
  // This compares pointers: the layer must hold the very sprite the animation holds, not an equal
  // copy.
  EXPECT_EQ(top->Layers()[0]->Components(), std::vector<Vyr::AnimComponent*>{body});
  EXPECT_EQ(body->layer_mask, MaskOf({0, 40}));
  EXPECT_EQ(sparks->layer_mask, MaskOf({1}));
  EXPECT_EQ(step->layer_mask, MaskOf({1}));
  EXPECT_TRUE(second->IsEnabledByDefault());
  EXPECT_EQ(back->default_layer_mask, MaskOf({1}));
}

// The bytes of a file whose root record holds `data` under class `cls`, with no children.
std::vector<uint8_t> OneRecord(const std::string& cls, const std::vector<uint8_t>& data) {
  // An empty object is saved just to obtain a valid file header, so this helper need not know the
  // header's layout.
  StrongRef<AnimObj> empty(new AnimObj("x"));
  const std::vector<uint8_t> header = SaveObjectTree(empty.Get());
  const std::string name = "AnimObj";
  // The class name opens the root record and has a 4-byte length in front of it. Stepping back
  // over that length gives the number of header bytes to keep.
  const auto at = std::search(header.begin(), header.end(), name.begin(), name.end()) - header.begin() - 4;
  VyrTest::ByteBuilder file;
  file.Raw(std::vector<uint8_t>(header.begin(), header.begin() + at))
      .Str(cls)
      .U32(1)
      .Str("x")
      .U32(static_cast<uint32_t>(data.size() + 4))
      .Raw(data)
      .U32(0);
  return file.data;
}

TEST_F(AnimObjFileTest, TheStoredDefaultMaskGivesWayToTheLayersFlags) {
  StrongRef<AnimObj> object = MakeObject();
  object->Layers().front()->SetEnabledByDefault(false);
  object->Layers().back()->SetEnabledByDefault(true);
  std::vector<uint8_t> bytes = SaveObjectTree(object.Get());
  // The mask as written, then a disagreeing one in its place.
  VyrTest::ByteBuilder written;
  // Version byte, directions and angle offset as MakeObject sets them. These 7 bytes serve as the
  // pattern that locates the object's data, so they must follow any change to those values.
  written.U8(2).U16(8).F32(0.25f);
  const auto at = std::search(bytes.begin(), bytes.end(), written.data.begin(), written.data.end());
  ASSERT_NE(at, bytes.end());
  // The 4 extra bytes skip the reference to the default animation, which stands between the angle
  // offset and the mask.
  const size_t mask = static_cast<size_t>(at - bytes.begin()) + written.data.size() + 4;
  EXPECT_EQ(bytes[mask], 0x02);  // id 1
  // The mask in the file now claims id 0, and the 0xFF at byte 8, where the second 64 bits begin,
  // claims ids 64 to 71. The flags say id 1 alone, and they must win.
  bytes[mask] = 0x01;
  bytes[mask + 8] = 0xFF;
  StrongRef<AnimObj> back = LoadTree<AnimObj>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->default_layer_mask, MaskOf({1}));
}

// A component record carries a separate version byte for each level of its class, such as head,
// render part and own part. An unknown number at any level must fail the whole load.
TEST_F(AnimObjFileTest, OlderVersionsReadAndUnknownOnesFail) {
  using B = VyrTest::ByteBuilder;
  // The rows for object versions 0 and 3 reuse the body of the version 1 row, which loads, so the
  // leading byte alone makes the difference. Version 2 adds the 16 bytes of the mask.
  struct Case {
    const char* what;
    std::string cls;
    std::vector<uint8_t> data;
    bool loads;
  } cases[] = {
      {"object version 1, no mask", "AnimObj", B().U8(1).U16(3).F32(0).U32(0).data, true},
      {"object version 2", "AnimObj", B().U8(2).U16(3).F32(0).U32(0).U32(0).U32(0).U32(0).U32(0).data, true},
      {"object version 3", "AnimObj", B().U8(3).U16(3).F32(0).U32(0).data, false},
      {"object version 0", "AnimObj", B().U8(0).U16(3).F32(0).U32(0).data, false},
      {"animation version 2", "Animation", B().U8(2).F32(1).data, false},
      {"layer version 2", "AnimObjLayer", B().U8(2).U32(0).U32(0).U32(0).U32(0).U32(0).U8(0).data, false},
      // Component head 1 (no directions), render part 1 (directions after it), sprite part 1.
      {"sprite, old head", "SpriteComponent",
       B().U8(1).U8(1).U16(2).U16(5).U8(1).U16(1).U16(1).U16(1).U16(0).F32(0.1f).U8(0).U32(0).U32(0).U32(0).U32(0).data,
       true},
      {"sprite, head 3", "SpriteComponent", B().U8(3).U16(0).U16(0).U8(2).U8(1).data, false},
      {"sprite, render part 3", "SpriteComponent", B().U8(2).U16(0).U16(0).U8(3).U8(1).data, false},
      {"sprite, own part 2", "SpriteComponent",
       B().U8(2).U16(0).U16(0).U8(2).U8(2).U16(1).U16(1).U16(1).U16(0).F32(0.1f).U8(0).U32(0).U32(0).U32(0).U32(0).data,
       false},
      {"particle, own part 2", "ParticleComponent", B().U8(2).U16(0).U16(0).U8(2).U8(2).U8(0).data, false},
      {"sound, event part 2", "SoundComponent", B().U8(2).U16(0).U16(0).U8(2).F32(0.5f).data, false},
  };
  for (const Case& c : cases) {
    log->Clear();
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    file->Bytes() = OneRecord(c.cls, c.data);
    Vyr::BasicSerializator reader(file.Get());
    Vyr::Object* object = reader.LoadHierarchy(nullptr, true, true);
    EXPECT_EQ(object != nullptr, c.loads) << c.what;
    // One sprite row loads, the one with the old head. Its directions 2 and 5 are stored after the
    // render part's version byte, so these checks show that they are read from there.
    if (auto* sprite = Vyr::Cast<Vyr::SpriteComponent>(object)) {
      EXPECT_EQ(sprite->start_dir, 2) << c.what;
      EXPECT_EQ(sprite->last_dir, 5) << c.what;
    }
    // The loaded root is returned as a plain pointer and no StrongRef takes it over, so the test
    // releases it by hand.
    if (object) object->Release();
  }
}

TEST_F(AnimObjFileTest, KeyframeCountsAreBoundedByTheRecord) {
  using B = VyrTest::ByteBuilder;
  // A particle component whose position track claims more keyframes than the record holds.
  const auto particle = [](uint32_t count, const std::vector<uint8_t>& keys) {
    // The three zero counts at the end stand for the tracks after the position track, which then
    // hold no stored keys.
    return B().U8(2).U16(0).U16(0).U8(2).U8(1).U8(0).U32(count).Raw(keys).U32(0).U32(0).U32(0).data;
  };
  // A position key takes 12 bytes: time, x and y. For 0x40000000 keys that is 0x300000000 bytes,
  // which is 0 in 32 bits, so a bound computed in 32 bits would let the count through. The short
  // row offers 16 of 24 bytes; the zero counts behind could fill the gap, but then the later
  // tracks lack theirs.
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    bool loads;
    size_t keys;
  } cases[] = {
      {"no keyframes", particle(0, {}), true, 1},
      {"two keyframes", particle(2, B().F32(0).F32(1).F32(2).F32(0.5f).F32(3).F32(4).data), true, 2},
      {"count past the record", particle(0x40000000u, B().F32(0).F32(1).F32(2).data), false, 0},
      {"count of every bit", particle(0xFFFFFFFFu, {}), false, 0},
      {"one keyframe short", particle(2, B().F32(0).F32(1).F32(2).F32(0.5f).data), false, 0},
  };
  for (const Case& c : cases) {
    Vyr::StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    file->Bytes() = OneRecord("ParticleComponent", c.data);
    Vyr::BasicSerializator reader(file.Get());
    Vyr::Object* object = reader.LoadHierarchy(nullptr, true, true);
    EXPECT_EQ(object != nullptr, c.loads) << c.what;
    if (auto* component = Vyr::Cast<Vyr::ParticleComponent>(object)) {
      // A count of 0 still leaves one key, because a track without stored keys keeps its starting
      // key at time 0.
      EXPECT_EQ(component->position_keys.Keys().size(), c.keys) << c.what;
      EXPECT_EQ(component->position_keys.Keys()[0].time, 0.0f) << c.what;
      EXPECT_EQ(component->rotation_keys.Keys().size(), 1u) << c.what;
    }
    if (object) object->Release();
  }
}

TEST_F(AnimObjFileTest, ADefaultAnimationOutsideTheObjectIsNotTaken) {
  // The default names the object's own layer instead of an animation.
  StrongRef<AnimObj> object(new AnimObj("x"));
  object->InsertObject(new AnimObjLayer("layer"), AnimObj::LAYERS, 1);
  std::vector<uint8_t> bytes = SaveObjectTree(object.Get());
  VyrTest::ByteBuilder written;
  // The object's data with default settings: version 2, one direction, angle 0 and an empty
  // reference to the default animation.
  written.U8(2).U16(1).F32(0).U32(0);
  const auto at = std::search(bytes.begin(), bytes.end(), written.data.begin(), written.data.end());
  ASSERT_NE(at, bytes.end());
  // The reference begins after 1 + 2 + 4 = 7 bytes, so this sets its lowest byte. It now names an
  // object that exists in the file but is of the wrong class, which must leave the default empty
  // without failing the load.
  at[7] = 2;  // the layer's id in the stream
  StrongRef<AnimObj> back = LoadTree<AnimObj>(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Layers().size(), 1u);
  EXPECT_EQ(back->GetDefaultAnimation(), nullptr);

  // A file without a default loads without one, though its animations were inserted while reading.
  object->InsertObject(new Animation("idle"), AnimObj::ANIMATIONS, 1);
  // Confirms that inserting did choose a default, so the null after loading comes from the file
  // and not from an insertion that never set one.
  ASSERT_NE(object->GetDefaultAnimation(), nullptr);
  object->SetDefaultAnimation(nullptr);
  back = LoadTree<AnimObj>(SaveObjectTree(object.Get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Animations().size(), 1u);
  EXPECT_EQ(back->GetDefaultAnimation(), nullptr);
}

}  // namespace
