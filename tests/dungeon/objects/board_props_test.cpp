// The corpse falling into place, the cursed chest's rise, loop and slam, and the speech lines'
// timing, on the recording device with the null audio device for the chest's loop.
#include <cmath>
#include <string>
#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/objects/appear_bounce_mover.h"
#include "dungeon/objects/corpse_obj.h"
#include "dungeon/objects/cursed_chest.h"
#include "dungeon/objects/dialog_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/text/font.h"
#include "tests/dungeon/objects/sprite_grid_fixture.h"
#include "tests/engine/anim/hierarchy_fixture.h"
#include "tests/engine/audio/ogg_tone.h"
#include "tests/engine/storage/memory_package.h"

namespace DungeonTest {
namespace {

// Fixture for both the corpse and the chest tests. Audio starts after the base has built its scene
// and stops after the base has taken it down, so objects the base releases can still let go of
// their sounds while the audio system is up.
class BoardPropsTest : public SpriteGridTest {
 protected:
  void SetUp() override {
    SpriteGridTest::SetUp();
    package = new VyrTest::MemoryPackage("tones");
    root->InsertObject(package);
    Vyr::Audio::Init();
  }
  void TearDown() override {
    SpriteGridTest::TearDown();
    Vyr::Audio::Shutdown();
  }
  // The tone is encoded on the first call and kept in a static, so later calls and tests store the
  // same bytes under another name.
  void AddTone(const std::string& name, float seconds) {
    static std::string tone = VyrTest::MakeOggTone(1, 22050, 1.0f);
    (void)seconds;
    package->Put(name, tone);
  }
  VyrTest::MemoryPackage* package = nullptr;
};

// ---- the corpse ----

TEST_F(BoardPropsTest, ALoadedCorpseIsPosedDeadAndFallsIntoPlaceAgainAtItsFirstUpdate) {
  Vyr::StrongRef<Vyr::HierHierarchy> figure(AnimTest::MakeFigure("figures\\corpse.hier", 16, sprites.Get()));
  figure->Release();  // the reference MakeFigure handed over; the manager keeps its own
  Vyr::HierarchyManager::Get()->InsertObject(figure.Get());
  // Holds a reference to the three effects until the test ends, so they stay available when the
  // corpse's appearance starts them.
  std::vector<Vyr::StrongRef<Vyr::ParticleEffect>> effects;
  for (const char* name : {"effects\\stomp_b.vyr", "effects\\stomp_f.vyr", "effects\\tombstone_blood.vyr"})
    effects.push_back(KnownEffect(name));

  Vyr::StrongRef<EmwCorpseObj> corpse = Made<EmwCorpseObj>();
  EXPECT_EQ(corpse->radius, 25.0f);
  EXPECT_EQ(corpse->flags, 0x908u);
  corpse->hierarchyName = "figures\\corpse.hier";
  corpse->SetPos(400, 400);
  corpse->flags |= EmwDungObj::FLAG_EFFECT_STEP;
  RecordStream out(false);
  ASSERT_TRUE(corpse->Serialize(&out, scene.Get()));

  Vyr::StrongRef<EmwCorpseObj> loaded = Made<EmwCorpseObj>();
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  // Reading must consume exactly what writing produced. A field added to one direction of
  // Serialize and not to the other shows up here even if the values checked below still match.
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(loaded->hierarchyName, "figures\\corpse.hier");
  ASSERT_NE(loaded->GetInstance(), nullptr);
  // The figure's "arm" part serves as the marker of the death pose: it is switched off once that
  // pose has been applied, which here happens during loading, before any update.
  EXPECT_FALSE(loaded->GetInstance()->GetBodyPartEnabled("arm")) << "posed in its death state";
  ASSERT_TRUE(scene->InsertDungObj(loaded.Get(), false));

  loaded->UpdateObj(0.02f, scene.Get());
  EXPECT_TRUE(loaded->appeared);
  EXPECT_NE(loaded->GetInstance()->FindMoverOfClass(EmwAppearBounceMover::StaticClass()), nullptr);
  // The effects lie one unit either side of the corpse's y of 400: stomp_b and the blood at 399,
  // stomp_f at 401. The blood starts 0.05 s after the stomps. The flags share 0x1840; the stomps
  // add 0x8 and the blood adds 0x20.
  struct Expected {
    const char* file;
    float y, delay;
    uint32_t flags;
  } expected[] = {
      {"effects\\stomp_b.vyr", 399, 0.35f, 0x1848},
      {"effects\\stomp_f.vyr", 401, 0.35f, 0x1848},
      {"effects\\tombstone_blood.vyr", 399, 0.4f, 0x1860},
  };
  std::vector<EmwPartFXObj*> placed = ObjectsOf<EmwPartFXObj>();
  ASSERT_EQ(placed.size(), 3u);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.file);
    // Matched by effect name, so the order in which the corpse creates the three objects is free
    // to change.
    auto it = std::find_if(placed.begin(), placed.end(),
                           [&](EmwPartFXObj* o) { return o->GetEffectInstance()->GetEffect()->GetName() == e.file; });
    ASSERT_NE(it, placed.end());
    EXPECT_EQ((*it)->x, 400.0f);
    EXPECT_EQ((*it)->y, e.y);
    EXPECT_FLOAT_EQ((*it)->startDelay, e.delay);
    EXPECT_EQ((*it)->flags, e.flags);
  }
  loaded->UpdateObj(0.02f, scene.Get());
  EXPECT_EQ(ObjectsOf<EmwPartFXObj>().size(), 3u) << "the appearance runs once";

