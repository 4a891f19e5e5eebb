// The town people's billboards, their houses and the cathedral.
#include <gtest/gtest.h>

#include "dungeon/town/town_barmaid_billboard.h"
#include "dungeon/town/town_gypsy_billboard.h"
#include "dungeon/town/town_healer_billboard.h"
#include "dungeon/town/town_cathedral_billboard.h"
#include "dungeon/town/town_character_billboard.h"
#include "engine/anim/anim_components.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/anim_obj_layer.h"
#include "engine/anim/animation.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/anim/sprite_component.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"
#include "tests/dungeon/town/town_fixture.h"

namespace {

using Vyr::StrongRef;
using namespace TownTest;

// Sets up a town at two cameras and builds animated people in memory, so that no animation file is
// needed. A test makes the person first, then places the billboard and links the town, since
// linking is when a healer's billboard looks for its character.
class PeopleTest : public TownRenderTest {
 protected:
  void SetUp() override {
    TownRenderTest::SetUp();
    town = new TestTown("town");
    mid = AddCamera(town.Get(), "Town Mid", {0, 0, 0});
    hero = AddCamera(town.Get(), "Hero", {0, 0, -100});
  }
  void Forget() override {
    // The town goes first, so the billboards and their character instances are released before the
    // animation objects they were made from.
    town.Reset();
    people_.clear();
  }
  // The animation object of a person: "idle", "nod" (0.8 s), "hello" (1.2 s) and "joy", each with a
  // sprite in every named layer.
  void MakePerson(const std::string& file, const std::vector<std::string>& layerNames) {
    // The object is named after the file path, because the manager finds people under that name.
    StrongRef<Vyr::AnimObj> person(new Vyr::AnimObj(file));
    std::vector<Vyr::AnimObjLayer*> layers;
    for (const std::string& name : layerNames) {
      auto* layer = new Vyr::AnimObjLayer(name);
      person->InsertObject(layer, Vyr::AnimObj::LAYERS, 1);
      layers.push_back(layer);
    }
    for (auto [name, length] : {std::pair{"idle", 2.0f}, {"nod", 0.8f}, {"hello", 1.2f}, {"joy", 1.0f}}) {
      auto* animation = new Vyr::Animation(name);
      animation->length = length;
      person->InsertObject(animation, Vyr::AnimObj::ANIMATIONS, 1);
      for (Vyr::AnimObjLayer* layer : layers) {
        // One sprite for each pair of animation and layer: the healer's six layers and four
        // animations make 24. Each belongs to both its animation and its layer, so either side can
        // reach it.
        auto* sprite = new Vyr::SpriteComponent(std::string(name) + "_" + layer->GetName());
        sprite->color_keys.SetKey(0.0f, Vyr::Color(0xFFFFFFFFu));  // a key the layer's alpha is set on
        animation->InsertObject(sprite, Vyr::Animation::RENDER_COMPONENTS, 1);
        layer->InsertObject(sprite, Vyr::AnimObjLayer::COMPONENTS, 1);
      }
    }
    Vyr::AnimObjManager::Instance()->InsertObject(person.Get());
    people_.push_back(person);
  }
  void MakeHealer() {
    MakePerson("animations\\healer.vyr",
               {"glow", "eyes_closed", "eyes_open", "eyes_closed_lights_h", "eyes_open_lights_h", "lights_h"});
  }
  // Reads the alpha at time 0 from the layer's first sprite. That is the one for "idle", which
  // MakePerson adds first. The layer must not be empty.
  static uint8_t SpriteAlpha(Vyr::AnimObjLayer* layer) {
    auto* sprite = Vyr::Cast<Vyr::SpriteComponent>(layer->Components().front());
    return sprite->color_keys.Evaluate(0).a();
  }
  // A billboard of class T in the town at "Town Mid", linked.
  template <class T>
  T* Place(const std::string& name, float fog = 0.0f) {
    T* billboard = AddBillboard<T>(town.Get(), name);
    // Both cameras get the same placement and fog, so a test can move between them without the
    // billboard changing. The test still has to link the town itself.
    AddFrame(billboard, mid, {0, 0, 1000}, fog, 4632, 1000);
    AddFrame(billboard, hero, {0, 0, 1000}, fog, 4632, 1000);
    return billboard;
  }
  StrongRef<TestTown> town;
  EmwTownCameraFrame* mid = nullptr;
  EmwTownCameraFrame* hero = nullptr;
  std::vector<StrongRef<Vyr::AnimObj>> people_;
};

TEST_F(PeopleTest, AHiddenPersonBlinksAndIsLitButIsNotDrawn) {
  MakeHealer();
  auto* healer = Place<EmwTownHealerBillboard>("healer");
  Link(town.Get());
  ASSERT_NE(healer->GetCharacter(), nullptr);
  EXPECT_EQ(town->GetPersonInstance(EmwTown::HEALER), healer->GetCharacter());
  EXPECT_EQ(healer->GetCharacter()->GetCurrentAnimation()->GetName(), "idle");
  const bool closed = healer->AreEyesClosed();
  // Whether the eyes start open or closed is not fixed, so the loop waits for a change from
  // whatever it found, for at most 300 steps of 1/30 s, which is ten seconds.
  for (int i = 0; i < 300 && healer->AreEyesClosed() == closed; ++i) town->Update(1.0f / 30);
  EXPECT_NE(healer->AreEyesClosed(), closed);
  EXPECT_FALSE(healer->IsShown());
  EXPECT_EQ(healer->GetAppear(), 0.0f);
  // With no polygon texture and the person hidden, nothing is drawn.
  EXPECT_TRUE(DrawTown(town.Get()).empty());
}

TEST_F(PeopleTest, TheTownsLifeDrawsNothingFromTheGamesGenerators) {
  MakeHealer();
  auto* healer = Place<EmwTownHealerBillboard>("healer");
  // These are copies of both generators taken before the town runs. If the town drew even one
  // number from the originals, their next values would no longer match those of the copies.
  Vyr::RandomEngine shared = Vyr::SharedRandomEngine(), visual = Vyr::VisualRandomEngine();
  Link(town.Get());
  healer->ShowCharacter(true);
  for (int i = 0; i < 300; ++i) town->Update(1.0f / 30);  // blinks, greetings, glows
  EXPECT_EQ(Vyr::SharedRandomEngine().Next(), shared.Next());
  EXPECT_EQ(Vyr::VisualRandomEngine().Next(), visual.Next());
}

TEST_F(PeopleTest, ShowingGreetsEachTimeAndReturnsToIdleUnlessJoyful) {
  MakeHealer();
  auto* healer = Place<EmwTownHealerBillboard>("healer");
  Link(town.Get());
  healer->ShowCharacter(true);
  EXPECT_EQ(healer->GetCharacter()->GetCurrentAnimation()->GetName(), "hello");
  EXPECT_FLOAT_EQ(healer->GetHelloTime(), 1.2f);
  // Fifteen steps are half a second, so the greeting of 1.2 s is still running when the person is
  // shown again.
  for (int i = 0; i < 15; ++i) town->Update(1.0f / 30);
  EXPECT_GT(healer->GetAppear(), 0.4f);
  healer->ShowCharacter(true);  // again: the greeting and the appearance start over
  EXPECT_FLOAT_EQ(healer->GetHelloTime(), 1.2f);
  EXPECT_EQ(healer->GetAppear(), 0.0f);
  // Forty steps are about 1.33 s, just past the 1.2 s of "hello", so the greeting has ended and
  // the appearance is complete.
  for (int i = 0; i < 40; ++i) town->Update(1.0f / 30);
  EXPECT_EQ(healer->GetCharacter()->GetCurrentAnimation()->GetName(), "idle");
  EXPECT_EQ(healer->GetAppear(), 1.0f);

  healer->ShowCharacter(true);
  // "joy" replaces the greeting while its timer still runs. When the timer ends, only a person
  // still in "hello" may be sent back to "idle".
  healer->GetCharacter()->SetAnimationByName("joy", 0, false);
  for (int i = 0; i < 40; ++i) town->Update(1.0f / 30);
  EXPECT_EQ(healer->GetCharacter()->GetCurrentAnimation()->GetName(), "joy");
  healer->ShowCharacter(false);
  town->Update(1.0f / 30);
  // Hiding has no fade: a single update takes the appearance from its full value to 0.
  EXPECT_EQ(healer->GetAppear(), 0.0f);
}

TEST_F(PeopleTest, ANodPlaysItsLengthThenTheTownBringsBackIdle) {
  MakeHealer();
  Place<EmwTownHealerBillboard>("healer");
  Link(town.Get());
  // The nod is started through the town, which finds the person's instance and keeps the timer
  // that ends it.
  town->PlayNod(EmwTown::HEALER);
  Vyr::AnimObjInstance* instance = town->GetPersonInstance(EmwTown::HEALER);
  EXPECT_EQ(instance->GetCurrentAnimation()->GetName(), "nod");
  EXPECT_FLOAT_EQ(town->GetIdleTimer(EmwTown::HEALER), 0.8f);
  // Thirty steps make one second, enough to outlast the nod of 0.8 s.
  for (int i = 0; i < 30; ++i) town->Update(1.0f / 30);
  EXPECT_EQ(instance->GetCurrentAnimation()->GetName(), "idle");
}

TEST_F(PeopleTest, LightAlphaFollowsTheHouseAndTheFog) {
  MakeHealer();
  auto* clear = Place<EmwTownHealerBillboard>("healer", 0.0f);
  Link(town.Get());
  town->SetHouseChannel(EmwTown::CHANNEL_HEALER, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(clear->GetLightAlpha(EmwTown::CHANNEL_HEALER), 255.0f);
  EXPECT_FLOAT_EQ(clear->GetLightAlpha(4), 255.0f);  // channels wrap
  // Full fog wins over a fully lit house and takes the alpha from 255 to 0.
  clear->SetFogPower(1.0f);
  EXPECT_FLOAT_EQ(clear->GetLightAlpha(EmwTown::CHANNEL_HEALER), 0.0f);
  StrongRef<EmwTownCharacterBillboard> alone(new EmwTownCharacterBillboard("alone"));
  EXPECT_FLOAT_EQ(alone->GetLightAlpha(0), 255.0f);  // without a town
}

TEST_F(PeopleTest, TheSagesLightsNeverFallBelowSeventyFive) {
  MakePerson("animations\\sage.vyr",
             {"glow", "eyes_closed", "eyes_open", "eyes_closed_lights_s", "eyes_open_lights_s", "lights_s"});
  auto* sage = Place<EmwTownCharacterBillboard>("sage", 1.0f);
  Link(town.Get());
  // This is the general character class, so the test says which person it is. The call has to
  // follow MakePerson, which supplies the sage's animation object.
  sage->CreateCharacter(EmwTownCharacterBillboard::SAGE);
  town->Update(1.0f / 30);
  // With fog power 1 the light would fade out entirely, as the healer's does. The sage's stays at
  // 75, the lower limit.
  EXPECT_EQ(SpriteAlpha(sage->GetLightLayer(0)), 75);
  // The sage has no channel of his own in this test: his lights follow the healer's, and reach 255
  // with both values at 1 and no fog.
  town->SetHouseChannel(EmwTown::CHANNEL_HEALER, 1.0f, 1.0f);
  sage->SetFogPower(0.0f);
  sage->Update(1.0f / 30, town->GetBlendFactor());
  EXPECT_EQ(SpriteAlpha(sage->GetLightLayer(0)), 255);
}

TEST_F(PeopleTest, AHouseWithoutItsPersonOrLayersKeepsDrawing) {
  MakePolygons("town3.ptx", 30);
  // No animation file: the manager's warning, and the hut draws on its own.
  auto* healer = Place<EmwTownHealerBillboard>("healer");
  // An open house has more parts to draw, so the drawing is tested with those included while the
  // person is absent.
  healer->houseOpened = true;
  Link(town.Get());
  EXPECT_TRUE(log->Contains("AnimObjManager::CreateInstance -> Could not load resource: animations\\healer.vyr"));
  EXPECT_EQ(healer->GetCharacter(), nullptr);
  // The request is remembered although there is no character, and creating one later starts the
  // greeting.
  healer->ShowCharacter(true);  // nothing to greet yet
  for (int i = 0; i < 5; ++i) town->Update(1.0f / 30);
  EXPECT_FALSE(DrawTown(town.Get()).empty());

  // The person arrives later: the earlier show takes effect then. Its object lacks the light layers.
  MakePerson("animations\\healer.vyr", {"eyes_open"});
  // Linking has already failed to find the person, so the character has to be created again by
  // hand once the object is registered.
  healer->CreateCharacter(EmwTownCharacterBillboard::HEALER);
  EXPECT_EQ(healer->GetCharacter()->GetCurrentAnimation()->GetName(), "hello");
  EXPECT_EQ(healer->GetLightLayer(0), nullptr);
  // Two seconds of updates run past the end of the 1.2 s greeting, with the closed-eye and light
  // layers absent. Neither updating nor drawing may rely on those layers.
  for (int i = 0; i < 60; ++i) town->Update(1.0f / 30);
  EXPECT_FALSE(DrawTown(town.Get()).empty());
}

// ---- the houses

class HouseTest : public PeopleTest {
 protected:
  void Click(int x, int y) {
    Vyr::InputState& input = root->GetInputState();
    input.cursorX = x, input.cursorY = y;
    // Marks the left button as having gone down this frame. Nothing clears the flags between
    // updates, so each later update sees another fresh click until Release is called.
    input.keys[1] = Vyr::KEY_PRESSED | Vyr::KEY_HELD;
  }
  void Release() { root->GetInputState().keys[1] = 0; }
};

// A town whose IsClickAllowed holds: the left button went down this frame.
class ClickTown : public TestTown {
 public:
  using TestTown::TestTown;
  bool IsClickAllowed() override { return Vyr::Root::Get()->GetInputState().IsKeyPressed(1); }
};

TEST_F(HouseTest, TheSignSwingsWithTheWindAndAClickKicksItOnce) {
  // This replaces the town from SetUp. The old cameras belonged to that town, so mid and hero must
  // be set again before anything is placed.
  town = new ClickTown("town");
  mid = AddCamera(town.Get(), "Town Mid", {0, 0, 0});
  hero = AddCamera(town.Get(), "Hero", {0, 0, -100});
  town->seasonal = true;
  auto* barmaid = Place<EmwTownBarmaidBillboard>("barmaid");
  Link(town.Get());
  town->PlayCameraPreset(8);
  DrawTown(town.Get());  // the camera the clicks are projected with
  // Calm: 0.07 cos(phase), one radian a second.
  town->currentWind = town->windSpeed;
  barmaid->swingPhase = 0;
  EXPECT_FLOAT_EQ(barmaid->SignAngle(), 0.07f);
  barmaid->Update(0.5f, 0);
  EXPECT_FLOAT_EQ(barmaid->swingPhase, 0.5f);
  // Hurricane: 0.14 cos(phase) + 0.03, three radians a second.
  town->currentWind = town->hurricaneSpeed;
  barmaid->swingPhase = 0;
  // At phase 0 the cosine is 1, so the angle is 0.14 + 0.03 = 0.17. Half a second at three radians
  // a second then moves the phase to 1.5.
  EXPECT_FLOAT_EQ(barmaid->SignAngle(), 0.17f);
  barmaid->Update(0.5f, 0);
  EXPECT_FLOAT_EQ(barmaid->swingPhase, 1.5f);

  // A click on the sign's corners (projected) starts the kick; a second click while it runs does not.
  const float s = barmaid->GetDrawScale();
  const Vyr::Point3D<float> p = barmaid->GetPosition();
  // The corners are given in the picture's units, so they are scaled to the billboard's drawn
  // size. The picture's y grows downward and the world's upward, hence the subtraction.
  const Vyr::Point2D<float> a = EmwTown::ProjectToScreen({p.x + 1414 * s, p.y - 166 * s, p.z});
  const Vyr::Point2D<float> b = EmwTown::ProjectToScreen({p.x + 1560 * s, p.y - 352 * s, p.z});
  // Aims at the middle between the two projected corners, so that cutting the result to whole
  // pixels cannot move the click off the sign.
  Click(int((a.x + b.x) / 2), int((a.y + b.y) / 2));
  barmaid->Update(0.1f, 0);
  // The kick starts at 2 and the same update already takes off its 0.1 s, which leaves 1.9.
  EXPECT_NEAR(barmaid->signKick, 1.9f, 1e-5f);
  barmaid->Update(0.1f, 0);
  // The button still counts as pressed, so this is a second click. Starting over would give 1.9
  // again; 1.8 shows that the first kick went on.
  EXPECT_NEAR(barmaid->signKick, 1.8f, 1e-5f);
  // Without the release, the kick would start again in the loop as soon as it had run out.
  Release();
  for (int i = 0; i < 19; ++i) barmaid->Update(0.1f, 0);
  EXPECT_LT(barmaid->signKick, 0.1f);
  Click(int((a.x + b.x) / 2), int((a.y + b.y) / 2));
  barmaid->Update(0.01f, 0);
  // A finished kick can be started again: 2 less the step of 0.01 is 1.99.
  EXPECT_GT(barmaid->signKick, 1.9f);
}

TEST_F(HouseTest, BarrelsShakeOnlyAtTownMid) {
  town = new ClickTown("town");
  mid = AddCamera(town.Get(), "Town Mid", {0, 0, 0});
  hero = AddCamera(town.Get(), "Hero", {0, 0, -100});
  town->seasonal = true;
  auto* healer = Place<EmwTownHealerBillboard>("healer");
  Link(town.Get());  // at "Hero"
  DrawTown(town.Get());
  const float s = healer->GetDrawScale();
  const Vyr::Point3D<float> p = healer->GetPosition();
  const Vyr::Point2D<float> a = EmwTown::ProjectToScreen({p.x + 799 * s, p.y - 517 * s, p.z});
  const Vyr::Point2D<float> b = EmwTown::ProjectToScreen({p.x + 940 * s, p.y - 720 * s, p.z});
  // The button stays pressed for the rest of the test, so the three updates differ only in the
  // camera and in the blocked flag.
  Click(int((a.x + b.x) / 2), int((a.y + b.y) / 2));
  healer->Update(0.01f, 0);
  EXPECT_EQ(healer->barrelShake[0], 0.0f);
  // The preset brings the town to "Town Mid". The town is not drawn again, so the projected click
  // position still fits.
  town->PlayCameraPreset(8);
  healer->Update(0.01f, 0);
  // The shake starts at 0.1 or more, and the same update may already have taken off its step of
  // 0.01.
  EXPECT_GE(healer->barrelShake[0], 0.1f - 0.01f);
  root->GetInputState().blocked = 1;  // a widget took the click
  // The last click left a shake running. It is cleared so that a value above zero could only come
  // from the blocked click.
  healer->barrelShake[0] = 0;
  healer->Update(0.01f, 0);
  EXPECT_EQ(healer->barrelShake[0], 0.0f);
}

TEST_F(HouseTest, ClosedHousesLeaveTheirOpenPartsOutAndFogHidesTheirLights) {
  MakePolygons("town3.ptx", 30);
  MakePolygons("town4.ptx", 42);
  MakePolygons("town2.ptx", 20);
  auto* healer = Place<EmwTownHealerBillboard>("healer");
  auto* barmaid = Place<EmwTownBarmaidBillboard>("barmaid");
  auto* gypsy = Place<EmwTownGypsyBillboard>("town_bill_2");
  Link(town.Get());
  town->SetHouseChannel(EmwTown::CHANNEL_HEALER, 1, 1);
  auto count = [&] {
    size_t n = 0;
    // Pieces are counted by their six vertices and not by draws, because one draw may hold several
    // pieces.
    for (const d3d9::RecordedCall* draw : DrawTown(town.Get())) n += draw->vertices.size() / 6;
    return n;
  };
  // Only one house is drawn at a time, so a change in the count belongs to the house that was
  // opened.
  healer->renderOn = barmaid->renderOn = gypsy->renderOn = false;
  healer->renderOn = true;
  const size_t closed = count();
  healer->houseOpened = true;
  EXPECT_EQ(count(), closed + 4);  // 13, 3, 12 and 2
  healer->renderOn = false;
  gypsy->renderOn = true;
  const size_t wagon = count();
  gypsy->houseOpened = true;
  EXPECT_EQ(count(), wagon + 1);  // polygon 2
  // Fully fogged, the lights are drawn with alpha 0.
  healer->renderOn = true;
  gypsy->renderOn = false;
  healer->SetFogPower(1.0f);
  for (const d3d9::RecordedCall* draw : DrawTown(town.Get()))
    if (draw->state->RenderState(d3d9::D3DRS_DESTBLEND) == d3d9::D3DBLEND_ONE)
      for (const auto& v : draw->vertices) {
        EXPECT_EQ(v.color >> 24, 0u);
      }
  // The channel is still at full strength from the start of the test, so the 0 comes from the fog
  // alone.
  EXPECT_FLOAT_EQ(healer->ChannelLight(EmwTown::CHANNEL_HEALER), 0.0f);
  // The Barmaid's sign is 14 while closed.
  healer->renderOn = false;
  barmaid->renderOn = true;
  EXPECT_GT(count(), 0u);
}

// ---- the cathedral

TEST_F(PeopleTest, TheCathedralGlidesAfterItsRestPlaceUnlessSnapped) {
  auto* cathedral = AddBillboard<EmwTownCathedralBillboard>(town.Get(), "cath_bill_3");
  AddFrame(cathedral, hero, {0, 0, 5000});
  AddFrame(cathedral, mid, {1000, 0, 5000});
  Link(town.Get());
  EXPECT_EQ(EmwTownCathedralBillboard::Instance(), cathedral);
  // Linking puts the cathedral straight at its rest place, with no glide from the origin.
  EXPECT_EQ(cathedral->restPosition, cathedral->GetPosition());
  // The third argument asks for a snap: the cathedral jumps to x 1000 at once, without waiting for
  // an update.
  town->SetCameraFrames(mid, mid, true, 0);
  EXPECT_EQ(cathedral->GetPosition().x, 1000.0f);
  town->SetCameraFrames(hero, hero, false, 0);
  EXPECT_EQ(cathedral->restPosition.x, 0.0f);
  // Without a snap only the rest place moves. The cathedral stays at 1000 until updates bring it
  // over.
  EXPECT_EQ(cathedral->GetPosition().x, 1000.0f);
  town->Update(0.1f);
  // One update covers part of the way: x must have left 1000 but not yet reached 0.
  EXPECT_LT(cathedral->GetPosition().x, 1000.0f);
  EXPECT_GT(cathedral->GetPosition().x, 0.0f);
  for (int i = 0; i < 200; ++i) town->Update(1.0f / 30);
  EXPECT_NEAR(cathedral->GetPosition().x, 0.0f, 0.01f);
}

TEST_F(PeopleTest, TheCathedralDragsItsFogBillboardsAndLeavesThemWithoutAFrame) {
  auto* cathedral = AddBillboard<EmwTownCathedralBillboard>(town.Get(), "cath_bill_3");
  Link(town.Get());
  cathedral->Update(0.1f, 0);  // an empty fog list: nothing to do
  StrongRef<EmwTownBillboard> fog(new EmwTownBillboard("fog_cath_1"));
  cathedral->AddFogBillboard(fog.Get());
  cathedral->SetPosition({7, 8, 9});
  // The offset is measured from the cathedral's frame, so without a frame it stays at zero
  // although the cathedral was moved.
  cathedral->Update(0.1f, 0);  // no frame yet: the offsets stay
  EXPECT_EQ(cathedral->GetFogOffset(0), (Vyr::Point3D<float>{0, 0, 0}));
  AddFrame(cathedral, mid, {1, 2, 3});
  cathedral->SetPosition({7, 8, 9});
  // A step of zero time keeps the cathedral from gliding, so the offset is exactly {7, 8, 9} less
  // the frame's {1, 2, 3}, which is {6, 6, 6}.
  cathedral->Update(0.0f, 0);
  EXPECT_EQ(cathedral->GetFogOffset(0), (Vyr::Point3D<float>{6, 6, 6}));
  EXPECT_EQ(cathedral->FogBillboards().front().Get(), fog.Get());
}

TEST_F(PeopleTest, TheOpenCathedralRampsItsChannel) {
  auto* cathedral = AddBillboard<EmwTownCathedralBillboard>(town.Get(), "cath_bill_3");
  Link(town.Get());
  cathedral->opened = true;
  for (int i = 0; i < 5; ++i) town->Update(0.1f);
  // The fade rises by one a second, so five steps of 0.1 s give 0.5. The tolerance allows for
  // rounding in the repeated sums.
  EXPECT_NEAR(town->GetOpenFade(EmwTown::CHANNEL_CATHEDRAL), 0.5f, 1e-5f);
  for (int i = 0; i < 10; ++i) town->Update(0.1f);
  // Ten more steps would make 1.5, but the fade stops at 1.
  EXPECT_FLOAT_EQ(town->GetOpenFade(EmwTown::CHANNEL_CATHEDRAL), 1.0f);
  cathedral->opened = false;
  town->Update(0.1f);
  // Closing has no ramp: the first update after it sets the fade to 0.
  EXPECT_EQ(town->GetOpenFade(EmwTown::CHANNEL_CATHEDRAL), 0.0f);
}

}  // namespace
