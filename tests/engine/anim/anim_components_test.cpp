// Keyframe tracks and the concrete components: how a sprite draws and blends, how a particle record
// places its effect instance, and what a sound event draws from the shared generator.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_components.h"
#include "engine/anim/particle_component.h"
#include "engine/anim/sound_component.h"
#include "engine/anim/sprite_component.h"
#include "engine/audio/sound.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"
#include "tests/engine/anim/anim_obj_fixture.h"
#include "tests/engine/render/texture_fixture.h"
#include "tests/support/fresh_root.h"

namespace {

using Vyr::AnimByteTrack;
using Vyr::AnimColorTrack;
using Vyr::AnimFloatTrack;
using Vyr::AnimPointTrack;
using Vyr::Color;
using Vyr::LayerMask;
using Vyr::Point2D;
using Vyr::StrongRef;

// Evaluates and edits keyframe tracks at chosen times, then drives sprite, particle and sound
// components and compares their visible effects with values worked out by hand. Sprite tests
// render through a record from CreateInstance and draw the same picture again with direct texture
// calls, so the two vertex lists must agree. Particle tests look at the effect instance a record
// owns and at the effect's instance list. The sound test compares the shared random generator with
// a second one of equal seed. A record made by a component goes back through FreeInstance, before
// the component is dropped.
TEST(AnimKeyTrack, EvaluatesBetweenKeysAndWrapsToTheFirst) {
  AnimFloatTrack track(0.0f);
  track.SetKey(0.5f, 1.0f);
  const std::pair<float, float> points[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {1.0f, 0.0f}};
  // The stretch after the last key runs to time 1.0 and ends at the first key's value. At 0.75,
  // half way from 0.5 to 1.0, the value is therefore half way from 1.0 back to 0.0.
  for (const auto& [t, v] : points) EXPECT_FLOAT_EQ(track.Evaluate(t), v) << t;
  // One keyframe holds its value everywhere.
  EXPECT_FLOAT_EQ(AnimFloatTrack(3.0f).Evaluate(0.7f), 3.0f);

  AnimByteTrack bytes(200);
  bytes.SetKey(1.0f, 100);
  EXPECT_EQ(bytes.Evaluate(0.5f), 150);
  EXPECT_EQ(bytes.Evaluate(0.005f), 199);  // 199.5 truncated toward zero
  // A key at exactly 1.0 is read as itself. Treating 1.0 as the wrapped start would give 200 here.
  EXPECT_EQ(bytes.Evaluate(1.0f), 100);

  AnimColorTrack colours(Color(0x00FF0080u));
  colours.SetKey(0.5f, Color(0xFF00FF81u));
  // Each channel is interpolated alone and truncated. Half way from 00 to FF or from FF to 00 is
  // 127.5, so 7F, and half way from 80 to 81 is 128.5, so 80.
  EXPECT_EQ(colours.Evaluate(0.25f), Color(0x7F7F7F80u));
  // A fraction that is no number keeps the start value instead of converting NaN to a byte.
  EXPECT_EQ(Vyr::AnimKeyValue::Lerp(Color(0x10203040u), Color(0xFFFFFFFFu), std::nanf("")), Color(0x10203040u));

  AnimPointTrack points2({0.0f, 10.0f});
  points2.SetKey(0.5f, {4.0f, 0.0f});
  // The two coordinates are interpolated separately: x goes half way from 0 to 4, y half way from
  // 10 to 0.
  EXPECT_EQ(points2.Evaluate(0.25f), (Point2D<float>{2.0f, 5.0f}));

  // A track read with a first keyframe after 0 holds that value before it.
  AnimFloatTrack late(0.0f);
  // The list is written through Keys(), because SetKey on a track without keys stores the key at
  // time 0 and could not produce this state.
  late.Keys() = {{0.4f, 2.0f}, {0.6f, 4.0f}};
  EXPECT_FLOAT_EQ(late.Evaluate(0.1f), 2.0f);
  // Half way between the keys at 0.4 and 0.6, so half way from 2 to 4.
  EXPECT_FLOAT_EQ(late.Evaluate(0.5f), 3.0f);
  EXPECT_FLOAT_EQ(late.Evaluate(0.8f), 3.0f);  // half way back to the first
  // Keyframes that share a time, and a last keyframe at 1.0.
  late.Keys() = {{0.0f, 1.0f}, {0.5f, 2.0f}, {0.5f, 6.0f}, {1.0f, 8.0f}};
  // The last key sits at 1.0, so its own 8.0 counts and the first key's 1.0 does not.
  EXPECT_FLOAT_EQ(late.Evaluate(1.0f), 8.0f);
  // Two keys at 0.5 enclose a span of zero width, where dividing the elapsed time by the span
  // would be 0/0. The check accepts whichever value results as long as it is a number.
  EXPECT_FALSE(std::isnan(late.Evaluate(0.5f)));
}

// SetKey returns the index at which the key ends up and keeps the list sorted by time. A time
// already present replaces that key's value, and a time at or below 0 changes the first key's
// value while its time stays 0.
TEST(AnimKeyTrack, SetKeyInsertsReplacesOrChangesTheFirst) {
  struct Case {
    float t;
    float v;
    size_t index;
    std::vector<AnimFloatTrack::Key> after;
  } cases[] = {
      {0.3f, 7.0f, 1, {{0.0f, 0.0f}, {0.3f, 7.0f}, {0.5f, 1.0f}}},
      {0.5f, 7.0f, 1, {{0.0f, 0.0f}, {0.5f, 7.0f}}},
      {-1.0f, 7.0f, 0, {{0.0f, 7.0f}, {0.5f, 1.0f}}},
      {0.0f, 7.0f, 0, {{0.0f, 7.0f}, {0.5f, 1.0f}}},
      {0.9f, 7.0f, 2, {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.9f, 7.0f}}},
  };
  for (const Case& c : cases) {
    AnimFloatTrack track(0.0f);
    // Every case starts from the keys 0.0 and 0.5. Setting 0.3 then lands between them at index 1
    // and makes three keys, while setting 0.5 also gives index 1 but leaves two.
    track.SetKey(0.5f, 1.0f);
    EXPECT_EQ(track.SetKey(c.t, c.v), c.index) << c.t;
    EXPECT_EQ(track.Keys(), c.after) << c.t;
  }
  AnimFloatTrack empty(0.0f);
  empty.Keys().clear();
  // The first key belongs at time 0, so the requested time 0.6 is dropped and just the value 2.0
  // is kept.
  EXPECT_EQ(empty.SetKey(0.6f, 2.0f), 0u);
  EXPECT_EQ(empty.Keys(), (std::vector<AnimFloatTrack::Key>{{0.0f, 2.0f}}));
}

