// Emitter body parts: their elements and instance names, polygon binding, part-instance control,
// emission at points and along polygons, the fast-forward after a turn and the records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/hier_body_part_mpp_emitter.h"
#include "engine/anim/hier_body_part_point_emitter.h"
#include "engine/anim/hier_element_p_effect_mp.h"
#include "engine/anim/hier_element_particle_effect.h"
#include "engine/anim/hier_emitters.h"
#include "engine/anim/hier_mp_particle_instance.h"
#include "engine/fx/polygon_shape_emitter.h"
#include "engine/storage/stream_serializator.h"
#include "tests/engine/anim/effects_fixture.h"

namespace {

using AnimTest::Square;
using Vyr::HierBodyPartMPPEmitter;
using Vyr::HierBodyPartPointEmitter;
using Vyr::HierElementParticleEffect;
using Vyr::HierElementPEffectMP;
using Vyr::HierEmitterPartInstance;
using Vyr::HierHierarchy;
using Vyr::HierHierarchyInstance;
using Vyr::HierPolygon;
using Vyr::HierPolyGroup;
using Vyr::Point2D;
using Vyr::StrongRef;

// The polygon comes back as a bare pointer: the caller hands it to a group or puts it in a
// StrongRef. The name matters as much as the shape, since a polygon emitter's elements find their
// polygon by name. The default outline has a perimeter of 4 x 10 = 40.
HierPolygon* NamedPolygon(const std::string& name, std::vector<Point2D<float>> points = Square(), int direction = 0) {
  auto* polygon = new HierPolygon(name);
  polygon->points = std::move(points);
  polygon->direction = direction;
  return polygon;
}

// The default name has to stand on the part before the elements go in, because AddElement writes
// it into an element whose own name is empty. Of the four elements three end up as "fx" and one
// keeps "aa", so the set of names holds two entries.
TEST(EmitterParts, ElementsWithoutANameTakeTheDefaultAndEachNameCountsOnce) {
  StrongRef<HierBodyPartPointEmitter> part(new HierBodyPartPointEmitter("torch"));
  part->m_DefaultInstanceName = "fx";
  std::vector<HierElementParticleEffect*> elements;
  for (const char* name : {"", "", "aa", ""}) {
    elements.push_back(new HierElementParticleEffect("spark"));
    elements.back()->m_InstanceName = name;
    part->AddElement(elements.back());
  }
  ASSERT_EQ(part->Elements().size(), 4u);
  EXPECT_EQ(elements[0]->m_InstanceName, "fx");
  EXPECT_EQ(elements[2]->m_InstanceName, "aa");
  EXPECT_EQ(part->InstanceNames(), (std::set<std::string>{"aa", "fx"}));
  EXPECT_EQ(part->m_Kind, Vyr::HierBodyPart::KIND_POINT_EMITTER);
  // The temporary StrongRef lives to the end of the full expression, so m_Kind is read while the
  // unnamed part still exists.
  EXPECT_EQ(StrongRef<HierBodyPartMPPEmitter>(new HierBodyPartMPPEmitter())->m_Kind,
            Vyr::HierBodyPart::KIND_POLYGON_EMITTER);
}

// An emitter answers 0 for a refused object just as for an accepted one, so the return value
// cannot tell the two apart. What shows the refusal is that Elements() stays empty.
TEST(EmitterParts, EachEmitterTakesOnlyItsOwnElementKind) {
  StrongRef<HierBodyPartPointEmitter> point(new HierBodyPartPointEmitter("torch"));
  StrongRef<HierBodyPartMPPEmitter> polygon(new HierBodyPartMPPEmitter("flames"));
  struct Case {
    const char* what;
    Vyr::HierBodyPart* part;
    StrongRef<Vyr::Object> object;
  };
  // Each object sits in a StrongRef of its case, which keeps it alive through the refused insert
  // and frees it afterwards. The two parts are shared between cases, so one wrongly accepted
  // object would also fail the later cases of that part.
  const Case cases[] = {
      {"polygon element into a point emitter", point.Get(), StrongRef<Vyr::Object>(new HierElementPEffectMP())},
      {"sprite into a point emitter", point.Get(), StrongRef<Vyr::Object>(new Vyr::HierElementSprite())},
      {"point element into a polygon emitter", polygon.Get(), StrongRef<Vyr::Object>(new HierElementParticleEffect())},
      {"sprite into a polygon emitter", polygon.Get(), StrongRef<Vyr::Object>(new Vyr::HierElementSprite())},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.part->InsertObject(c.object.Get(), 0, 1), 0) << c.what;
    EXPECT_TRUE(c.part->Elements().empty()) << c.what;
  }
  // A polygon element takes a polygon and nothing else.
  StrongRef<HierElementPEffectMP> element(new HierElementPEffectMP("flame_00"));
  // Unlike the emitter parts above, the element reports a refusal: VYR_GROUP_NONE for null or a
  // sprite, 0 for a polygon. The null result of GetPolygon between the calls shows that a refused
  // object leaves the element unbound.
  StrongRef<HierPolygon> square(NamedPolygon("00"));
  StrongRef<Vyr::HierElementSprite> sprite(new Vyr::HierElementSprite());
  EXPECT_EQ(element->InsertObject(nullptr), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(element->InsertObject(sprite.Get()), Vyr::VYR_GROUP_NONE);
  EXPECT_EQ(element->GetPolygon(), nullptr);
  EXPECT_EQ(element->InsertObject(square.Get()), 0);
  EXPECT_EQ(element->GetPolygon(), square.Get());
}

// Binding works from both sides. SetPolyGroup binds the elements already in the part, and
// AddElement binds a newcomer to the group already set, so the order in which a figure is put
// together does not matter.
TEST(EmitterParts, ElementsBindToTheGroupsPolygonsByTheirNamesEnd) {
  StrongRef<HierBodyPartMPPEmitter> part(new HierBodyPartMPPEmitter("flames"));
  StrongRef<HierPolygon> kept(NamedPolygon("kept"));
  std::vector<HierElementPEffectMP*> elements;
  for (const char* name : {"flame_01", "flame_02", "flame_03"}) {
    elements.push_back(new HierElementPEffectMP(name));
    part->AddElement(elements.back());
  }
  // This element has a polygon before the group arrives, and the group holds no "03". A name that
  // finds no match leaves the earlier polygon in place instead of clearing it.
  elements[2]->SetPolygon(kept.Get());
  StrongRef<HierPolyGroup> group(new HierPolyGroup("Effects"));
  HierPolygon* p01 = NamedPolygon("01");
  HierPolygon* firstP02 = NamedPolygon("02");
  // A second polygon named "02", placed at x = 50 to 60. Both stay in the group, and the pointer
  // comparison below tells which of them the element took.
  HierPolygon* lastP02 = NamedPolygon("02", Square(50));
  for (HierPolygon* p : {p01, firstP02, lastP02}) group->AddPolygon(p);

  part->SetPolyGroup(group.Get());
  EXPECT_EQ(part->GetPolyGroup(), group.Get());
  EXPECT_EQ(elements[0]->GetPolygon(), p01);
  EXPECT_EQ(elements[1]->GetPolygon(), lastP02);  // the last of the group's polygons of that name
  EXPECT_EQ(elements[2]->GetPolygon(), kept.Get());

  // An element inserted later is bound by the text after its last underscore.
  auto* late = new HierElementPEffectMP("big_flame_02");
  part->AddElement(late);
  ASSERT_NE(late->GetPolygon(), nullptr);
  EXPECT_EQ(late->GetPolygon()->GetName(), "02");
  // A name without an underscore has no end part to look up, so the element stays without a
  // polygon. It still joins the part, which is why the count at the end is 3 + 2 = 5.
  auto* unnamed = new HierElementPEffectMP("flame");
  part->AddElement(unnamed);
  EXPECT_EQ(unnamed->GetPolygon(), nullptr);

  // A polygon group handed to the part as a child becomes its group.
  StrongRef<HierPolyGroup> other(new HierPolyGroup("Other"));
  EXPECT_EQ(part->InsertObject(other.Get()), 0);
  EXPECT_EQ(part->GetPolyGroup(), other.Get());
  EXPECT_EQ(part->Elements().size(), 5u);
}

// A group that follows the very emitter that uses it: the emitter holds the group, so the group's
// link back to its part must not hold the part, or neither is ever freed.
TEST(EmitterParts, AGroupFollowingItsOwnEmitterGoesWithTheHierarchyMadeOrLoaded) {
  StrongRef<HierHierarchy> hierarchy(new HierHierarchy("cycle.hier"));
  auto* flames = new HierBodyPartMPPEmitter("flames");
  hierarchy->InsertObject(flames, HierHierarchy::BODY_PARTS, 1);
  auto* flame = new HierElementPEffectMP("flame_00");
  flames->AddElement(flame);
  // The hierarchy is given the group first, then the two links that close the circle are made:
  // group to part through SetParentBodyPart, part to group through SetPolyGroup.
  auto* group = new HierPolyGroup("Effects");
  group->AddPolygon(NamedPolygon("00"));
  hierarchy->InsertObject(group, HierHierarchy::POLY_GROUPS, 1);
  group->SetParentBodyPart(flames);
  flames->SetPolyGroup(group);
  ASSERT_EQ(group->GetParentBodyPart(), flames);

  // The circle goes through a save and a load as well, because the reader makes the two links by
  // its own path and must also leave the backward one without a hold on the part.
  StrongRef<Vyr::Object> loaded(AnimTest::Load(AnimTest::Save(hierarchy.Get())));
  auto* h = Vyr::Cast<HierHierarchy>(loaded.Get());
  // The null check has to come before the Release below, which would otherwise go through an empty
  // reference. That Release matters to the end of the test: with one reference left over, dropping
  // the holder would not free the figure.
  ASSERT_NE(h, nullptr);
  loaded->Release();  // the one Load handed over
  ASSERT_EQ(h->PolyGroups().size(), 1u);
  ASSERT_EQ(h->BodyParts().size(), 1u);
  EXPECT_EQ(h->PolyGroups()[0]->GetParentBodyPart(), h->BodyParts()[0]);

  // The holder comes in by reference so that the lambda can drop the figure's last reference
  // itself. The weak references are taken first, since `figure` dangles once `held` is cleared and
  // only they can still be asked. The holder is `auto` because the two callers hold different
  // StrongRef types.
  auto goesWhole = [](auto& held, HierHierarchy* figure) {
    Vyr::WeakRef part(figure->BodyParts()[0]);
    Vyr::WeakRef partsGroup(figure->PolyGroups()[0]);
    held = nullptr;
    EXPECT_FALSE(part.IsAlive());
    EXPECT_FALSE(partsGroup.IsAlive());
  };
  goesWhole(loaded, h);
  goesWhole(hierarchy, hierarchy.Get());
}

// The square of side 10 gives a perimeter of 40 and bounds from (0, 0) to (10, 10). SetOffset(5,
// 0) shifts the stored bounds to (5, 0) and (15, 10), so code that changes an offset should go
// through it to keep the bounds in step.
TEST(EmitterParts, APolygonGivesPerimeterAndBoundsThatMoveWithTheOffset) {
  StrongRef<HierElementPEffectMP> element(new HierElementPEffectMP("flame_00"));
  StrongRef<HierPolygon> square(NamedPolygon("00"));
  element->SetPolygon(square.Get());
  EXPECT_FLOAT_EQ(element->m_Perimeter, 40.0f);
  EXPECT_EQ(element->m_BoundsMin, (Point2D<float>{0, 0}));
  EXPECT_EQ(element->m_BoundsMax, (Point2D<float>{10, 10}));
  element->SetOffset(5, 0);
  EXPECT_EQ(element->m_BoundsMin, (Point2D<float>{5, 0}));
  EXPECT_EQ(element->m_BoundsMax, (Point2D<float>{15, 10}));
  EXPECT_EQ(element->Offset, (Point2D<int32_t>{5, 0}));
  // A recomputation takes the bounds from the points again, without the offset.
  element->SetPolygon(square.Get());
  EXPECT_EQ(element->m_BoundsMin, (Point2D<float>{0, 0}));
}

// A figure of a sprite body, a point emitter "torch" and a polygon emitter "flames", in two
// directions. Each emitter runs its own effect.
class EmitterFigureTest : public AnimTest::EffectsFixture {
 protected:
  // The path differs from kEffect so that the manager can hold both effects at once and a loaded
  // hierarchy can find each of them again by its name.
  static constexpr const char* kOutlineEffect = "effects\\outline.vyr";
  // The steps build on each other: effects go into the manager, then parts, effects and polygon
  // group are joined, then the directions are filled. The instance comes last, because a part
  // instance makes its effect instances from the part's effect and instance names as they stand at
  // that moment.
  void SetUp() override {
    EffectsFixture::SetUp();
    outlineEffect = StrongRef<Vyr::ParticleEffect>(new Vyr::ParticleEffect(kOutlineEffect));
    outlineEffect->effectTime = 100.0f;
    auto* emitter = new Vyr::PolygonShapeEmitter("outline");
    // With this flag the emitter takes its outline from the effect instance instead of its own
    // points. The small triangle set below has a slanted side through (0.5, 0.5), which is on no
    // edge of the square, so particles born along the triangle would fail the edge check.
    emitter->expectPolyProvider = true;
    emitter->emitType = 1;
    emitter->emitRate = 200;
    // A life of 100 outlasts the fractions of a second the tests run. No particle dies in between,
    // so an unchanged particle count really means that none was born.
    emitter->partLife = {100, 100};
    emitter->SetPoints({{0, 0}, {1, 0}, {1, 1}});
    outlineEffect->InsertObject(emitter, Vyr::ParticleEffect::ELEMENTS, 1);
    ASSERT_EQ(Vyr::EffectManager::Get()->InsertObject(outlineEffect.Get()), 0);

    hierarchy = StrongRef<HierHierarchy>(new HierHierarchy("emitters.hier"));
    hierarchy->direction_count = 2;
    auto* body = new Vyr::HierBodyPart("body");
    torch = new HierBodyPartPointEmitter("torch");
    torch->m_DefaultInstanceName = "fx";
    flames = new HierBodyPartMPPEmitter("flames");
    flames->m_DefaultInstanceName = "fire";
    // The casts give the braced list one element type, without which the loop does not compile.
    // The order fixes the indices used throughout: body 0, torch 1, flames 2.
    for (Vyr::HierBodyPart* part : {static_cast<Vyr::HierBodyPart*>(body), static_cast<Vyr::HierBodyPart*>(torch),
                                    static_cast<Vyr::HierBodyPart*>(flames)})
      hierarchy->InsertObject(part, HierHierarchy::BODY_PARTS, 1);
    torch->SetEffect(effect.Get());
    flames->SetEffect(outlineEffect.Get());
    auto* group = new HierPolyGroup("Effects");
    group->AddPolygon(NamedPolygon("00", Square(), 0));
    group->AddPolygon(NamedPolygon("01", {{0, 0}, {5, 5}}, 1));  // too few points to emit along
    hierarchy->InsertObject(group, HierHierarchy::POLY_GROUPS, 1);
    // The group is set before the elements exist, so each flame is bound as AddElement takes it:
    // "flame_00" to the square, "flame_01" to the two-point line.
    flames->SetPolyGroup(group);
    for (int d = 0; d < 2; ++d) {
      auto* direction = new Vyr::HierDirection("dir" + std::to_string(d));
      hierarchy->InsertObject(direction, HierHierarchy::DIRECTIONS, 1);
      auto* sprite = new Vyr::HierElementSprite("body");
      // Each element is entered twice: in its body part, which says what kind of thing it is and
      // which effect it runs, and in the direction, which says when it is shown. The same pattern
      // follows for spark and flame.
      body->AddElement(sprite);
      direction->AddElement(sprite);
      auto* spark = new HierElementParticleEffect("spark");
      // This offset is added to the figure's position: drawn at (100, 200), the torch effect runs
      // at (103, 204).
      spark->Offset = {3, 4};
      torch->AddElement(spark);
      direction->AddElement(spark);
      auto* flame = new HierElementPEffectMP("flame_0" + std::to_string(d));
      flames->AddElement(flame);
      direction->AddElement(flame);
    }
    hierarchy->BuildDirectionTable();
    instance.reset(hierarchy->CreateInstance());
    ASSERT_TRUE(instance);
  }
  // Taken down from user to used: the instance, then the hierarchy it was made from, then the
  // effect both of them refer to. The outline effect leaves the manager's table while this
  // reference still keeps it alive, and the base class does the same for the probe effect.
  void TearDown() override {
    instance.reset();
    hierarchy = nullptr;
    Vyr::EffectManager::Get()->RemoveObject(outlineEffect.Get());
    outlineEffect = nullptr;
    EffectsFixture::TearDown();
  }
  // The cast gives null for a part instance that is not an emitter's. Index 1 is the torch and 2
  // the flames.
  HierEmitterPartInstance* Part(uint32_t index) const {
    return dynamic_cast<HierEmitterPartInstance*>(instance->GetPart(index));
  }
  Vyr::EffectInstanceBase* Flame() const { return Part(2)->Find("fire"); }
  // Collects the live particles by walking the instance's linked list. The pointers still belong
  // to that list, so the result is a snapshot to be used only while those particles live.
  std::vector<Vyr::Particle*> FlameParticles() const {
    std::vector<Vyr::Particle*> out;
    for (Vyr::Particle* p = ListOf(*Flame())->first; p; p = p->next) out.push_back(p);
    return out;
  }