  // A delayed corpse draws nothing until its appearance.
  Vyr::StrongRef<EmwCorpseObj> later = Made<EmwCorpseObj>();
  ASSERT_TRUE(later->SetHierarchy("figures\\corpse.hier", 0));
  // This corpse is never updated, so none of its 0.5 s delay has run when it is rendered. The
  // loaded corpse uses the same figure and does draw, which shows that the delay, not the figure,
  // keeps this one hidden.
  later->appearDelay = 0.5f;
  EXPECT_TRUE(DrawnBy<EmwCorpseObj>(later.Get(), &EmwCorpseObj::Render).empty());
  EXPECT_FALSE(DrawnBy<EmwCorpseObj>(loaded.Get(), &EmwCorpseObj::Render).empty());
}

// ---- the cursed chest ----

class CursedChestTest : public BoardPropsTest {
 protected:
  void SetUp() override {
    BoardPropsTest::SetUp();
    // The floor effect and four sounds are made known before any chest opens. The loop sound is
    // left out on purpose: a test that wants it adds the tone itself, and the others exercise a
    // chest without a loop.
    floorEffect = KnownEffect("effects\\chest_cursed_floor.vyr");
    for (const char* name : {EmwCursedChest::kOpenSound, EmwCursedChest::kChestOpenSound,
                             EmwCursedChest::kCloseSound, EmwCursedChest::kJingleSound})
      held.push_back(ManagedSound(name));
  }
  // The fixture's own references go first, because the base TearDown ends by shutting the audio
  // down.
  void TearDown() override {
    floorEffect.Reset();
    held.clear();
    BoardPropsTest::TearDown();
  }
  Vyr::StrongRef<EmwCursedChest> Chest(float x = 400, float y = 400) {
    Vyr::StrongRef<EmwCursedChest> chest = Made<EmwCursedChest>();
    chest->SetPos(x, y);
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(scene->InsertDungObj(chest.Get(), false));
    return chest;
  }
  // Reading empties the list, so a call reports just the sounds played since the previous one, in
  // playing order.
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    for (const PlayRecord& p : sounds.plays) names.push_back(p.sound->GetName());
    sounds.plays.clear();
    return names;
  }
  // Names the sounds waiting at a position in the scene and empties that queue, so the next call
  // starts afresh.
  std::vector<std::string> Placed() {
    std::vector<std::string> names;
    for (const auto& [sound, request] : scene->GetPendingSounds()) names.push_back(sound->GetName());
    // Played now, they are not among the plain sounds.
    const size_t plain = sounds.plays.size();
    // Flushing plays the queued sounds, which appends them to the recorder. Cutting the list back
    // to its earlier length removes them again: with one plain and one placed sound it grows to 2
    // and returns to 1, so Played() still reports the plain one.
    scene->FlushDungSounds(0.0f);
    sounds.plays.resize(plain);
    return names;
  }
  Vyr::StrongRef<Vyr::ParticleEffect> floorEffect;
  std::vector<Vyr::StrongRef<Vyr::Sound>> held;
};