TEST(AnimKeyTrack, CopyKeysAndScaleTimes) {
  AnimFloatTrack track(0.0f);
  track.SetKey(0.1f, 1.0f);
  track.SetKey(0.8f, 8.0f);
  // The keys in 0.0 to 0.2 are copied so that the range starts at 0.5: 0.0 becomes 0.5 and 0.1
  // becomes 0.6. The originals stay, and so does the key at 0.8 outside the range.
  track.CopyKeys(0.0f, 0.2f, 0.5f);
  EXPECT_EQ(track.Keys(), (std::vector<AnimFloatTrack::Key>{{0.0f, 0.0f}, {0.1f, 1.0f}, {0.5f, 0.0f}, {0.6f, 1.0f},
                                                            {0.8f, 8.0f}}));
  // Times above 1.0 after scaling are dropped: 0.6 and 0.8 would become 1.2 and 1.6. The key at
  // 0.5 lands exactly on 1.0 and survives.
  track.ScaleTimes(2.0f);
  EXPECT_EQ(track.Keys(), (std::vector<AnimFloatTrack::Key>{{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.0f}}));
  // Scaling back restores the times of the keys that survived, but the two dropped ones are lost
  // for good.
  track.ScaleTimes(0.5f);
  EXPECT_EQ(track.Keys(), (std::vector<AnimFloatTrack::Key>{{0.0f, 0.0f}, {0.1f, 1.0f}, {0.5f, 0.0f}}));
}