  StrongRef<Vyr::ParticleEffect> outlineEffect;
  StrongRef<HierHierarchy> hierarchy;
  HierBodyPartPointEmitter* torch = nullptr;
  HierBodyPartMPPEmitter* flames = nullptr;
  std::unique_ptr<HierHierarchyInstance> instance;
};

// Effect instances belong to the part instance and not to the shared hierarchy: a second figure
// from the same hierarchy gets its own "fx". Stopping or restarting one figure's effects therefore
// leaves the other's alone.
TEST_F(EmitterFigureTest, EachInstanceGetsOneBoundEffectInstancePerName) {
  ASSERT_NE(Part(1), nullptr);
  ASSERT_EQ(Part(1)->m_Effects.size(), 1u);
  EXPECT_EQ(Part(1)->Find("fx")->GetEffect(), effect.Get());
  EXPECT_EQ(Part(1)->Find("nope"), nullptr);
  EXPECT_EQ(Part(1)->m_Effects.size(), 1u);  // a lookup makes no entry
  ASSERT_NE(Flame(), nullptr);
  // The polygon emitter needs this special instance type because the outline reaches the effect
  // through it; it is what answers as IPolyProvider when the effect emits.
  EXPECT_NE(dynamic_cast<Vyr::HierMPParticleInstance*>(Flame()), nullptr);
  EXPECT_FLOAT_EQ(Part(1)->m_Alpha, 1.0f);
  EXPECT_EQ(Part(1)->GetState(), 3);
  std::unique_ptr<HierHierarchyInstance> other(hierarchy->CreateInstance());
  EXPECT_NE(dynamic_cast<HierEmitterPartInstance*>(other->GetPart(1))->Find("fx"), Part(1)->Find("fx"));
}

TEST_F(EmitterFigureTest, ControlMovesTheStateAndTheEffectsTogether) {
  struct Case {
    std::vector<int32_t> commands;
    int32_t state;
    bool stopped;
  };
  // A fresh emitter is in state 3 and running. Command 2 takes it to state 4 and stops its
  // effects; 1 and 0 both bring it back to 3. An unknown command such as 7 changes nothing, so
  // after {2, 7} the emitter is still stopped in state 4.
  const Case cases[] = {
      {{}, 3, false}, {{2}, 4, true}, {{2, 1}, 3, false}, {{2, 0}, 3, false}, {{2, 7}, 4, true},
  };
  for (const Case& c : cases) {
    // A new instance for each case, so that the commands start from state 3 and not from where the
    // case before ended.
    instance.reset(hierarchy->CreateInstance());
    for (int32_t command : c.commands) instance->ControlEmitters(command);
    for (uint32_t k : {1u, 2u}) {
      EXPECT_EQ(instance->GetPart(k)->GetState(), c.state) << c.commands.size() << " " << k;
      for (auto& [name, effectInstance] : Part(k)->m_Effects) EXPECT_EQ(effectInstance->IsStopped(), c.stopped) << name;
    }
    // The body is a sprite part and takes no part in emitter control: its state reads 5 whatever
    // was sent.
    EXPECT_EQ(instance->GetPart(0)->GetState(), 5);
  }
}

// The part stands outside the hierarchy and knows its effect only by name, so CreateInstance has
// to look it up. When that fails, it logs the name and still returns a usable part instance, only
// with an empty effect map.
TEST_F(EmitterFigureTest, AnEffectThatCannotBeLoadedLeavesTheInstancesWithoutEffects) {
  StrongRef<HierBodyPartPointEmitter> lost(new HierBodyPartPointEmitter("lost"));
  lost->m_EffectName = "effects\\missing.vyr";
  lost->AddElement(new HierElementParticleEffect("spark"));
  std::unique_ptr<Vyr::HierIBodyPartInstance> part(lost->CreateInstance());
  EXPECT_TRUE(log->Contains("Effect Resource <effects\\missing.vyr> not found..."));
  EXPECT_TRUE(dynamic_cast<HierEmitterPartInstance*>(part.get())->m_Effects.empty());
  // Stop and start must also work on an instance without effects, since a figure passes its
  // commands on without asking whether the load went well.
  part->Control(2);
  part->Control(0);
  EXPECT_EQ(lost->GetEffect(), nullptr);
}

// An update does not run its own step at once. The step waits for a draw, and if the next update
// comes first it is simulated without drawing. So two updates make one probe call with lastDraw
// false, and the render then draws the second step.
TEST_F(EmitterFigureTest, APointRunsItsEffectAtTheElementWithThePartsAlpha) {
  instance->Update(0.25f, 100, 200);
  instance->Update(0.25f, 100, 200);
  EXPECT_EQ(probe->calls, 1);
  EXPECT_EQ(probe->lastOrigin, (Vyr::Point3D<float>{103, 204, 0}));
  EXPECT_FLOAT_EQ(probe->lastPower, 1.0f);
  EXPECT_FALSE(probe->lastDraw);
  instance->Render(0.0f, 1, Vyr::Color(0x80FFFFFFu), false, 100, 200);
  EXPECT_TRUE(probe->lastDraw);
  // The alpha byte 0x80 is 128, so the effect gets a power of 128 / 255, about 0.502.
  EXPECT_FLOAT_EQ(probe->lastPower, 128.0f / 255.0f);
  // Emitters are special parts: a pass that skips them draws no effect.
  probe->lastDraw = false;
  // Puts a new step in waiting, so that the skipped pass is refused for being a pass without
  // special parts and not because there was nothing to draw.
  instance->Update(0.25f, 100, 200);
  instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), true, 100, 200);
  EXPECT_FALSE(probe->lastDraw);
  // A part faded out draws nothing.
  instance->SetBodyPartShow("torch", false, 0.0f);
  instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 100, 200);
  EXPECT_FALSE(probe->lastDraw);
}