// In these rows the shadow depends on the variant alone, 519 for 0 and 520 for 1, whatever the
// state. The chest's own sprite changes with the state as well: variant 0 shows 515, 516, 515 and
// 522 in states 0, 1, 3 and 5.
TEST_F(CursedChestTest, EachStateAndVariantShowsItsSpriteOverItsShadow) {
  struct Case {
    uint8_t variant;
    uint32_t state;
    bool done;
    uint32_t chest, shadow;
  } cases[] = {
      {0, 0, false, 515, 519}, {1, 0, true, 518, 520}, {0, 1, false, 516, 519}, {1, 2, true, 519, 520},
      {0, 3, true, 515, 519},  {1, 4, true, 517, 520}, {0, 5, true, 522, 519},  {1, 5, true, 521, 520},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + "/" + std::to_string(c.state));
    Vyr::StrongRef<EmwCursedChest> chest = Made<EmwCursedChest>();
    chest->SetPos(400, 400);
    chest->variant = c.variant;
    // Written directly instead of through SetChestState, so rendering is tested without the sounds
    // and effects that entering a state sets off.
    chest->chestState = c.state;
    chest->done = c.done;
    std::vector<DrawnSprite> drawn = DrawnBy<EmwCursedChest>(chest.Get(), &EmwCursedChest::Render);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, c.chest);
    EXPECT_EQ(drawn[0].colour, 0xFF808080u);
    drawn = DrawnBy<EmwCursedChest>(chest.Get(), &EmwCursedChest::RenderFloor);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, c.shadow);
    // 2.0 is the shadow's scale under a chest standing on the ground; the rise test below sees it
    // shrink with the lift.
    EXPECT_FLOAT_EQ(drawn[0].scaleX, 2.0f);
    EXPECT_EQ(drawn[0].colour, 0x7DFFFFFFu);
  }
}