// Changing an animation's length keeps sprite keys at the same second by scaling their relative
// times with old length over new length. The change must go down the sprite tree, so a nested
// child is checked beside its parent.
TEST(AnimKeyTrack, ExpandAndTrimMoveSpriteKeysButNotParticleKeys) {
  StrongRef<Vyr::Animation> animation(new Vyr::Animation("a"));
  auto* sprite = new Vyr::SpriteComponent("s");
  auto* child = new Vyr::SpriteComponent("c");
  auto* particles = new Vyr::ParticleComponent("p");
  sprite->InsertObject(child, Vyr::SpriteComponent::BACK, 1);
  animation->InsertObject(sprite);
  animation->InsertObject(particles);
  for (Vyr::SpriteComponent* s : {sprite, child}) {
    s->position_keys.SetKey(0.5f, {1.0f, 1.0f});
    s->color_keys.SetKey(0.8f, Color(0u));
  }
  particles->alpha_keys.SetKey(0.5f, 0);
  // Assigning the length directly leaves the keys alone, so the next call starts from 2 s with the
  // times as set above.
  animation->length = 2.0f;
  animation->ExpandTrimLength(-1.0f);  // 2 s to 1 s: times double, 0.8 passes the end
  for (Vyr::SpriteComponent* s : {sprite, child}) {
    // The key at 0.5 doubles to exactly 1.0 and stays, while the colour key at 0.8 would lie at
    // 1.6 and is removed, leaving the track's first key.
    EXPECT_EQ(s->position_keys.Keys().back().time, 1.0f);
    EXPECT_EQ(s->color_keys.Keys().size(), 1u);
  }
  animation->ExpandTrimLength(1.0f);  // 1 s to 2 s: times halve
  EXPECT_EQ(sprite->position_keys.Keys().back().time, 0.5f);
  EXPECT_EQ(child->position_keys.Keys().back().time, 0.5f);
  EXPECT_EQ(particles->alpha_keys.Keys().back().time, 0.5f);

  // Reset and copy reach the children.
  sprite->CopyKeys(0.0f, 0.5f, 0.25f);
  // The child had keys at 0.0 and 0.5. Both lie in the copied range, whose end counts, and come
  // again at 0.25 and 0.75.
  EXPECT_EQ(child->position_keys.Keys().size(), 4u);
  sprite->ResetKeys();
  EXPECT_EQ(sprite->position_keys.Keys().size(), 1u);
  // ResetKeys cuts the sprite's own track back to its first key, while the child keeps its four
  // keys, unlike CopyKeys above, which changed both.
  EXPECT_EQ(child->position_keys.Keys().size(), 4u);
}

// ---- drawing ----