// The outline handed to the effect is relative to the figure, while the particles stand in world
// coordinates. That is why the provider's polygon equals Square() as it is, and the particle check
// first subtracts (100, 200).
TEST_F(EmitterFigureTest, APolygonEmitsAlongTheElementsOutlineAndNotAlongTooShortOnes) {
  instance->Update(0.1f, 100, 200);
  instance->Update(0.1f, 100, 200);
  instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 100, 200);
  auto* provider = static_cast<Vyr::IPolyProvider*>(Flame()->CastTo(Vyr::IPolyProvider::StaticClass()));
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->GetPolygon(), Square());
  EXPECT_FLOAT_EQ(provider->GetPerimeter(), 40.0f);
  EXPECT_EQ(provider->GetBoundsMax(), (Point2D<float>{10, 10}));
  const std::vector<Vyr::Particle*> born = FlameParticles();
  ASSERT_GT(born.size(), 20u);
  for (const Vyr::Particle* p : born) {
    const float x = p->x - 100, y = p->y - 200;
    EXPECT_TRUE(x >= -0.01f && x <= 10.01f && y >= -0.01f && y <= 10.01f) << x << "," << y;
    // Being inside the square is not enough: a particle must lie within 0.01 of one of the four
    // sides, which tells emission along the outline from emission over the area.
    const bool onEdge = std::abs(x) < 0.01f || std::abs(x - 10) < 0.01f || std::abs(y) < 0.01f || std::abs(y - 10) < 0.01f;
    EXPECT_TRUE(onEdge) << x << "," << y;
  }
  // Direction 1's polygon has two points: its element feeds nothing to the effect.
  instance->SetCurrentDir(1);
  // Count and clock are noted before three more frames of 0.1 s. If the two-point outline still
  // drove the effect, the clock would move on by about 0.3; both staying put shows that the
  // instance is not stepped at all.
  const size_t before = born.size();
  const float clock = Flame()->clock;
  for (int frame = 0; frame < 3; ++frame) {
    instance->Update(0.1f, 100, 200);
    instance->Render(0.0f, 1, Vyr::Color(0xFFFFFFFFu), false, 100, 200);
  }
  EXPECT_EQ(FlameParticles().size(), before);
  EXPECT_FLOAT_EQ(Flame()->clock, clock);
}