TEST_F(CursedChestTest, AnOpenedChestRisesDarkensTheBoardSlamsDownAndIsEmptied) {
  Vyr::StrongRef<EmwCursedChest> chest = Chest();
  EXPECT_EQ(chest->flags, 0x141CAu);
  EXPECT_EQ(chest->GetLightFactor(), 1.0f);
  chest->autoOpen = true;
  // A step of zero time is enough to act on autoOpen. Nothing has moved yet, so the checks that
  // follow see just what entering the opening state does.
  chest->UpdateObj(0.0f, scene.Get());
  EXPECT_EQ(chest->chestState, uint32_t(EmwCursedChest::STATE_OPENING));
  EXPECT_FALSE(chest->HasFlags(EmwDungObj::FLAG_HOVERABLE));
  ASSERT_EQ(sounds.plays.size(), 1u);
  EXPECT_EQ(sounds.plays[0].sound->GetName(), EmwCursedChest::kOpenSound);
  EXPECT_FLOAT_EQ(sounds.plays[0].fadeIn, 0.2f);
  // Called to clear the recorder: the opening sound has been checked, and the check after the
  // landing expects the jingle alone.
  Played();
  EXPECT_EQ(Placed(), std::vector<std::string>{EmwCursedChest::kChestOpenSound});
  // The missing loop is logged but doesn't stop the opening; the chest still goes through all its
  // later states.
  EXPECT_TRUE(log->Contains("CursedChest: failed to load background sound")) << "no loop file";
  // The chest stays in this list from its opening until it lands, when the light factor is back at
  // 1.
  ASSERT_EQ(scene->GetFadePreservedObjs().size(), 1u);
  EXPECT_EQ(scene->GetFadePreservedObjs()[0].Get(), chest.Get());
  auto* floor = Vyr::Cast<EmwPartFXObj>(chest->GetFloorEffect());
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->GetFollowedObj(), chest.Get());
  EXPECT_TRUE(floor->flatOnGround);
  EXPECT_TRUE(floor->autoRelease);
  // The mask picks six bits: 0x10000, 0x2000 and 0x1000 must be set, 0x8000, 0x4000 and 0x8 must
  // be clear. Other flags are ignored.
  EXPECT_EQ(floor->flags & 0x1F008u, 0x13000u) << "drawn flat in the floor pass";

  // Four steps of 0.25 s make the full second of the rise. A quarter is exact in binary, so the
  // sum reaches the limit without rounding error.
  for (int i = 0; i < 4; ++i) chest->UpdateObj(0.25f, scene.Get());
  EXPECT_EQ(chest->chestState, uint32_t(EmwCursedChest::STATE_OPEN));
  EXPECT_FLOAT_EQ(chest->GetLightFactor(), 0.66f);
  // Risen: the chest 50 units up, its shadow shrunk to 1.6.
  std::vector<DrawnSprite> drawn = DrawnBy<EmwCursedChest>(chest.Get(), &EmwCursedChest::Render);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].y, 400.0f - 50.0f, 1e-3);
  EXPECT_NEAR(DrawnBy<EmwCursedChest>(chest.Get(), &EmwCursedChest::RenderFloor)[0].scaleX, 1.6f, 1e-4);

  // The request is picked up by the next update of the open chest, which enters the closing state
  // and queues the closing sound.
  chest->closeRequest = true;
  chest->UpdateObj(0.25f, scene.Get());
  EXPECT_EQ(chest->chestState, uint32_t(EmwCursedChest::STATE_CLOSING));
  EXPECT_EQ(Placed(), std::vector<std::string>{EmwCursedChest::kCloseSound});
  // Made known before the steps that bring the chest down, because the landing places this effect.
  Vyr::StrongRef<Vyr::ParticleEffect> stomp = KnownEffect("effects\\stomp_heavy_f.vyr");
  for (int i = 0; i < 4; ++i) chest->UpdateObj(0.25f, scene.Get());
  EXPECT_EQ(chest->chestState, uint32_t(EmwCursedChest::STATE_LANDED));
  EXPECT_EQ(chest->GetLightFactor(), 1.0f);
  EXPECT_TRUE(scene->GetFadePreservedObjs().empty());
  EXPECT_EQ(Played(), std::vector<std::string>{EmwCursedChest::kJingleSound});
  EXPECT_TRUE(floor->GetEffectInstance()->IsStopped()) << "the floor effect ends with its particles";
  // Looks for the landing effect among all effect objects by its effect pointer, since the floor
  // effect may still be in the scene. It belongs one unit past the chest's y of 400 and in the
  // floor pass alone.
  bool stomped = false;
  for (EmwPartFXObj* o : ObjectsOf<EmwPartFXObj>())
    if (o->GetEffectInstance()->GetEffect() == stomp.Get()) {
      stomped = true;
      EXPECT_EQ(o->y, 401.0f);
      EXPECT_TRUE(o->HasFlags(EmwDungObj::FLAG_FLOOR_PASS));
      EXPECT_FALSE(o->HasFlags(EmwDungObj::FLAG_MAIN_PASS));
    }
  EXPECT_TRUE(stomped);

  // One more second takes the chest from landed to emptied. 522 is the sprite the table above
  // gives for variant 0 in state 5.
  for (int i = 0; i < 4; ++i) chest->UpdateObj(0.25f, scene.Get());
  EXPECT_EQ(chest->chestState, uint32_t(EmwCursedChest::STATE_EMPTIED));
  EXPECT_TRUE(chest->done);
  EXPECT_EQ(chest->ChestSprite(), 522u);
  EXPECT_TRUE(chest->IsInScene()) << "an emptied chest stays";
}