class AnimComponentDrawTest : public TextureTest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    package->files["parts.tga"] = TextureTest::MakeTga(32, 32, [](int, int) { return 0xFFFFFFFFu; });
    // The texture comes back with a reference that belongs to the fixture and is given up in
    // TearDown.
    texture = Vyr::TextureManager::Get()->GetTexture("parts.tga", true);
    ASSERT_NE(texture, nullptr);
    // Sprite ids count up from 1 in the order of these calls, so swapping the two lines changes
    // what the tests draw. The sprite component shows id 1 unless sprite_id_min says otherwise.
    texture->AddSpriteEx(0, 0, 10, 20, 5, 20);  // 1
    texture->AddSpriteEx(10, 0, 14, 4, 2, 2);   // 2
    sprite = StrongRef<Vyr::SpriteComponent>(new Vyr::SpriteComponent("face"));
    sprite->SetTexture(texture);
    // The keys at 0.5 let a render at time 0.5 read these values without interpolation, and they
    // differ from the first keys at 0.0, so a wrong time shows up.
    sprite->position_keys.SetKey(0.5f, {40.0f, 20.0f});
    sprite->rotation_keys.SetKey(0.5f, 0.5f);
    sprite->scale_keys.SetKey(0.5f, {2.0f, 3.0f});
    sprite->color_keys.SetKey(0.5f, Color(0x80FF8040u));
  }
  void TearDown() override {
    // The sprite goes first because it draws with the texture. The texture reference follows while
    // the renderer behind it still exists.
    sprite = nullptr;
    texture->Release();
    RenderFixture::TearDown();
  }
  // Makes a record by hand, as an instance would. The caller must pass it to FreeInstance while
  // the sprite is still alive.
  Vyr::RenderComponentInstance* Record(float fade = 0.0f) {
    return sprite->CreateInstance(0, LayerMask{}, nullptr, fade, 1.0f, nullptr);
  }

  Vyr::Texture* texture = nullptr;
  StrongRef<Vyr::SpriteComponent> sprite;
};

TEST_F(AnimComponentDrawTest, ALoneSpriteDrawsRotatedAndScaledWithItsKeys) {
  Vyr::RenderComponentInstance* record = Record(0.5f);  // fading in: strength 0.5
  sprite->Render(0.0f, 0, 0.5f, 0.0f, 1.0f, record, Color(0xFF808080u));
  const std::vector<d3d9::RecordedVertex> drawn = Drawn();
  // The colour key is modulated into the caller's colour first and the record's strength then
  // scales the alpha. Both steps round to bytes, so the expected value uses the same functions in
  // the same order.
  const Color expected = Color::ScaleAlpha(Color::Modulate(Color(0xFF808080u), Color(0x80FF8040u)), 0.5f);
  texture->DrawEx(1, 40.0f, 20.0f, 0.5f, 2.0f, 3.0f, 0.0f, expected.argb);
  const std::vector<d3d9::RecordedVertex> direct = Drawn();
  ASSERT_EQ(drawn.size(), direct.size());
  // Two empty lists would also have equal sizes and make the loop below check nothing.
  ASSERT_FALSE(drawn.empty());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_FLOAT_EQ(drawn[i].x, direct[i].x) << i;
    EXPECT_FLOAT_EQ(drawn[i].y, direct[i].y) << i;
    EXPECT_EQ(drawn[i].color, direct[i].color) << i;
  }
  // Outside the timeline nothing is drawn; the sprite range, frame time and direction offset change
  // nothing on screen.
  sprite->Render(0.0f, 0, 1.5f, 0.0f, 1.0f, record, Color(0xFF808080u));
  EXPECT_TRUE(Drawn().empty());
  sprite->sprite_id_max = 2;
  sprite->sprite_frame_time = 0.01f;
  sprite->sprite_dir_off = 1;
  sprite->Render(0.0f, 0, 0.5f, 0.0f, 1.0f, record, Color(0xFF808080u));
  const std::vector<d3d9::RecordedVertex> again = Drawn();
  ASSERT_EQ(again.size(), drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_FLOAT_EQ(again[i].x, drawn[i].x) << i;
  sprite->FreeInstance(record);
}