TEST_F(EmitterFigureTest, ATurnRestartsTheEffectsAndAPolygonEmitterFastForwards) {
  // The flames run the probe effect, twice as fast as the clock.
  effect->speedMultiplier = 2.0f;
  // The instance made in SetUp still runs the outline effect, so each case below creates a new one
  // after this change.
  flames->SetEffect(effect.Get());
  flames->m_NumUpdatesToFfwd = 10;
  flames->m_UpdateStepWhileFfwd = 0.1f;
  torch->m_NumUpdatesToFfwd = 10;
  torch->m_UpdateStepWhileFfwd = 0.1f;
  // Direction 1's outline is long enough to emit along.
  hierarchy->PolyGroups()[0]->Polygons()[1]->points = Square();
  // The element took perimeter and bounds from the points when it was bound. Changing the points
  // in place does not refresh them, so the group is set again to bind and measure anew.
  flames->SetPolyGroup(hierarchy->PolyGroups()[0]);
  struct Case {
    const char* what;
    bool resetFlames, resetTorch, instanceResets;
    float flameClock, torchClock;  // after the turn's frame
  };
  // Before the turn each clock stands at 0.1 (one update of 0.05 at speed 2).
  const Case cases[] = {
      {"no reset", false, false, true, 0.2f, 0.2f},
      {"an instance that does not reset", true, true, false, 0.2f, 0.2f},
      // Restarted: 0.05 of the frame, then ten steps of 0.1 at speed 2; the point emitter restarts
      // without fast-forward.
      {"both reset", true, true, true, 0.1f + 10 * 0.2f, 0.1f},
  };
  for (const Case& c : cases) {
    flames->SetResetEffect(c.resetFlames);
    torch->SetResetEffect(c.resetTorch);
    instance.reset(hierarchy->CreateInstance());
    // A restart needs both consents, the part's reset flag and this one on the instance. With
    // either missing, the clock runs on through the turn: 0.1 + 0.1 = 0.2.
    instance->reset_emitters_on_turn = c.instanceResets ? 1 : 0;
    instance->Update(0.05f, 0, 0);
    instance->SetCurrentDir(1);
    instance->Update(0.05f, 0, 0);
    EXPECT_NEAR(Part(2)->Find("fire")->clock, c.flameClock, 1e-4f) << c.what;
    EXPECT_NEAR(Part(1)->Find("fx")->clock, c.torchClock, 1e-4f) << c.what;
    // The frame after the turn has to use up the request. A flag still set here would carry the
    // fast-forward into the next frame too.
    EXPECT_FALSE(Part(2)->m_FastForwardPending) << c.what;
  }
  // The ten steps are simulated one after the other, the last one waiting for the draw.
  EXPECT_FLOAT_EQ(Part(2)->Find("fire")->pendingStep, 0.2f);
  // This looks at the instance left by the last case, so "both reset" must stay last in the table.
  // The effect's time lags the clock by the one step still waiting: 0.1 + 9 x 0.2 = 1.9 against
  // 2.1.
  EXPECT_NEAR(Part(2)->Find("fire")->effectTime, 0.1f + 9 * 0.2f, 1e-4f);
}

