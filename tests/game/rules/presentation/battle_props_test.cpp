// The icicle and the sarcophagus with its lid, and the statue portal: brightness, highlight,
// breaking, links, hover, the lid's slide and board shake, the statue's rise, burn marks and hit box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/audio/sound_manager.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/presentation/erectus_obj.h"
#include "game/rules/presentation/icicle_obj.h"
#include "game/rules/presentation/icicle_sarcophagus_objs.h"
#include "game/rules/presentation/sarco_klapa_mover.h"
#include "game/rules/presentation/sarcophagus_obj.h"
#include "launcher/core/mod_config.h"
#include "tests/game/rules/presentation/prop_drawing_fixture.h"

namespace PropTest {
namespace {

using Vyr::StrongRef;

// A linked object that reports a highlight and keeps the flag an icicle raises.
class LinkProbe : public DungeonTest::ProbeObj, public DskIcicleLink {
 public:
  // The icicle asks this of its links in an update and answers through SetLinkedHighlight, so a
  // probe shows both sides of the exchange.
  float GetLinkHighlight() override { return highlight; }
  void SetLinkedHighlight(bool on) override { linked = on; }
  float highlight = 0.0f;
  bool linked = false;
};

class BattlePropsTest : public PropDrawingTest {
 protected:
  template <class T>
  StrongRef<T> Prop() {
    // The prop gets a figure and a place but is not put into the scene; tests that need hovering
    // or removal insert it themselves.
    StrongRef<T> prop(new T);
    EXPECT_TRUE(prop->SetHierarchy(kFigure, 0));
    prop->SetPos(600, 600);
    return prop;
  }
};

TEST_F(BattlePropsTest, BrightnessRunsFromMidGreyToWhiteAlongTheEase) {
  struct Case {
    float highlight;
    uint32_t colour;
  };
  // The channel is 128 + 127 * ease, cut off. The ease is slow at first: a highlight of 0.25 gives
  // 0.125 and thus 143 (8F), while 0.5 gives 0.5 and 191 (BF).
  const Case cases[] = {{0.0f, 0xFF808080u}, {0.5f, 0xFFBFBFBFu}, {1.0f, 0xFFFFFFFFu}, {0.25f, 0xFF8F8F8Fu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highlight);
    EXPECT_EQ(DskPropBrightness(c.highlight).argb, c.colour);
    // The icicle draws its shadow in white and its body in the brightness.
    StrongRef<DskIcicleObj> icicle = Prop<DskIcicleObj>();
    icicle->highlight = c.highlight;
    icicle->Render(0.0f, scene.Get());
    std::vector<Quad> quads = Drawn();
    // One quad for each of the figure's four parts.
    ASSERT_EQ(quads.size(), 4u);
    int body = 0;
    for (const Quad& q : quads) {
      EXPECT_TRUE(q.colour == 0xFFFFFFFFu || q.colour == c.colour) << std::hex << q.colour;
      body += q.colour == c.colour;
    }
    // Three parts take the brightness and the shadow stays white. At full highlight the two
    // colours are the same, so all four quads match.
    EXPECT_EQ(body, c.colour == 0xFFFFFFFFu ? 4 : 3);
  }
}

TEST_F(BattlePropsTest, HighlightRisesInAFifthOfASecondAndFallsWhenRefused) {
  StrongRef<DskIcicleObj> icicle = Prop<DskIcicleObj>();
  // Steps of 0.05 s out of 0.2 s add a quarter each, and the fifth finds the highlight held at 1.
  const float rising[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
  for (float expected : rising) {
    icicle->UpdateObj(0.05f, scene.Get());
    EXPECT_FLOAT_EQ(icicle->highlight, expected);
  }
  // From here on the scene refuses the object as a target. The highlight falls at the rate it
  // rose: 0.1 s takes it from 1 to 0.5, and the longer step stops at 0 instead of going below.
  picky->allow = false;
  icicle->UpdateObj(0.1f, scene.Get());
  EXPECT_FLOAT_EQ(icicle->highlight, 0.5f);
  icicle->UpdateObj(0.5f, scene.Get());
  EXPECT_EQ(icicle->highlight, 0.0f);

  // A sarcophagus that cannot be hovered brightens whatever the scene says.
  StrongRef<DskSarcophagusObj> sarcophagus = Prop<DskSarcophagusObj>();
  sarcophagus->UpdateObj(0.1f, scene.Get());
  EXPECT_FLOAT_EQ(sarcophagus->highlight, 0.5f);
  // Once hoverable, the sarcophagus does heed the scene, which is still refusing, so 0.05 s takes
  // a quarter off again.
  sarcophagus->flags |= EmwDungObj::FLAG_HOVERABLE;
  sarcophagus->UpdateObj(0.05f, scene.Get());
  EXPECT_FLOAT_EQ(sarcophagus->highlight, 0.25f);
  // Without a figure nothing runs, not even the highlight.
  StrongRef<DskSarcophagusObj> bare(new DskSarcophagusObj);
  bare->UpdateObj(0.1f, scene.Get());
  EXPECT_EQ(bare->highlight, 0.0f);
}

TEST_F(BattlePropsTest, ABrokenIcicleIsDeadAtOnceAndLeavesWhenItsCountdownRunsOut) {
  StrongRef<DskIcicleObj> icicle = Prop<DskIcicleObj>();
  ASSERT_TRUE(scene->InsertDungObj(icicle.Get(), false));
  // Phases 0 to 2 are those of a whole icicle; breaking puts it into phase 3.
  for (uint8_t phase : {0, 1, 2}) {
    icicle->phase = phase;
    EXPECT_FALSE(icicle->IsDead());
    EXPECT_TRUE(icicle->IsUsable());
  }
  // Death and the end of use come with the call itself, while the object stays in the scene for
  // the 0.5 s given here.
  icicle->Break(3, 0.5f);
  EXPECT_TRUE(icicle->IsDead());
  EXPECT_FALSE(icicle->IsUsable());
  icicle->UpdateObj(0.25f, scene.Get());
  EXPECT_TRUE(icicle->IsInScene());
  // The scene lets go of the icicle during this call. The strong reference held here keeps it
  // alive for the check that follows.
  icicle->UpdateObj(0.25f, scene.Get());
  EXPECT_FALSE(icicle->IsInScene()) << "removed in the update that brings the countdown to 0";
}

TEST_F(BattlePropsTest, AnIciclePassesOnlyAFullHighlightToItsLiveLinks) {
  StrongRef<DskIcicleObj> icicle = Prop<DskIcicleObj>();
  StrongRef<LinkProbe> full(new LinkProbe), partial(new LinkProbe);
  full->highlight = 1.0f;
  // Just short of full, to show that the flag is passed on at 1 and not by degree.
  partial->highlight = 0.99f;
  StrongRef<DungeonTest::ProbeObj> plain(new DungeonTest::ProbeObj);
  EXPECT_FALSE(icicle->AddLink(plain.Get())) << "an object that cannot take the highlight";
  ASSERT_TRUE(icicle->AddLink(partial.Get()));
  {
    // Leaves its block and is destroyed while the icicle still lists it. Links are not kept alive,
    // so the update has to skip the dead one and go on to `full`, which was added after it.
    StrongRef<LinkProbe> gone(new LinkProbe);
    gone->highlight = 1.0f;
    ASSERT_TRUE(icicle->AddLink(gone.Get()));
  }
  ASSERT_TRUE(icicle->AddLink(full.Get()));
  icicle->UpdateObj(0.01f, scene.Get());
  EXPECT_TRUE(full->linked);
  EXPECT_FALSE(partial->linked);
}

TEST_F(BattlePropsTest, HoveredPropsAskForTheirCursorAndTheSarcophagusShowsItsSelectPart) {
  // Added before the props are made, so that their figures have the part from the start.
  AddSelectPart();
  StrongRef<Pointed<DskIcicleObj>> icicle = Prop<Pointed<DskIcicleObj>>();
  icicle->flags = EmwDungObj::FLAG_MAIN_PASS;
  ASSERT_TRUE(scene->InsertDungObj(icicle.Get(), false));
  Hover(true);
  icicle->UpdateObj(0.01f, scene.Get());
  EXPECT_EQ(app->GetCursorSprite(), OrvApp::kDefaultCursorSprite) << "not hoverable";
  icicle->flags |= EmwDungObj::FLAG_HOVERABLE;
  // Hovering is worked out again after the flag has changed; the earlier pass had passed the
  // icicle over as not hoverable.
  Hover(true);
  ASSERT_EQ(scene->GetHoveredObject(), icicle.Get());
  icicle->UpdateObj(0.01f, scene.Get());
  EXPECT_EQ(app->GetCursorSprite(), DskIcicleObj::kHoverCursorSprite);
  // Both props stand at the same spot, so the icicle has to go before the sarcophagus can be the
  // one under the cursor.
  scene->RemoveDungObj(icicle.Get(), 0.0f);

  StrongRef<Pointed<DskSarcophagusObj>> sarcophagus = Prop<Pointed<DskSarcophagusObj>>();
  sarcophagus->flags = EmwDungObj::FLAG_MAIN_PASS | EmwDungObj::FLAG_HOVERABLE;
  ASSERT_TRUE(scene->InsertDungObj(sarcophagus.Get(), false));
  Vyr::HierHierarchyInstance* instance = sarcophagus->GetInstance();
  // On, off and on again, so that the part is shown to be hidden when the cursor leaves and not
  // merely switched on once.
  for (bool over : {true, false, true}) {
    SCOPED_TRACE(over);
    // The prop asks for its cursor while hovered and does not put the old one back, so each round
    // starts from the default.
    app->SetCursorSprite(OrvApp::kDefaultCursorSprite);
    Hover(over);
    sarcophagus->UpdateObj(0.01f, scene.Get());
    EXPECT_EQ(instance->GetBodyPartEnabled("select"), over);
    EXPECT_EQ(app->GetCursorSprite(), over ? DskSarcophagusObj::kHoverCursorSprite : OrvApp::kDefaultCursorSprite);
  }
}

TEST_F(BattlePropsTest, TheLidSlidesOnlyItsLidPartsAlongTheEaseAndOpensInTwoSeconds) {
  StrongRef<DskSarcophagusObj> sarcophagus = Prop<DskSarcophagusObj>();
  // The pointer is the one the sarcophagus reports as its lid mover, so the test can set its
  // progress and step it directly.
  DskSarcoKlapaMover* lid = sarcophagus->OpenLid(false);
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(sarcophagus->GetLidMover(), lid);
  EXPECT_FALSE(lid->IsSerializable());
  Vyr::HierHierarchyInstance* instance = sarcophagus->GetInstance();
  Vyr::HierDrawList undisturbed;
  instance->BuildRecords(undisturbed, 0, 0, Vyr::Color(0xFFFFFFFFu), {});
  ASSERT_EQ(undisturbed.size(), 4u);
  struct Case {
    float progress, shift;
  };
  // The shift is 150 times the ease: a quarter of the way gives 150 * 0.125 = 18.75 units, half
  // way gives 75.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.25f, 18.75f}, Case{0.5f, 75.0f}, Case{1.0f, 150.0f}}) {
    SCOPED_TRACE(c.progress);
    lid->progress = c.progress;
    // A fresh copy each time, because Apply changes the records in place and the shifts would
    // otherwise add up.
    Vyr::HierDrawList records = undisturbed;
    lid->Apply(0.0f, records, instance);
    for (size_t i = 0; i < records.size(); ++i) {
      const bool lidPart = records[i].element->element->GetName().rfind("arm", 0) == 0;  // body type 0
      // The lid slides to the left, so its shift is subtracted. The other parts must keep the x
      // they had.
      EXPECT_FLOAT_EQ(records[i].x, undisturbed[i].x - (lidPart ? c.shift : 0.0f));
      EXPECT_EQ(records[i].y, undisturbed[i].y);
    }
  }
  lid->progress = 0.0f;
  // Three steps of 0.5 s are 1.5 of the 2 seconds, hence 0.75. A further 0.7 s would reach 1.1, so
  // progress is held at 1 and the mover ends.
  for (int step = 0; step < 3; ++step) lid->Update(0.5f);
  EXPECT_FLOAT_EQ(lid->progress, 0.75f);
  EXPECT_FALSE(lid->dead);
  lid->Update(0.7f);
  EXPECT_EQ(lid->progress, 1.0f);
  EXPECT_TRUE(lid->dead);
  Vyr::HierDrawList empty;
  // A figure that gave no records must leave Apply with nothing to do, even at full progress.
  lid->Apply(0.0f, empty, instance);
  EXPECT_TRUE(empty.empty());
}

TEST_F(BattlePropsTest, AnOpeningLidKeepsTheBattleBoardShakingUntilSevenTenthsOpen) {
  StrongRef<Vyr::Sound> small1 = DungeonTest::ManagedSound("sound_emw\\shake_small1.ogg");
  StrongRef<Vyr::Sound> small2 = DungeonTest::ManagedSound("sound_emw\\shake_small2.ogg");
  StrongRef<DskDungeon> arena(new DskDungeon("shaking arena"));
  struct Case {
    const char* name;
    bool battle, shakeFlag, configOn;
    // While the lid is less than seven tenths open, the shake is set to 0.2 s on each update,
    // whatever was left of it; 3.0 is thus cut down to 0.2. From 0.7 on the value is not touched
    // and simply runs out.
    float progress, shakeBefore, shakeAfter;
    // The sound belongs to the start of a shake: it is heard when no shake was running and not
    // when one is renewed.
    bool sound;
  };
  const Case cases[] = {
      {"starts the shake", true, true, true, 0.0f, 0.0f, 0.2f, true},
      {"renews a running shake without a sound", true, true, true, 0.5f, 0.05f, 0.2f, false},
      {"sets, not adds", true, true, true, 0.5f, 3.0f, 0.2f, false},
      {"just below seven tenths", true, true, true, 0.69f, 0.0f, 0.2f, true},
      {"at seven tenths", true, true, true, 0.7f, 0.05f, 0.05f, false},
      {"beyond", true, true, true, 0.9f, 0.0f, 0.0f, false},
      {"shake flag off", true, false, true, 0.0f, 0.0f, 0.0f, false},
      {"outside the battle", false, true, true, 0.0f, 0.0f, 0.0f, false},
      {"shaking switched off", true, true, false, 0.0f, 0.0f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The configuration is shared by the whole program, so it is set for each case and put back
    // after the loop.
    DuskvaneConfig::Instance()->dungeonShake = c.configOn ? 1 : 0;
    EmwDungeonBase* where = c.battle ? static_cast<EmwDungeonBase*>(arena.Get()) : scene.Get();
    StrongRef<DskSarcophagusObj> sarcophagus = Prop<DskSarcophagusObj>();
    DskSarcoKlapaMover* lid = sarcophagus->OpenLid(c.shakeFlag);
    lid->progress = c.progress;
    where->shakeTime = c.shakeBefore;
    sounds.plays.clear();
    // A step so short that a lid opening in two seconds moves by at most 0.0005, and 0.69 cannot
    // reach 0.7 during it.
    sarcophagus->UpdateObj(0.001f, where);
    EXPECT_FLOAT_EQ(where->shakeTime, c.shakeAfter);
    EXPECT_EQ(sounds.plays.size(), c.sound ? 1u : 0u);
    if (c.sound && !sounds.plays.empty()) {
      // Either of the two small shakes may be chosen, so both are accepted.
      EXPECT_TRUE(sounds.plays[0].sound == small1.Get() || sounds.plays[0].sound == small2.Get());
    }
  }
  DuskvaneConfig::Instance()->dungeonShake = 1;
}

// ---- statue portal ----

// A figure whose states each show one part named after the state, so that the part shown tells the
// state last entered.
StrongRef<Vyr::HierHierarchy> StatesFigure(const char* name, const std::vector<std::string>& states) {
  StrongRef<Vyr::HierHierarchy> h(new Vyr::HierHierarchy(name));
  h->direction_count = 1;
  auto* direction = new Vyr::HierDirection("dir0");
  h->InsertObject(direction, Vyr::HierHierarchy::DIRECTIONS, 1);
  std::vector<std::string> all = states;
  // The default state comes first and has a part of its own. ShownState does not list that part,
  // so a figure that has reached no mark gives an empty string.
  all.insert(all.begin(), "default");
  for (const std::string& partName : all) {
    auto* part = new Vyr::HierBodyPart(partName);
    part->m_RenderPass = 1;
    // The flags are found by the state's index, so they are filled in the order in which the
    // states are inserted below. 0 stands for shown and 1 for hidden.
    for (const std::string& stateName : all) part->m_StateVisibility.push_back(stateName == partName ? 0 : 1);
    h->InsertObject(part, Vyr::HierHierarchy::BODY_PARTS, 1);
    // A reference point counts as an element but draws nothing, so this figure can report its
    // state and yet cannot be hit by the cursor.
    auto* point = new Vyr::HierElementRefPoint(partName + ".0");
    // The same point goes into its part and into the direction, so the table has to be built after
    // both are filled.
    part->AddElement(point);
    direction->AddElement(point);
  }
  for (const std::string& stateName : all) h->InsertObject(new Vyr::HierState(stateName), Vyr::HierHierarchy::STATES, 1);
  h->SetDefaultState(h->States()[0]);
  h->BuildDirectionTable();
  // Registered under its name, because the statue is given its figures by name.
  Vyr::HierarchyManager::Get()->InsertObject(h.Get());
  return h;
}

const std::vector<std::string> kBurnStates = {"Burn_0", "Burn_1", "Burn_2", "Noburn_0", "Noburn_1", "Noburn_2"};

std::string ShownState(Vyr::HierHierarchyInstance* instance) {
  std::string shown;
  // The names are joined, so two parts shown at once give a string that equals none of the
  // expected ones.
  for (const std::string& s : kBurnStates)
    if (instance->GetBodyPartEnabled(s.c_str())) shown += s;
  return shown;
}

class StatuePortalTest : public BattlePropsTest {
 protected:
  void SetUp() override {
    BattlePropsTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // looked for here before its objects are used.
    if (HasFatalFailure()) return;
    statesFigure = StatesFigure("figures\\statue_states.hier", kBurnStates);
    burn = LastingEffect("effects\\statue_burn.vyr");
    portal = DungeonTest::ManagedSound(DskErectusObj::kPortalSound);
    statue = new DskErectusObj;
    statue->SetPos(600, 600);
    // Round durations make the marks easy to read: three quarters of the burn is 7.5 s on the
    // countdown.
    statue->burnDuration = 10.0f;
    statue->riseDuration = 4.0f;
    ASSERT_TRUE(statue->SetFigures("figures\\statue_states.hier", kFigure));
    ASSERT_TRUE(statue->SetEffect(0, "effects\\statue_burn.vyr"));
    ASSERT_TRUE(statue->GetEffect(0)->IsStopped()) << "the burn waits for its mark";
    // An effect that cannot be found leaves its slot empty, and an index of 6 is refused even for
    // an effect that does exist.
    EXPECT_FALSE(statue->SetEffect(1, "effects\\missing.vyr"));
    EXPECT_EQ(statue->GetEffect(1), nullptr);
    EXPECT_FALSE(statue->SetEffect(6, "effects\\statue_burn.vyr"));
  }
  void TearDown() override {
    // The statue uses the figure, the effect and the sound, so it is released before them.
    statue.Reset();
    statesFigure.Reset();
    burn.Reset();
    portal.Reset();
    BattlePropsTest::TearDown();
  }
  StrongRef<Vyr::HierHierarchy> statesFigure;
  StrongRef<Vyr::ParticleEffect> burn;
  StrongRef<Vyr::Sound> portal;
  StrongRef<DskErectusObj> statue;
};

TEST_F(StatuePortalTest, EnteringRisingOrBurningStartsItsCountdownAtTheFullDuration) {
  // -1 marks a countdown that is not running; 0 would not do, since the burn goes on below 0.
  EXPECT_EQ(statue->riseCountdown, -1.0f);
  statue->SetState(DskErectusObj::STATE_RISING);
  EXPECT_EQ(statue->riseCountdown, 4.0f);
  EXPECT_EQ(statue->burnCountdown, -1.0f);
  statue->SetState(DskErectusObj::STATE_BURNING);
  EXPECT_EQ(statue->burnCountdown, 10.0f);
  EXPECT_EQ(statue->riseCountdown, 4.0f) << "the rise countdown runs only while rising";
}

TEST_F(StatuePortalTest, TheBurnWalksItsMarksInOrderAndOpensThePortalAtNinePointThree) {
  statue->SetState(DskErectusObj::STATE_BURNING);
  Vyr::HierHierarchyInstance* figure = statue->GetFigureA();
  struct Arrival {
    std::string state;
    float left;  // the countdown before the step that brought it
  };
  std::vector<Arrival> arrivals;
  // The burn countdown ends at -1, so -10 cannot be mistaken for a real moment if an event never
  // happens.
  float soundAt = -10.0f, burnStartedAt = -10.0f, burnStoppedAt = -10.0f;
  const float dt = 0.02f;
  std::string last;
  // The countdown runs from 10 through 0 to -1, because the burn effect is not stopped until -0.5.
  while (statue->burnCountdown > -1.0f) {
    // A mark lies between this value and the one a step later, so the recorded moment is at most
    // dt above it.
    const float before = statue->burnCountdown;
    sounds.plays.clear();
    // Read on both sides of the update, so the start and the stop are recorded at the step in
    // which they happen.
    const bool stoppedBefore = statue->GetEffect(0)->IsStopped();
    statue->UpdateObj(dt, scene.Get());
    if (!sounds.plays.empty()) {
      EXPECT_EQ(sounds.plays[0].sound, portal.Get());
      soundAt = before;
    }
    if (stoppedBefore && !statue->GetEffect(0)->IsStopped()) burnStartedAt = before;
    if (!stoppedBefore && statue->GetEffect(0)->IsStopped()) burnStoppedAt = before;
    const std::string shown = ShownState(figure);
    if (shown != last) arrivals.push_back({shown, before});
    last = shown;
  }
  // By time the second burn state comes first: Burn_1 at three quarters, Burn_0 at 0.66 and Burn_2
  // at half of the burn.
  const Arrival expected[] = {{"Burn_1", 7.5f},   {"Burn_0", 6.6f},   {"Burn_2", 5.0f},
                              {"Noburn_0", 0.8f}, {"Noburn_1", 0.6f}, {"Noburn_2", 0.4f}};
  ASSERT_EQ(arrivals.size(), std::size(expected));
  for (size_t i = 0; i < arrivals.size(); ++i) {
    SCOPED_TRACE(expected[i].state);
    EXPECT_EQ(arrivals[i].state, expected[i].state);
    EXPECT_NEAR(arrivals[i].left, expected[i].left, dt);
  }
  EXPECT_NEAR(soundAt, 9.3f, dt);
  EXPECT_NEAR(burnStartedAt, 9.3f, dt);
  EXPECT_NEAR(burnStoppedAt, -0.5f, dt);
  EXPECT_EQ(statue->burnCountdown, -1.0f);
}

TEST_F(StatuePortalTest, AStepAcrossSeveralMarksAppliesThemAllInTheirOrder) {
  struct Case {
    const char* name;
    // From 8 to 6 the step passes 7.5 for Burn_1 and 6.6 for Burn_0, and Burn_1 is what stays.
    // Within one step the marks thus go in the order of their names and not of their times. From 9
    // to 4.8 all three burn marks are passed and Burn_2 comes last.
    float from, step;
    std::string state;
    // True for different reasons: 8 and 9 already lie below the portal mark at 9.3, so the effect
    // is not started, while the whole burn in one step both starts it and stops it again.
    bool burnStopped;  // the burn effect, stopped before, starts at the portal mark
  };
  const Case cases[] = {
      {"across 0.75 and 0.66 of the burn", 8.0f, 2.0f, "Burn_1", true},
      {"the whole burn at once", 10.0f, 12.0f, "Noburn_2", true},
      {"three burn marks before the portal opens", 9.0f, 4.2f, "Burn_2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(statue->SetFigures("figures\\statue_states.hier", kFigure));
    statue->GetEffect(0)->Stop();
    statue->SetState(DskErectusObj::STATE_BURNING);
    // Written after SetState, which would otherwise reset it to the full 10 s.
    statue->burnCountdown = c.from;
    statue->UpdateObj(c.step, scene.Get());
    EXPECT_EQ(ShownState(statue->GetFigureA()), c.state);
    EXPECT_EQ(statue->GetEffect(0)->IsStopped(), c.burnStopped);
  }
}

TEST_F(StatuePortalTest, HalfwayThroughTheRiseTheStatueIsDrawnAHundredAndOneUnitsLow) {
  // One sprite gets a size of its own, 40 by 10, so that its quad can be picked out of all the
  // statue draws.
  auto statueSprites =
      SpriteSheet("textures\\statue.tex", DskErectusObj::kFlameSprite + 1, {{DskErectusObj::kStatueGlowSprite, {40, 10}}});
  statue->SetStatueTexture(statueSprites.Get());
  scene->verticalScale = 0.5f;
  statue->SetState(DskErectusObj::STATE_RISING);
  statue->riseCountdown = 2.0f;  // D1 / 2
  EXPECT_FLOAT_EQ(statue->Rise(), 101.25f);
  statue->Render(0.0f, scene.Get());
  std::vector<Quad> low = OfSize(Drawn(), 40, 10);
  statue->riseCountdown = 0.0f;
  EXPECT_EQ(statue->Rise(), 0.0f);
  statue->Render(0.0f, scene.Get());
  std::vector<Quad> resting = OfSize(Drawn(), 40, 10);
  ASSERT_FALSE(low.empty());
  ASSERT_FALSE(resting.empty());
  // Dividing by the vertical scale turns the rise of 101.25 into 202.5 units between the two
  // quads. X must not change at all.
  EXPECT_NEAR(low[0].CentreY() - resting[0].CentreY(), 101.25f / 0.5f, 1e-2f);
  EXPECT_EQ(low[0].CentreX(), resting[0].CentreX());
  // The dormant statue draws only its back and front sprites.
  statue->state = DskErectusObj::STATE_DORMANT;
  statue->Render(0.0f, scene.Get());
  EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(StatuePortalTest, ThePortalLightGrowsThroughTheRiseAndTheBurn) {
  statue->SetLightParams(5.0f, Vyr::Color(0xFF000000u), 0, true, false);
  ASSERT_NE(statue->light, nullptr);
  struct Case {
    const char* name;
    int32_t state;
    float rise, burn;
    // The size grows from 6 to 9 in the first second of the rise, so half a second gives 7.5, and
    // the grey goes half way from 84 to 184, which is 134 (86). The burn takes it to 11, and as
    // the countdown falls from 0 to -1 it returns to 9, passing 10 at -0.5.
    float size;
    uint32_t colour;
  };
  const Case cases[] = {
      {"rise starting", 1, 4.0f, -1.0f, 6.0f, 0xB2545454u},
      {"rise half a second in", 1, 3.5f, -1.0f, 7.5f, 0xB2868686u},
      {"rise past its first second", 1, 2.0f, -1.0f, 9.0f, 0xB2B8B8B8u},
      {"burn starting", 2, -1.0f, 10.0f, 9.0f, 0xB2B8B8B8u},
      {"burn in its last third", 2, -1.0f, 3.0f, 11.0f, 0xB2E6DCDCu},
      {"portal half lit", 2, -1.0f, -0.5f, 10.0f, 0xB2CFCFCFu},
      {"portal open", 2, -1.0f, -1.0f, 9.0f, 0xB2B8B8B8u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    statue->state = c.state;
    statue->riseCountdown = c.rise;
    statue->burnCountdown = c.burn;
    // A step of 0 s works out the light without moving the countdowns just written.
    statue->UpdateObj(0.0f, scene.Get());
    EXPECT_FLOAT_EQ(statue->light->size, c.size);
    EXPECT_EQ(statue->light->color.argb, c.colour) << std::hex << statue->light->color.argb;
  }
}

TEST_F(StatuePortalTest, AHoveredStatueAsksForItsCursorAndGlowsWhileBurning) {
  AddSelectPart();
  StrongRef<Pointed<DskErectusObj>> hovered(new Pointed<DskErectusObj>);
  hovered->SetPos(600, 600);
  hovered->flags = EmwDungObj::FLAG_MAIN_PASS | EmwDungObj::FLAG_HOVERABLE;
  // The plain test figure is used because it draws something the cursor can hit and carries the
  // select part; the states figure has neither.
  ASSERT_TRUE(hovered->SetFigures(kFigure, kFigure));
  ASSERT_TRUE(scene->InsertDungObj(hovered.Get(), false));
  struct Step {
    int32_t state;
    bool over;
    float dt;
    int cursor;
    bool select;
    // The steps share one statue, so the glow carries over. It rises fully in 0.1 s, hence 0.5
    // after 0.05 s, and falls in 0.2 s, hence back to 0.5 after 0.1 s. A dormant or rising statue
    // does not glow even when hovered.
    float glow;
  };
  const Step steps[] = {
      {0, true, 0.05f, OrvApp::kDefaultCursorSprite, true, 0.0f},
      {1, true, 0.05f, DskErectusObj::kRisingCursorSprite, true, 0.0f},
      {1, false, 0.05f, OrvApp::kDefaultCursorSprite, false, 0.0f},
      {2, true, 0.05f, DskErectusObj::kBurningCursorSprite, false, 0.5f},
      {2, true, 0.1f, DskErectusObj::kBurningCursorSprite, false, 1.0f},
      {2, false, 0.1f, OrvApp::kDefaultCursorSprite, false, 0.5f},
      {2, false, 0.2f, OrvApp::kDefaultCursorSprite, false, 0.0f},
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(n++);
    hovered->state = s.state;
    app->SetCursorSprite(OrvApp::kDefaultCursorSprite);
    Hover(s.over);
    hovered->UpdateObj(s.dt, scene.Get());
    EXPECT_EQ(app->GetCursorSprite(), s.cursor);
    EXPECT_EQ(hovered->GetFigureA()->GetBodyPartEnabled("select"), s.select);
    EXPECT_FLOAT_EQ(hovered->hoverGlow, s.glow);
  }
}

TEST_F(StatuePortalTest, ADormantStatueIsHitAnywhereInItsFixedBox) {
  scene->verticalScale = 0.5f;
  statue->state = DskErectusObj::STATE_DORMANT;
  struct Case {
    float dx, dy;
    bool hit;
  };
  // The edges belong to the box: 360 hits and 361 misses. It is not centred vertically, reaching
  // 450 units up but 420 down.
  const Case cases[] = {{0, 0, true},      {-360, 0, true},  {360, 0, true},   {-361, 0, false}, {361, 0, false},
                        {0, -450, true},   {0, 420, true},   {0, -451, false}, {0, 421, false},  {359, 419, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    EXPECT_EQ(statue->HitTest(scene.Get(), 600 + c.dx, 600 + c.dy, true, false), c.hit);
  }
  // Risen, the figure decides: the states figure draws nothing, so nothing hits.
  statue->SetState(DskErectusObj::STATE_RISING);
  EXPECT_FALSE(statue->HitTest(scene.Get(), 600, 600, true, false));
}

}  // namespace
}  // namespace PropTest