TEST_F(CursedChestTest, TheLoopFadesInPlaysByDistanceAndOutlivesTheChestsHoldOnlyForItsFade) {
  if (!Vyr::Audio::IsReady()) GTEST_SKIP() << "no audio device";
  // The tone must be in the package before the chest opens, because the stream is created on
  // entering the opening state.
  AddTone(EmwCursedChest::kLoopSound, 1.0f);
  Vyr::StrongRef<EmwCursedChest> chest = Chest();
  chest->SetChestState(scene.Get(), EmwCursedChest::STATE_OPENING);
  Vyr::SoundStream* loop = chest->GetLoopStream();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->IsLooping());
  Vyr::SoundManager* manager = Vyr::SoundManager::Instance();
  EXPECT_EQ(loop->GetRefCount(), 2) << "the chest's and the fade's";
  // Half volume after 0.15 s means the fade takes 0.3 s. The second step completes it, and the
  // sound manager then drops its own reference to the stream.
  manager->UpdateStreams(0.15f);
  EXPECT_NEAR(loop->GetVolume(), 0.5f, 1e-4);
  manager->UpdateStreams(0.15f);
  EXPECT_EQ(loop->GetRefCount(), 1) << "faded in, the chest keeps it";
  EXPECT_FLOAT_EQ(loop->GetVolume(), 1.0f);

  chest->SetChestState(scene.Get(), EmwCursedChest::STATE_OPEN);
  // Volume is full up to 500 units and reaches zero at 1500. Halfway, at 1000, it is 1 - (1000 -
  // 500) / 1000 = 0.5, and beyond 1500 it stays at zero instead of going negative.
  struct Case {
    float distance, volume;
  } cases[] = {{0, 1.0f}, {500, 1.0f}, {1000, 0.5f}, {1500, 0.0f}, {2500, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // The chest stands at x 400, so moving the camera along x alone sets the distance. The update
    // with zero time then refreshes the volume without advancing the chest.
    scene->cameraX = 400 + int(c.distance);
    chest->UpdateObj(0.0f, scene.Get());
    EXPECT_NEAR(loop->GetVolume(), c.volume, 1e-5);
  }

  // Back over the chest, so the fade-out starts from full volume and the 0.5 measured halfway
  // through comes from the fade alone.
  scene->cameraX = 400;
  chest->closeRequest = true;
  chest->UpdateObj(0.0f, scene.Get());
  // Closing makes the chest give up its stream at once. The manager's entry keeps it alive while
  // it fades, so the test reads the volume through that entry from here on. 0.15 + 0.2 s exceeds
  // the 0.3 s fade and the entry goes.
  EXPECT_EQ(chest->GetLoopStream(), nullptr);
  ASSERT_EQ(manager->Streams().size(), 1u) << "fading out";
  manager->UpdateStreams(0.15f);
  EXPECT_NEAR(manager->Streams().front().stream->GetVolume(), 0.5f, 1e-4);
  manager->UpdateStreams(0.2f);
  EXPECT_TRUE(manager->Streams().empty()) << "gone with its fade";
}

TEST_F(CursedChestTest, AChestLoadedWhileOpeningOpensAgainAtItsSavedLift) {
  Vyr::StrongRef<EmwCursedChest> chest = Made<EmwCursedChest>();
  chest->SetPos(400, 400);
  chest->variant = 1;
  chest->chestState = EmwCursedChest::STATE_OPENING;
  // A value between the ends of the rise: if loading entered the opening state after reading the
  // lift, the entry would overwrite it and the check below would fail.
  chest->lift = 0.4f;
  chest->bob = 0.25f;
  chest->jingleTimer = 0.5f;
  chest->closeRequest = true;
  RecordStream out(false);
  ASSERT_TRUE(chest->Serialize(&out, scene.Get()));

  Vyr::StrongRef<EmwCursedChest> loaded = Made<EmwCursedChest>();
  loaded->SetPos(400, 400);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(loaded->variant, 1);
  EXPECT_EQ(loaded->chestState, uint32_t(EmwCursedChest::STATE_OPENING));
  EXPECT_EQ(loaded->lift, 0.4f) << "the saved lift applies after the state's entry";
  EXPECT_EQ(loaded->bob, 0.25f);
  EXPECT_EQ(loaded->jingleTimer, 0.5f);
  EXPECT_TRUE(loaded->closeRequest);
  // The saved chest had its state set directly and the loaded one is never updated, so these
  // sounds, the floor effect and the fade entry all come from loading.
  EXPECT_EQ(Played(), std::vector<std::string>{EmwCursedChest::kOpenSound});
  EXPECT_EQ(Placed(), std::vector<std::string>{EmwCursedChest::kChestOpenSound});
  EXPECT_NE(loaded->GetFloorEffect(), nullptr);
  EXPECT_EQ(scene->GetFadePreservedObjs().size(), 1u);

  // Variants and states outside their tables are refused.
  struct Bad {
    // Both are the first values out of range: variants are 0 and 1, states run from 0 to 5.
    uint8_t variant;
    uint32_t state;
  } bad[] = {{2, 0}, {0, 6}};
  for (const Bad& b : bad) {
    Vyr::StrongRef<EmwCursedChest> odd = Made<EmwCursedChest>();
    odd->variant = b.variant;
    odd->chestState = b.state;
    RecordStream badOut(false);
    // Writing is just the means to get a bad record, so its result is not checked; the refusal has
    // to come from reading.
    odd->Serialize(&badOut, scene.Get());
    RecordStream badIn(true, badOut.bytes);
    EXPECT_FALSE(Made<EmwCursedChest>()->Serialize(&badIn, scene.Get()));
  }
}

// ---- dialogs ----