TEST_F(EmitterFigureTest, AFastForwardCountFromAFileIsHeldAndLogged) {
  // The flames ask for two billion updates of their effect on every turn.
  flames->SetEffect(effect.Get());
  flames->SetResetEffect(true);
  // The count is stored and saved as it stands; the limit is applied only when the fast-forward
  // runs. Without it, a single turn would keep the frame busy with two billion effect steps.
  flames->m_NumUpdatesToFfwd = 2000000000;
  flames->m_UpdateStepWhileFfwd = 0.1f;
  hierarchy->PolyGroups()[0]->Polygons()[1]->points = Square();
  flames->SetPolyGroup(hierarchy->PolyGroups()[0]);
  StrongRef<Vyr::Object> loaded(AnimTest::Load(AnimTest::Save(hierarchy.Get())));
  auto* h = Vyr::Cast<HierHierarchy>(loaded.Get());
  ASSERT_NE(h, nullptr);
  loaded->Release();  // the one Load handed over
  instance.reset(h->CreateInstance());
  instance->reset_emitters_on_turn = 1;
  instance->Update(0.05f, 0, 0);
  instance->SetCurrentDir(1);
  instance->Update(0.05f, 0, 0);
  // Restarted, then the held count of steps of 0.1 (the probe effect runs at speed 1).
  auto* part = dynamic_cast<HierEmitterPartInstance*>(instance->GetPart(2));
  ASSERT_NE(part, nullptr);
  // Held to 256 steps the clock reaches 0.05 + 25.6 = 25.65. The tolerance is wider than in the
  // test above because rounding adds up over that many float additions.
  EXPECT_NEAR(part->Find("fire")->clock, 0.05f + HierBodyPartMPPEmitter::kMaxFastForwardUpdates * 0.1f, 1e-2f);
  EXPECT_TRUE(log->Contains("HierEmitterPart::FastForwardUpdates -> flames asks for 2000000000 updates, held to 256"));
  // Turning back sets off another held fast-forward, but the log still has one line: the message
  // does not repeat on every turn.
  instance->SetCurrentDir(0);
  instance->Update(0.05f, 0, 0);
  EXPECT_EQ(log->Count("HierEmitterPart::FastForwardUpdates -> flames"), 1u);
}