TEST_F(AnimComponentDrawTest, ASpriteWithChildrenDrawsThemInItsFrame) {
  auto* child = new Vyr::SpriteComponent("pupil");
  child->SetTexture(texture);
  child->sprite_id_min = 2;
  // A key at time 0 changes the first key, so the child stands at (3, 4) for the whole timeline.
  child->position_keys.SetKey(0.0f, {3.0f, 4.0f});
  // The FRONT group is drawn after the parent, which fixes the order of the vertices compared
  // below.
  sprite->InsertObject(child, Vyr::SpriteComponent::FRONT, 1);
  Vyr::RenderComponentInstance* record = Record();
  const d3d9::D3DXMATRIX before = DX8::GetTransform();
  sprite->Render(0.0f, 0, 0.5f, 0.0f, 1.0f, record, Color(0xFFFFFFFFu));
  const std::vector<d3d9::RecordedVertex> vertices = Drawn();
  // The parent moves the global transform to draw its children and has to put it back, or whatever
  // is drawn next would inherit its frame.
  EXPECT_EQ(DX8::GetTransform(), before);
  // The same sprite at the origin of the frame (moved, scaled and turned back by the keyframe
  // rotation), unturned, then the child at its own keyframe position.
  DX8::Translate(40.0f, 20.0f);
  DX8::Scale(2.0f, 3.0f);
  DX8::Rotate(0.0f, 0.0f, -0.5f);
  texture->Draw(1, 0.0f, 0.0f, 0.0f, Color::Modulate(Color(0xFFFFFFFFu), Color(0x80FF8040u)).argb);
  // The child's colour key still has its white default. White times white goes through Modulate as
  // well, so any rounding there is part of the expected value.
  texture->DrawEx(2, 3.0f, 4.0f, 0.0f, 1.0f, 1.0f, 0.0f, Color::Modulate(Color(0xFFFFFFFFu), Color(0xFFFFFFFFu)).argb);
  DX8::SetTransform(before);
  const std::vector<d3d9::RecordedVertex> direct = Drawn();
  ASSERT_EQ(vertices.size(), direct.size());
  for (size_t i = 0; i < direct.size(); ++i) {
    EXPECT_FLOAT_EQ(vertices[i].x, direct[i].x) << i;
    EXPECT_FLOAT_EQ(vertices[i].y, direct[i].y) << i;
    EXPECT_EQ(vertices[i].color, direct[i].color) << i;
  }
  sprite->FreeInstance(record);
}

TEST_F(AnimComponentDrawTest, AMergedSpriteBlendsFromTheComponentItReplaced) {
  StrongRef<Vyr::SpriteComponent> old(new Vyr::SpriteComponent("face"));
  // Setting time 0 makes each of these tracks constant, so the old component gives the same values
  // at any previous time. Its rotation stays at 0.
  old->position_keys.SetKey(0.0f, {20.0f, 0.0f});
  old->scale_keys.SetKey(0.0f, {4.0f, 1.0f});
  old->color_keys.SetKey(0.0f, Color(0x00000000u));
  Vyr::RenderComponentInstance* record = Record();
  // The record holds a counted reference to the component it replaces. It is added by hand here
  // because the pointer is assigned directly, and the render at full weight gives it up.
  old->AddRef();
  record->replaced_component = old.Get();
  // The new keys at 0.5, the old ones at the previous time 0.0, half way.
  sprite->Render(0.0f, 0, 0.5f, 0.0f, 0.5f, record, Color(0xFFFFFFFFu));
  const std::vector<d3d9::RecordedVertex> drawn = Drawn();
  const Color to = Color::Modulate(Color(0xFFFFFFFFu), Color(0x80FF8040u));
  // The old colour is zero in all channels, so half way is half of each new channel, truncated.
  const Color mixed(uint8_t(to.r() / 2), uint8_t(to.g() / 2), uint8_t(to.b() / 2), uint8_t(to.a() / 2));
  // Half way between old and new: position (20, 0) and (40, 20) give (30, 10), rotation 0 and 0.5
  // give 0.25, scale (4, 1) and (2, 3) give (3, 2).
  texture->DrawEx(1, 30.0f, 10.0f, 0.25f, 3.0f, 2.0f, 0.0f, mixed.argb);
  const std::vector<d3d9::RecordedVertex> direct = Drawn();
  ASSERT_EQ(drawn.size(), direct.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i].x, direct[i].x, 1e-3) << i;
    EXPECT_NEAR(drawn[i].y, direct[i].y, 1e-3) << i;
    EXPECT_EQ(drawn[i].color, direct[i].color) << i;
  }
  EXPECT_EQ(record->replaced_component, old.Get());
  // At full weight the replaced component is let go.
  sprite->Render(0.0f, 0, 0.5f, 0.0f, 1.0f, record, Color(0xFFFFFFFFu));
  EXPECT_EQ(record->replaced_component, nullptr);
  // The local reference is the one left, so the render released the component as well as clearing
  // the pointer.
  EXPECT_EQ(old->GetRefCount(), 1);
  // Empties the vertices of the last render, which no check here uses.
  Drawn();
  sprite->FreeInstance(record);
}

