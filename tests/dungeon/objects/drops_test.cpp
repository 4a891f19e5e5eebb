// Drops falling onto the board with their sounds, effects and coins, and the fountain draining once
// consumed, drawn on the recording device.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dungeon/gui/gui_drawer_base.h"
#include "dungeon/objects/drop_view.h"
#include "dungeon/objects/dropped_orb.h"
#include "dungeon/objects/fountain_view.h"
#include "dungeon/scene/drop_collider_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "engine/anim/easing.h"
#include "engine/anim/hierarchy_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/text/font_manager.h"
#include "tests/dungeon/objects/sprite_grid_fixture.h"
#include "tests/engine/anim/hierarchy_fixture.h"

namespace DungeonTest {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The scene's vertical scale of 2 makes a world y of 400 appear at 200 on the screen, the base
// line of the drawn positions checked below. Drop() inserts a drop but doesn't update it, so its
// fall is still at 0 when a test receives it.
class DropsTest : public SpriteGridTest {
 protected:
  void SetUp() override {
    SpriteGridTest::SetUp();
    scene->verticalScale = 2.0f;
  }
  // A drop made as a saved dungeon makes it, inserted at the view centre.
  Vyr::StrongRef<EmwDropView> Drop(uint32_t type, uint32_t sprite, float x = 400, float y = 400) {
    Vyr::StrongRef<EmwDropView> drop(Vyr::Cast<EmwDropView>(EmwDropView::StaticClass()->CreateRefInstance()));
    drop->dropType = type;
    drop->sprite = sprite;
    drop->SetPos(x, y);
    EXPECT_TRUE(scene->InsertDungObj(drop.Get(), false));
    return drop;
  }
  // Keeps the order of drawing, so comparing the lists also checks what lies over what.
  std::vector<uint32_t> Ids(const std::vector<DrawnSprite>& drawn) {
    std::vector<uint32_t> ids;
    for (const DrawnSprite& d : drawn) ids.push_back(d.sprite);
    return ids;
  }
};

TEST_F(DropsTest, ADropPlaysTheSoundOfItsTypeOnceAsItStartsToFall) {
  const char* files[] = {"drop_turd", "drop_gold2", "drop_bomb", "card_diamond_0", "drop_precious_stone", "drop_key"};
  std::vector<Vyr::StrongRef<Vyr::Sound>> held;
  for (const char* file : files) held.push_back(ManagedSound(std::string("sound_emw\\") + file + ".ogg"));
  scene->LoadDungSounds();
  // Type 7 picks its sound by sprite: 107 has one, while 98 falls back to card_diamond_0 with a
  // "Card drop" warning. Type 20 takes the same fallback with a "Drop" warning. Type 19 plays
  // card_diamond_0 without a warning, so the file name alone doesn't show a fallback; the log has
  // to be checked as well.
  struct Case {
    uint32_t type, sprite;
    const char* file;
    const char* warning;  // null: none
  } cases[] = {
      {7, 107, "drop_bomb", nullptr},
      {7, 98, "card_diamond_0", "Card drop (sprite: 98) sound missing!!!"},
      {0, 1, "drop_turd", nullptr},
      {3, 1, "drop_gold2", nullptr},
      {14, 1, "drop_key", nullptr},
      {15, 1, "drop_precious_stone", nullptr},
      {19, 1, "card_diamond_0", nullptr},
      {20, 44, "card_diamond_0", "Drop (sprite: 44) sound missing!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.sprite));
    // A warning left in the log by an earlier case would satisfy Contains in this one.
    log->Clear();
    Vyr::StrongRef<EmwDropView> drop = Drop(c.type, c.sprite);
    drop->UpdateObj(0.1f, scene.Get());
    ASSERT_EQ(scene->GetPendingSounds().size(), 1u);
    EXPECT_EQ(scene->GetPendingSounds().begin()->first->GetName(), std::string("sound_emw\\") + c.file + ".ogg");
    EXPECT_EQ(log->Contains("sound missing!!!"), c.warning != nullptr);
    if (c.warning) {
      EXPECT_TRUE(log->Contains(c.warning));
    }
    // Flushing empties the pending sounds. Without it the first sound would still be listed and
    // the once-only check below could not hold.
    scene->FlushDungSounds(0.0f);
    drop->UpdateObj(0.1f, scene.Get());
    EXPECT_TRUE(scene->GetPendingSounds().empty()) << "once only";
    scene->RemoveDungObj(drop.Get(), 0.0f);
  }
}

TEST_F(DropsTest, PrizesGlowAndSparkleWhileGoldAndTurdsDoNot) {
  const char* names[] = {"drop_shit_flies", "drop_prize_glow", "drop_prize_glow_b_legend", "drop_prize_glow_f_legend",
                         "drop_prize_flare"};
  std::vector<Vyr::StrongRef<Vyr::ParticleEffect>> effects;
  for (const char* name : names) effects.push_back(KnownEffect(std::string("effects\\") + name + ".vyr"));
  struct Effect {
    const char* name;
    bool front, saved;
  };
  // Light and flare go together here: types 5 and 19 have both, and 0, 2 and 12 have neither. Type
  // 19 adds two legend glows, of which one follows in front of the drop and the other doesn't. The
  // flare is the one effect not flagged as saved.
  struct Case {
    uint32_t type;
    bool light;
    std::vector<Effect> effects;
  } cases[] = {
      {0, false, {{"drop_shit_flies", true, true}}},
      {2, false, {}},
      {12, false, {}},
      {5, true, {{"drop_prize_glow", true, true}, {"drop_prize_flare", false, false}}},
      {19,
       true,
       {{"drop_prize_glow", true, true},
        {"drop_prize_glow_b_legend", false, true},
        {"drop_prize_glow_f_legend", true, true},
        {"drop_prize_flare", false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Effects are objects of their own in the scene and are collected by type, so any left from
    // the previous case would spoil the count.
    for (EmwPartFXObj* old : ObjectsOf<EmwPartFXObj>()) scene->RemoveDungObj(old, 0.0f);
    Vyr::StrongRef<EmwDropView> drop = Drop(c.type, 1);
    drop->UpdateObj(0.1f, scene.Get());
    ASSERT_EQ(drop->light != nullptr, c.light);
    if (c.light) {
      EXPECT_EQ(drop->light->size, 1.5f);
      EXPECT_EQ(drop->light->color.argb, 0xC8FFFFFFu);
      EXPECT_EQ(drop->light->lightSprite, EmwLightParams::kSecondSprite);
    }
    std::vector<EmwPartFXObj*> placed = ObjectsOf<EmwPartFXObj>();
    ASSERT_EQ(placed.size(), c.effects.size());
    for (const Effect& e : c.effects) {
      SCOPED_TRACE(e.name);
      auto it = std::find_if(placed.begin(), placed.end(), [&](EmwPartFXObj* o) {
        return o->GetEffectInstance()->GetEffect()->GetName() == std::string("effects\\") + e.name + ".vyr";
      });
      ASSERT_NE(it, placed.end());
      EXPECT_EQ((*it)->GetFollowedObj(), drop.Get());
      EXPECT_EQ((*it)->followFront, e.front);
      EXPECT_EQ((*it)->HasFlags(EmwDungObj::FLAG_SAVED), e.saved);
      EXPECT_TRUE((*it)->HasFlags(EmwDungObj::FLAG_EFFECT_STEP)) << "copied from the drop";
    }
    scene->RemoveDungObj(drop.Get(), 0.0f);
  }
}

TEST_F(DropsTest, ADropFallsOnItsArcInFourTenthsOfASecondAndThenCanBeClicked) {
  Vyr::StrongRef<EmwDropView> drop = Drop(7, 100);
  EXPECT_EQ(drop->radius, 5.0f);
  EXPECT_EQ(drop->flags, 0x1109u);
  EXPECT_TRUE(DrawnBy<EmwDropView>(drop.Get(), &EmwDropView::Render).empty()) << "nothing before the fall";

  struct Step {
    float dt;
    float fall, highlight;
    bool clickable;
  };
  // The fall gains 0.1 / 0.4 = 0.25 per tenth of a second and the highlight twice that, capped at
  // 1. The drop becomes hoverable when the fall reaches 1, not when the highlight does.
  const Step steps[] = {{0.1f, 0.25f, 0.5f, false}, {0.1f, 0.5f, 1.0f, false}, {0.2f, 1.0f, 1.0f, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.fall);
    drop->UpdateObj(s.dt, scene.Get());
    EXPECT_FLOAT_EQ(drop->fall, s.fall);
    EXPECT_FLOAT_EQ(drop->highlight, s.highlight);
    EXPECT_EQ(drop->HasFlags(EmwDungObj::FLAG_HOVERABLE), s.clickable);
  }

  // Halfway: the shadow on the floor, the item 50 units up its arc at half opacity.
  drop->fall = 0.5f;
  drop->highlight = 0.0f;
  std::vector<DrawnSprite> drawn = DrawnBy<EmwDropView>(drop.Get(), &EmwDropView::Render);
  // The shadow is the sprite numbered one above the item's and is drawn first, beneath it.
  ASSERT_EQ(Ids(drawn), (std::vector<uint32_t>{101, 100}));
  EXPECT_FLOAT_EQ(drawn[0].y, 200.0f);
  EXPECT_FLOAT_EQ(drawn[0].scaleX, 2.0f);
  EXPECT_EQ(drawn[0].colour, 64u << 24);
  // The item is 75 units above the floor line here: 50 from its arc and 25 more. Nothing of either
  // is left once it lies, when its outline copies sit within one unit of y = 200.
  EXPECT_NEAR(drawn[1].y, 200.0f - 25.0f - 50.0f, 1e-3);
  EXPECT_EQ(drawn[1].colour, 127u << 24 | 0x808080u);

  // Lying and lit, under the pointer: four flat copies in the outline colour, then the item.
  drop->fall = 1.0f;
  drop->highlight = 1.0f;
  HoverCentre();
  ASSERT_EQ(scene->GetHoveredObject(), drop.Get());
  drawn = DrawnBy<EmwDropView>(drop.Get(), &EmwDropView::Render);
  ASSERT_EQ(Ids(drawn), (std::vector<uint32_t>{101, 100, 100, 100, 100, 100}));
  // Index 0 is the shadow and 5 the item, so 1 to 4 are the outline copies. Each is one unit off
  // on both axes; the absolute value checks the distance, not which corner a copy takes.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(drawn[k].colorOp, uint32_t(d3d9::D3DTOP_MULTIPLYADD)) << k;
    EXPECT_NEAR(std::fabs(drawn[k].x - 400.0f), 1.0f, 1e-4);
    EXPECT_NEAR(std::fabs(drawn[k].y - 200.0f), 1.0f, 1e-4);
  }
  EXPECT_EQ(drawn[5].colour, 0xFFFFFFFFu);
  // The item is drawn with the modulating operation again, so the flat colouring of the outline
  // doesn't carry over into it.
  EXPECT_EQ(drawn[5].colorOp, uint32_t(d3d9::D3DTOP_MODULATE));
}

TEST_F(DropsTest, GoldDropsItsCoinsAfterTheBag) {
  // x 401 and y 400 pick the coins: 90 + 2 x (401 mod 3) = 94 and 85 + 2 x (400 mod 2) = 85.
  struct Case {
    // Each coin adds two sprites, its shadow and then the coin. Type 3 shows its first coin
    // between a fall of 0.2 and 0.3 and its second between 0.4 and 0.5; type 2 has just the later
    // one. The position gives type 3's numbers: 401 mod 3 = 2 makes coin 94 with shadow 93, and
    // 400 mod 2 = 0 makes coin 85 with shadow 86.
    uint32_t type;
    float fall;
    std::vector<uint32_t> sprites;
  } cases[] = {
      {3, 0.1f, {101, 100}},
      {3, 0.2f, {101, 100}},
      {3, 0.3f, {101, 100, 93, 94}},
      {3, 0.4f, {101, 100, 93, 94}},
      {3, 0.5f, {101, 100, 93, 94, 86, 85}},
      {3, 1.0f, {101, 100, 93, 94, 86, 85}},
      {2, 0.3f, {101, 100}},
      {2, 0.5f, {101, 100, 88, 87}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.fall));
    Vyr::StrongRef<EmwDropView> drop = Drop(c.type, 100, 401, 400);
    drop->fall = c.fall;
    EXPECT_EQ(Ids(DrawnBy<EmwDropView>(drop.Get(), &EmwDropView::Render)), c.sprites);
    scene->RemoveDungObj(drop.Get(), 0.0f);
  }

  // On the floor every coin lies still: the first 4 units up, the second on the floor line.
  Vyr::StrongRef<EmwDropView> bag = Drop(3, 100, 401, 400);
  bag->fall = 1.0f;
  std::vector<DrawnSprite> drawn = DrawnBy<EmwDropView>(bag.Get(), &EmwDropView::Render);
  // Entries 0 and 1 are the bag's shadow and the bag, 2 and 3 the first coin's shadow and the
  // coin, 4 and 5 the second's.
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_NEAR(drawn[3].y, 200.0f - 4.0f, 1e-3);
  EXPECT_EQ(drawn[2].colour, 180u << 24);
  EXPECT_NEAR(drawn[5].y, 200.0f, 1e-3);
  // Halfway through its own fall the second coin is at the top of its arc.
  bag->fall = 0.7f;
  // The second coin's fall runs from 0.4 to 1 of the bag's, so 0.7 is (0.7 - 0.4) / 0.6 = 0.5 of
  // its own, which also gives it half opacity, 127 of 255.
  drawn = DrawnBy<EmwDropView>(bag.Get(), &EmwDropView::Render);
  EXPECT_NEAR(drawn[5].y, 200.0f - 25.0f - 70.0f - 10.0f, 1e-3);
  EXPECT_EQ(drawn[5].colour >> 24, 127u);
}

TEST_F(DropsTest, ADropRecordKeepsItsFieldsAndRefusesATypeOutsideTheTable) {
  Vyr::StrongRef<EmwDropView> drop = Drop(19, 143);
  drop->dropValue = 250;
  drop->fall = 0.75f;
  RecordStream out(false);
  ASSERT_TRUE(drop->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwDropView> loaded(EmwDropView::Create());
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(std::vector<uint32_t>({loaded->dropType, loaded->sprite, loaded->dropValue}),
            std::vector<uint32_t>({19, 143, 250}));
  EXPECT_EQ(loaded->fall, 0.75f);

  // kTypeCount is the smallest number past the table. The writer's result isn't looked at, because
  // the check is on the reader.
  drop->dropType = EmwDropView::kTypeCount;
  RecordStream bad(false);
  drop->Serialize(&bad, scene.Get());
  RecordStream badIn(true, bad.bytes);
  EXPECT_FALSE(Vyr::StrongRef<EmwDropView>(EmwDropView::Create())->Serialize(&badIn, scene.Get()));
  // The dropped orb is a name only: nothing can be made of it.
  EXPECT_TRUE(EmwDroppedOrb::StaticClass()->IsAbstract());
  EXPECT_TRUE(EmwDroppedOrb::StaticClass()->IsKindOf(EmwDungObj::StaticClass()));
}

TEST_F(DropsTest, ADropHoldsFontEightOfTheDungeonsDrawer) {
  EXPECT_EQ(Vyr::StrongRef<EmwDropView>(EmwDropView::Create())->GetFont(), nullptr) << "no drawer, no font";
  Vyr::StrongRef<EmwGUIDrawerBase> drawer(new EmwGUIDrawerBase);
  // The current drawer is shared state: it is set before the drop is made, and cleared at the end
  // of the test so that it doesn't carry over into later ones.
  Vyr::IGUIDrawer::SetCurrent(drawer.Get());
  Vyr::StrongRef<EmwDropView> drop(EmwDropView::Create());
  Vyr::Font* font = drop->GetFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font, drawer->GetFont(8));
  EXPECT_EQ(drawer->GetFont(11), drawer->GetFont(0)) << "outside the table: font 0";
  EXPECT_EQ(drawer->GetFont(-1), drawer->GetFont(0));
  EXPECT_STREQ(EmwGUIDrawerBase::FontFileOf(8), "fonts\\fontin14pt.vyr_fnt");
  Vyr::IGUIDrawer::SetCurrent(nullptr);
}

// ---- the fountain ----

class FountainTest : public DropsTest {
 protected:
  static constexpr const char* kFigure = "props\\fountain.hier";
  // The base SetUp has to come first because the figure takes its texture from `sprites`. The
  // figure is then put into the hierarchy manager under the name that Fountain() passes to
  // SetHierarchy.
  void SetUp() override {
    DropsTest::SetUp();
    Vyr::HierHierarchy* figure = AnimTest::MakeStandInFigure(kFigure, 1);
    figure->SetTexture(sprites.Get());
    Vyr::HierarchyManager::Get()->InsertObject(figure);
    for (const char* kind : {"heal", "mana", "rejuv"})
      for (const char* use : {"fill", "drink", "idle"})
        effects.push_back(KnownEffect(std::string("effects\\fountain_") + kind + "_" + use + "_fx.vyr"));
  }
  void TearDown() override {
    effects.clear();
    DropsTest::TearDown();
  }
  Vyr::StrongRef<EmwFountainView> Fountain(uint32_t kind, uint32_t basin = 0) {
    Vyr::StrongRef<EmwFountainView> fountain(
        Vyr::Cast<EmwFountainView>(EmwFountainView::StaticClass()->CreateRefInstance()));
    EXPECT_TRUE(fountain->SetHierarchy(kFigure, 0));
    // The kind has to be set before SetupEffects, since the effects differ by kind.
    fountain->fountainKind = kind;
    fountain->basin = basin;
    fountain->frontSprite = 600;
    fountain->SetPos(400, 400);
    fountain->SetupEffects();
    EXPECT_TRUE(scene->InsertDungObj(fountain.Get(), false));
    return fountain;
  }
  std::vector<Vyr::StrongRef<Vyr::ParticleEffect>> effects;
};

TEST_F(FountainTest, AConsumedFountainDrainsInASecondAndAtOnceCannotBeClicked) {
  Vyr::StrongRef<EmwFountainView> fountain = Fountain(EmwFountainView::KIND_MANA);
  EXPECT_EQ(fountain->radius, 20.0f);
  for (int i = 0; i < 4; ++i) fountain->UpdateObj(0.25f, scene.Get());
  EXPECT_EQ(fountain->level, 1.0f);
  EXPECT_TRUE(fountain->HasFlags(EmwDungObj::FLAG_HOVERABLE));
  EXPECT_TRUE(fountain->IsUsable());
  ASSERT_NE(fountain->GetIdleEffect(), nullptr);
  EXPECT_FALSE(fountain->GetIdleEffect()->IsStopped());
  for (Vyr::EffectInstanceBase* idle : {fountain->GetFillEffect(), fountain->GetDrinkEffect()}) {
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->IsStopped()) << "started by the owner";
  }

  // Consuming works in two stages: IsUsable turns false and the idle effect stops at once, while
  // the level and the hover flag change in the updates that follow.
  fountain->SetConsumed(true);
  EXPECT_FALSE(fountain->IsUsable());
  EXPECT_TRUE(fountain->GetIdleEffect()->IsStopped());
  // The level loses 0.25 per quarter second. The second 0 shows that it stops there instead of
  // going negative. The hover flag is already off after the first update, with the basin still
  // three quarters full.
  const float levels[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
  for (float level : levels) {
    fountain->UpdateObj(0.25f, scene.Get());
    EXPECT_FALSE(fountain->HasFlags(EmwDungObj::FLAG_HOVERABLE));
    EXPECT_FLOAT_EQ(fountain->level, level);
  }
}

TEST_F(FountainTest, APlacedFountainKeepsDropsOffItAndItsBack) {
  Vyr::StrongRef<EmwFountainView> fountain = Fountain(EmwFountainView::KIND_HEAL);
  fountain->OnPlaced(nullptr, scene.Get(), 0);
  std::vector<EmwDropColliderObj*> colliders = ObjectsOf<EmwDropColliderObj>();
  ASSERT_EQ(colliders.size(), 2u);
  // Sorting by falling y puts the box on the fountain first and the one behind it second, to match
  // the expected rows whatever order the scene lists them in.
  std::sort(colliders.begin(), colliders.end(), [](auto* a, auto* b) { return a->y > b->y; });
  const float expected[2][4] = {{400, 400, 40, 40}, {400, 360, 30, 40}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(colliders[i]->x, expected[i][0]);
    EXPECT_EQ(colliders[i]->y, expected[i][1]);
    EXPECT_EQ(colliders[i]->width, expected[i][2]);
    EXPECT_EQ(colliders[i]->height, expected[i][3]);
  }
  // A box is centred on its position: the back one, at (400, 360) and 30 x 40, spans x 385 to 415
  // and y 340 to 380. So x 414 is inside, 416 is past the right edge, and y 335 is above the top.
  // The front box begins at y 380 and has no part in these three points.
  EXPECT_TRUE(scene->HasDropColliderAt(414, 345));
  EXPECT_FALSE(scene->HasDropColliderAt(416, 345));
  EXPECT_FALSE(scene->HasDropColliderAt(400, 335));
}

TEST_F(FountainTest, TheLiquidIsClippedToItsBasinUnderTheFrontAndTheGlow) {
  // In these cases the liquid, the glow and its colour go with the kind, and the lift and the
  // window with the basin; basins 0 and 2 share theirs.
  struct Case {
    uint32_t kind, basin;
    uint32_t liquid, glow, glowColour;
    float lift;  // above the position, in drawing units
    float clip[4];  // left, top, right, bottom of the liquid's window
  } cases[] = {
      {EmwFountainView::KIND_HEAL, 0, 646, 643, 0xFF0000u, 10, {360, 0, 445, 400}},
      {EmwFountainView::KIND_MANA, 2, 647, 644, 0x00FFFFu, 10, {360, 0, 445, 400}},
      {EmwFountainView::KIND_REJUVENATION, 1, 648, 645, 0xFF00FFu, 70, {364, 130, 437, 216}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Vyr::StrongRef<EmwFountainView> fountain = Fountain(c.kind, c.basin);
    fountain->level = 1.0f;
    fountain->highlight = 1.0f;
    NewFrame();
    fountain->Render(0.0f, scene.Get());
    // Sprites are gathered in a batch, so the flush is needed before the recorded calls hold all
    // of them.
    DX8::FlushBatch(false);
    // The liquid is drawn alone in its window; nothing after it is clipped.
    const std::vector<const d3d9::RecordedCall*> draws = device->Draws();
    ASSERT_GE(draws.size(), 2u);
    const d3d9::DrawState& liquid = *draws.front()->state;
    EXPECT_NE(liquid.RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0u);
    // A Direct3D clip plane keeps points where ax + by + cz + d >= 0. For the left edge that is x
    // - 360 >= 0, so d is -360 and is negated here; for the right edge it is 445 - x >= 0 and d is
    // the edge itself. Top and bottom work the same way.
    EXPECT_FLOAT_EQ(-liquid.clipPlanes[0][3], c.clip[0]);
    EXPECT_FLOAT_EQ(-liquid.clipPlanes[2][3], c.clip[1]);
    EXPECT_FLOAT_EQ(liquid.clipPlanes[1][3], c.clip[2]);
    EXPECT_FLOAT_EQ(liquid.clipPlanes[3][3], c.clip[3]);
    // Both the device state and the stored clip rectangle have to be reset, or sprites drawn later
    // would be cut to the basin too.
    EXPECT_EQ(draws.back()->state->RenderState(d3d9::D3DRS_CLIPPLANEENABLE), 0u);
    EXPECT_EQ(DX8::GraphicsState.clipX2, 0.0f);
    const std::vector<DrawnSprite> drawn = Drawn();
    ASSERT_EQ(Ids(drawn), (std::vector<uint32_t>{c.liquid, 600, c.glow}));
    EXPECT_NEAR(drawn[0].x, 400.0f + 20.0f * std::sin(fountain->time), 1e-3);
    EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(drawn[1].y, 200.0f - c.lift);
    EXPECT_EQ(drawn[1].colour, 0xFFFFFFFFu);
    EXPECT_EQ(drawn[2].colour, 0xFF000000u | c.glowColour);
    scene->RemoveDungObj(fountain.Get(), 0.0f);
  }
}

TEST_F(FountainTest, AFountainRecordRestoresConsumedAndRefusesKindsOutsideTheTable) {
  Vyr::StrongRef<EmwFountainView> fountain = Fountain(EmwFountainView::KIND_REJUVENATION, 2);
  fountain->consumed = true;
  RecordStream out(false);
  ASSERT_TRUE(fountain->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwFountainView> loaded(new EmwFountainView);
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(loaded->fountainKind, uint32_t(EmwFountainView::KIND_REJUVENATION));
  EXPECT_EQ(loaded->basin, 2u);
  EXPECT_EQ(loaded->frontSprite, 600u);
  EXPECT_TRUE(loaded->consumed);
  ASSERT_NE(loaded->GetIdleEffect(), nullptr);
  EXPECT_TRUE(loaded->GetIdleEffect()->IsStopped()) << "effects set up on load, idle stopped";
  // The fixture's SetUp provides a rejuv drink effect as well, so the null comes from the
  // fountain's own choice and not from an effect that can't be found.
  EXPECT_EQ(loaded->GetDrinkEffect(), nullptr) << "rejuvenation has no drink effect of its own";

  // The value 3 lies outside the table for both fields. One field is spoilt at a time and then put
  // back, so each refusal is due to that field alone.
  for (uint32_t* field : {&fountain->fountainKind, &fountain->basin}) {
    const uint32_t kept = *field;
    *field = 3;
    RecordStream bad(false);
    fountain->Serialize(&bad, scene.Get());
    RecordStream badIn(true, bad.bytes);
    EXPECT_FALSE(Vyr::StrongRef<EmwFountainView>(new EmwFountainView)->Serialize(&badIn, scene.Get()));
    *field = kept;
  }
}

}  // namespace
}  // namespace DungeonTest