// ---- records ----

TEST_F(EmitterFigureTest, PartInstancesKeepTheirStateAndPendingFastForwardThroughASave) {
  instance->ControlEmitters(2);
  // Set by hand, since no turn has happened here. It stands for a figure saved between its turn
  // and the update that would have carried out the fast-forward.
  Part(2)->m_FastForwardPending = true;
  StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
  Vyr::StreamSerializator writer(file.Get(), false);
  ASSERT_TRUE(instance->Serialize(&writer, 6));
  // The copy starts running, in state 3 and with nothing pending, so whatever differs from that
  // after the read came from the record.
  std::unique_ptr<HierHierarchyInstance> copy(hierarchy->CreateInstance());
  StrongRef<Vyr::VectorFile> saved(new Vyr::VectorFile());
  // The bytes go into a new file, which is read from its start wherever the writer left off in the
  // first one.
  saved->Bytes() = file->Bytes();
  Vyr::StreamSerializator reader(saved.Get(), true);
  ASSERT_TRUE(copy->Serialize(&reader, 6));
  auto* flamesCopy = dynamic_cast<HierEmitterPartInstance*>(copy->GetPart(2));
  EXPECT_EQ(flamesCopy->GetState(), 4);
  EXPECT_TRUE(flamesCopy->m_FastForwardPending);
  // Restoring the state number alone would not do: the effect instance itself must be stopped
  // again, or the copy would go on emitting in state 4.
  EXPECT_TRUE(flamesCopy->Find("fire")->IsStopped());
  EXPECT_EQ(copy->GetPart(1)->GetState(), 4);
}