class FixedAnchor : public EmwDialogAnchorProvider {
 public:
  Vyr::Point2D<float> GetDialogAnchor() override { return point; }
  Vyr::Point2D<float> point{0, 0};
};

class DialogTest : public SpriteGridTest {
 protected:
  void TearDown() override {
    // The provider is static and outlasts the test, while the anchor registered below is a local.
    // Clearing it keeps dialogs of later tests from calling a destroyed object.
    EmwDialogObj::SetAnchorProvider(nullptr);
    SpriteGridTest::TearDown();
  }
  Vyr::StrongRef<EmwDialogObj> Dialog() {
    Vyr::StrongRef<EmwDialogObj> dialog = Made<EmwDialogObj>();
    dialog->SetPos(100, 100);
    EXPECT_TRUE(scene->InsertDungObj(dialog.Get(), false));
    return dialog;
  }
};

TEST_F(DialogTest, ALineWithoutVoiceWaitsAppearsStaysFiveSecondsHidesAndLeaves) {
  Vyr::StrongRef<EmwDialogObj> dialog = Dialog();
  EXPECT_EQ(dialog->flags, 0x3B40u);
  EXPECT_EQ(dialog->paramC, 0xC89B0000u);
  EXPECT_EQ(dialog->bubbleHeight, 90.0f);
  // State changes by total time: waiting until 1 s, appearing until 1.25 s, shown until 6.25 s,
  // hiding until 6.75 s, then closed. The closed line is still in the scene; the following update,
  // even with zero time, removes it.
  struct Step {
    float dt;
    uint32_t state;
  } steps[] = {{0.5f, 0}, {0.5f, 1}, {0.25f, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {1, 3}, {0.25f, 3}, {0.25f, 4}};
  float t = 0;
  for (const Step& s : steps) {
    t += s.dt;
    SCOPED_TRACE(t);
    dialog->UpdateObj(s.dt, scene.Get());
    EXPECT_EQ(dialog->dialogState, s.state);
    EXPECT_TRUE(dialog->IsInScene());
  }
  // It keeps to the view centre.
  EXPECT_EQ(dialog->x, 400.0f);
  EXPECT_EQ(dialog->y, 400.0f);
  dialog->UpdateObj(0.0f, scene.Get());
  EXPECT_FALSE(dialog->IsInScene());
}

TEST_F(DialogTest, ALineThatStartsToAppearClosesTheLineShown) {
  Vyr::StrongRef<EmwDialogObj> first = Dialog();
  // One second ends the wait and a quarter ends the appearance, which puts the first line in its
  // shown state.
  first->UpdateObj(1.0f, scene.Get());
  first->UpdateObj(0.25f, scene.Get());
  ASSERT_EQ(first->dialogState, uint32_t(EmwDialogObj::STATE_SHOWN));
  Vyr::StrongRef<EmwDialogObj> waiting = Dialog();
  Vyr::StrongRef<EmwDialogObj> second = Dialog();
  second->UpdateObj(1.0f, scene.Get());
  EXPECT_EQ(second->dialogState, uint32_t(EmwDialogObj::STATE_APPEARING));
  // The first line is closed directly, without its hiding phase. It leaves the scene at its own
  // next update, not during the second line's.
  EXPECT_EQ(first->dialogState, uint32_t(EmwDialogObj::STATE_CLOSED));
  EXPECT_EQ(waiting->dialogState, uint32_t(EmwDialogObj::STATE_WAITING)) << "a waiting line is left alone";
  first->UpdateObj(0.01f, scene.Get());
  EXPECT_FALSE(first->IsInScene());
  EXPECT_TRUE(second->IsInScene());
}

TEST_F(DialogTest, TheAnchorFollowsItsSourceOnASpringAndStaysWithoutOne) {
  Vyr::StrongRef<EmwDialogObj> dialog = Dialog();
  dialog->anchorX = 10;
  dialog->anchorY = 20;
  dialog->UpdateObj(0.1f, scene.Get());
  EXPECT_EQ(dialog->anchorX, 10.0f) << "no source: the placement step is skipped";
  EXPECT_EQ(dialog->anchorY, 20.0f);

  FixedAnchor anchor;
  anchor.point = {300, 120};
  EmwDialogObj::SetAnchorProvider(&anchor);
  dialog->UpdateObj(0.1f, scene.Get());
  // One step of a critically damped spring with rate 20, where e approximates exp(-k) and k = 20 *
  // 0.1 = 2. The divisor is 1 + 2 + 1.92 + 1.88 = 6.8. With c = -100 and step = -200 the velocity
  // becomes 4000 / 6.8, about 588.2, and y becomes 120 - 300 / 6.8, about 75.9.
  const float k = 2.0f, e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const float c = 20.0f - 120.0f, step = (0.0f + 20.0f * c) * 0.1f;
  EXPECT_NEAR(dialog->anchorVelocity, (0.0f - 20.0f * step) * e, 1e-3);
  EXPECT_NEAR(dialog->anchorY, 120.0f + (c + step) * e, 1e-3);
  EXPECT_EQ(dialog->anchorX, 10.0f) << "x waits for the snap";
  // x jumps to the source once y has settled, and the snap assigns the target values, so exact
  // comparison works. The limit of 200 updates turns a spring that never settles into a failed
  // check instead of an endless loop.
  for (int i = 0; i < 200 && dialog->anchorX != 300.0f; ++i) dialog->UpdateObj(0.1f, scene.Get());
  EXPECT_EQ(dialog->anchorX, 300.0f);
  EXPECT_EQ(dialog->anchorY, 120.0f);
  EXPECT_EQ(dialog->anchorVelocity, 0.0f);
  // A new line takes its anchor from the source at once.
  EXPECT_EQ(Made<EmwDialogObj>()->anchorX, 300.0f);
}

TEST_F(DialogTest, AWrongStateIsReportedAtEveryUpdateAndTheRecordKeepsIt) {
  Vyr::StrongRef<EmwDialogObj> dialog = Dialog();
  dialog->text = "Who goes there?";
  dialog->paramA = 3;
  dialog->paramB = 4;
  // Not a valid state. Unlike the chest, the dialog accepts it on loading and complains when
  // updated.
  dialog->dialogState = 7;
  dialog->anchorVelocity = -2.5f;
  RecordStream out(false);
  ASSERT_TRUE(dialog->Serialize(&out, scene.Get()));
  // Built with zero as its second argument, so a paramC of 0 after loading shows that the saved
  // dialog's value did not come across.
  Vyr::StrongRef<EmwDialogObj> loaded(new EmwDialogObj("", 0, 0.0f));
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(loaded->text, "Who goes there?");
  EXPECT_EQ(loaded->paramA, 3u);
  EXPECT_EQ(loaded->paramB, 4u);
  EXPECT_EQ(loaded->paramC, 0u) << "not saved";
  EXPECT_EQ(loaded->dialogState, 7u);
  EXPECT_EQ(loaded->anchorVelocity, -2.5f);
  for (int i = 1; i <= 2; ++i) {
    loaded->UpdateObj(0.1f, scene.Get());
    // The count rises with the updates, 1 and then 2, so the message is not limited to the first
    // occurrence.
    EXPECT_EQ(log->Count("EmwDialog: Wrong state"), size_t(i));
  }
}

TEST_F(DialogTest, TheBubbleIsMeasuredWithFontEightWrappedInto318Units) {
  Vyr::StrongRef<EmwGUIDrawerBase> drawer(new EmwGUIDrawerBase);
  // Must be current before the dialog is constructed, as the dialog takes its font from the
  // current drawer.
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  Vyr::StrongRef<EmwDialogObj> dialog(new EmwDialogObj("one", 0, 1.0f));
  ASSERT_EQ(dialog->GetFont(), drawer->GetFont(8));
  ASSERT_NE(dialog->GetFont(), nullptr);
  // The 50-unit minimum plus the fixed 40 added to the text height gives 90.
  EXPECT_EQ(dialog->bubbleHeight, 90.0f) << "at least 50 tall";
  const std::string tall = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12";
  dialog->SetText(tall);
  Vyr::TextRect rect;
  rect.right = 318;
  const float h = dialog->GetFont()->GetTextHeightInRect(rect, 0, 16, tall.c_str(), 1.0f, 0, nullptr);
  // Makes sure the twelve lines exceed the minimum; otherwise the height below would be the
  // clamped 90 and say nothing about the measurement.
  ASSERT_GT(h, 50.0f);
  EXPECT_EQ(dialog->bubbleHeight, h + 40.0f);
  // Cleared before the local drawer reference goes, so later tests start without a current drawer.
  Vyr::IGUIDrawer::SetCurrent(nullptr);
}

}  // namespace
}  // namespace DungeonTest