// ---- particles ----

class ParticleComponentTest : public VyrTest::FreshRootTest {
 protected:
  void SetUp() override {
    FreshRootTest::SetUp();
    effect = StrongRef<Vyr::ParticleEffect>(new Vyr::ParticleEffect("effects\\glow.vyr"));
    component = StrongRef<Vyr::ParticleComponent>(new Vyr::ParticleComponent("glow"));
    component->SetEffect(effect.Get());
  }
  // Lists the instances the effect currently holds, which shows whether a record has placed or
  // removed one.
  std::vector<Vyr::Object*> Placed() {
    std::vector<Vyr::Object*> out;
    effect->EnumObjects(Vyr::ParticleEffect::INSTANCES, out);
    return out;
  }
  StrongRef<Vyr::ParticleEffect> effect;
  StrongRef<Vyr::ParticleComponent> component;
};

TEST_F(ParticleComponentTest, ARecordPlacesItsOwnEffectInstanceUntilItIsFreed) {
  auto* record = static_cast<Vyr::ParticleComponentInstance*>(
      component->CreateInstance(0, LayerMask{}, nullptr, 0.0f, 0.0f, nullptr));
  ASSERT_NE(record->effect_instance, nullptr);
  EXPECT_EQ(record->effect_instance->GetName(), "anim_inst");
  // A new instance stands at this fixed place until the first UpdateInstance moves it to the
  // position key.
  EXPECT_EQ(record->effect_instance->GetPosition(), (Vyr::Point3D<float>{100.0f, 100.0f, 0.0f}));
  EXPECT_EQ(record->effect_instance->GetEffect(), effect.Get());
  EXPECT_EQ(Placed(), std::vector<Vyr::Object*>{record->effect_instance});

  component->position_keys.SetKey(0.5f, {6.0f, -2.0f});
  component->rotation_keys.SetKey(0.5f, 1.0f);
  component->scale_keys.SetKey(0.5f, 3.0f);
  component->alpha_keys.SetKey(0.5f, 128);
  EXPECT_FALSE(component->UpdateInstance(record, 0.0f, 0, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(record->effect_instance->GetPosition(), (Vyr::Point3D<float>{6.0f, -2.0f, 0.0f}));
  EXPECT_FLOAT_EQ(record->effect_instance->rotation, 1.0f);
  // The component has one scale key for both axes.
  EXPECT_EQ(record->effect_instance->scale, (Point2D<float>{3.0f, 3.0f}));
  // Opacity: the key times the colour's alpha, over 256, times the record's strength.
  record->fade = -0.5f;
  component->Render(0.0f, 0, 0.5f, 0.0f, 1.0f, record, Color(0xFF000000u));
  // 128 times 255 over 256 is 127.5, cut to 127. Strength 0.5 makes that 63.5, cut to 63, which is
  // then divided by 255.
  EXPECT_FLOAT_EQ(record->effect_instance->power, 63.0f / 255.0f);

  component->FreeInstance(record);
  EXPECT_TRUE(Placed().empty());
}

TEST_F(ParticleComponentTest, AMergeOfTheSameEffectKeepsTheRunningParticles) {
  auto* old = static_cast<Vyr::ParticleComponentInstance*>(
      component->CreateInstance(0, LayerMask{}, nullptr, 0.0f, 0.0f, nullptr));
  Vyr::EffectInstObj* running = old->effect_instance;
  StrongRef<Vyr::ParticleComponent> same(new Vyr::ParticleComponent("glow"));
  same->SetEffect(effect.Get());
  // The last argument is the record being replaced. As both components use the same effect, its
  // running instance moves to the new record.
  auto* carried =
      static_cast<Vyr::ParticleComponentInstance*>(same->CreateInstance(0, LayerMask{}, nullptr, 0.0f, 0.0f, old));
  EXPECT_EQ(carried->effect_instance, running);
  // The instance changes owner instead of being shared, so freeing the old record later cannot
  // remove it from under the new one.
  EXPECT_EQ(old->effect_instance, nullptr);
  // Another effect gets no instance for the record's life.
  StrongRef<Vyr::ParticleEffect> otherEffect(new Vyr::ParticleEffect("effects\\other.vyr"));
  StrongRef<Vyr::ParticleComponent> other(new Vyr::ParticleComponent("glow"));
  other->SetEffect(otherEffect.Get());
  auto* none =
      static_cast<Vyr::ParticleComponentInstance*>(other->CreateInstance(0, LayerMask{}, nullptr, 0.0f, 0.0f, carried));
  EXPECT_EQ(none->effect_instance, nullptr);
  EXPECT_EQ(carried->effect_instance, running);
  // Without an effect a record has no instance.
  StrongRef<Vyr::ParticleComponent> empty(new Vyr::ParticleComponent("empty"));
  Vyr::RenderComponentInstance* bare = empty->CreateInstance(0, LayerMask{}, nullptr, 0.0f, 0.0f, nullptr);
  EXPECT_EQ(static_cast<Vyr::ParticleComponentInstance*>(bare)->effect_instance, nullptr);
  // The records belong to different components, so each is freed through the component it points
  // to.
  for (Vyr::RenderComponentInstance* r : {static_cast<Vyr::RenderComponentInstance*>(old),
                                          static_cast<Vyr::RenderComponentInstance*>(carried),
                                          static_cast<Vyr::RenderComponentInstance*>(none), bare})
    r->component->FreeInstance(r);
  EXPECT_TRUE(Placed().empty());
}

// ---- sound ----

using SoundComponentTest = VyrTest::FreshRootTest;

// The number of draws is measured from outside: a second generator with the same seed is advanced
// by the expected count, and the next numbers of both agree when Fire used exactly that many. Gain
// and pitch cost one draw each when minimum and maximum differ, and none when they are equal.
TEST_F(SoundComponentTest, OnlyRangesDrawFromTheSharedGenerator) {
  StrongRef<Vyr::Sound> sound(new Vyr::Sound("sounds\\step.ogg"));
  struct Case {
    float minGain, maxGain, minPitch, maxPitch;
    int draws;
  } cases[] = {{1, 1, 1, 1, 0}, {0.5f, 1, 1, 1, 1}, {1, 1, 0.5f, 2, 1}, {0.5f, 1, 0.5f, 2, 2}};
  for (const Case& c : cases) {
    StrongRef<Vyr::SoundComponent> step(new Vyr::SoundComponent("step"));
    step->SetSound(sound.Get());
    step->min_gain = c.minGain;
    step->max_gain = c.maxGain;
    step->min_pitch = c.minPitch;
    step->max_pitch = c.maxPitch;
    // The generator is shared by the whole program, so it is seeded again for each case to forget
    // the draws of the one before.
    Vyr::VisualRandomEngine().seed(77);
    Vyr::RandomEngine reference(77);
    for (int i = 0; i < c.draws; ++i) reference.Next();
    step->Fire();
    EXPECT_EQ(Vyr::VisualRandomEngine().Next(), reference.Next()) << c.draws;
  }
  // Without a sound nothing is drawn.
  StrongRef<Vyr::SoundComponent> silent(new Vyr::SoundComponent("silent"));
  silent->min_gain = 0.0f;
  Vyr::VisualRandomEngine().seed(5);
  silent->Fire();
  EXPECT_EQ(Vyr::VisualRandomEngine().Next(), Vyr::RandomEngine(5).Next());
  EXPECT_FLOAT_EQ(silent->event_time, 0.5f);
}

}  // namespace