// The record names the effects and the loaded parts get them back from the manager, so both must
// be registered when Load runs. The pointer comparisons show that the parts share those very
// objects and hold no copies.
TEST_F(EmitterFigureTest, EmittersAndTheirElementsComeBackFromAHierarchyFile) {
  torch->SetResetEffect(true);
  torch->m_NumUpdatesToFfwd = 4;
  torch->m_UpdateStepWhileFfwd = 0.05f;
  StrongRef<Vyr::Object> loaded(AnimTest::Load(AnimTest::Save(hierarchy.Get())));
  auto* h = Vyr::Cast<HierHierarchy>(loaded.Get());
  ASSERT_NE(h, nullptr);
  loaded->Release();  // the one Load handed over
  ASSERT_EQ(h->BodyParts().size(), 3u);
  auto* point = Vyr::Cast<HierBodyPartPointEmitter>(h->BodyParts()[1]);
  auto* polygon = Vyr::Cast<HierBodyPartMPPEmitter>(h->BodyParts()[2]);
  ASSERT_NE(point, nullptr);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(point->GetEffect(), effect.Get());
  EXPECT_EQ(point->m_EffectName, kEffect);
  EXPECT_TRUE(point->m_ResetEffect);
  EXPECT_EQ(point->m_NumUpdatesToFfwd, 4);
  EXPECT_FLOAT_EQ(point->m_UpdateStepWhileFfwd, 0.05f);
  EXPECT_EQ(point->m_DefaultInstanceName, "fx");
  EXPECT_EQ(point->InstanceNames(), (std::set<std::string>{"fx"}));
  EXPECT_EQ(polygon->GetEffect(), outlineEffect.Get());
  ASSERT_NE(polygon->GetPolyGroup(), nullptr);
  // The links must lead into the loaded hierarchy. A group or polygon with the right content but
  // outside h->PolyGroups() would miss later changes made there.
  EXPECT_EQ(polygon->GetPolyGroup(), h->PolyGroups()[0]);
  ASSERT_EQ(polygon->Elements().size(), 2u);
  auto* flame = Vyr::Cast<HierElementPEffectMP>(polygon->Elements()[0]);
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->GetName(), "flame_00");
  EXPECT_EQ(flame->m_InstanceName, "fire");
  ASSERT_NE(flame->GetPolygon(), nullptr);
  EXPECT_EQ(flame->GetPolygon(), h->PolyGroups()[0]->Polygons()[0]);
  EXPECT_FLOAT_EQ(flame->m_Perimeter, 40.0f);
  std::unique_ptr<HierHierarchyInstance> figure(h->CreateInstance());
  EXPECT_NE(dynamic_cast<HierEmitterPartInstance*>(figure->GetPart(2))->Find("fire"), nullptr);
}

TEST(EmitterRecords, VersionsOtherThanOneFailTheRecord) {
  struct Case {
    const char* what;
    StrongRef<Vyr::Object> object;
    size_t versionAt;  // the byte after the base records
  };
  // A body part record without state bytes is 35 bytes; an element record is 28.
  const Case cases[] = {
      {"point emitter", StrongRef<Vyr::Object>(new HierBodyPartPointEmitter("torch")), 35},
      {"point element", StrongRef<Vyr::Object>(new HierElementParticleEffect("spark")), 28},
  };
  for (const Case& c : cases) {
    StrongRef<Vyr::VectorFile> file(new Vyr::VectorFile());
    Vyr::StreamSerializator writer(file.Get(), false);
    ASSERT_TRUE(c.object->Serialize(&writer)) << c.what;
    // Version 1 goes first as the control: it shows that the copied bytes read back well, so the
    // failures of 0 and 2 come from the version byte alone.
    for (uint8_t version : {uint8_t(1), uint8_t(0), uint8_t(2)}) {
      StrongRef<Vyr::VectorFile> damaged(new Vyr::VectorFile());
      damaged->Bytes() = file->Bytes();
      // Checks that the offset still points at a version byte before it is overwritten. If the
      // base record changes its size, this line stops the test instead of letting it damage some
      // other field.
      ASSERT_EQ(damaged->Bytes()[c.versionAt], 1) << c.what;
      damaged->Bytes()[c.versionAt] = version;
      Vyr::StreamSerializator reader(damaged.Get(), true);
      EXPECT_EQ(c.object->Serialize(&reader), version == 1) << c.what << " " << int(version);
    }
  }
}

}  // namespace
