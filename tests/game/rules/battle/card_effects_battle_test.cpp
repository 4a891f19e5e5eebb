// The sample cards' board effects in a seeded battle of the sample content, drawn on the recording
// device: the strikes' slashes, blows and hop, the honed strike's meteor and blood, the shutter's
// glints, the ember bolt's healing-urn arc, the wick flare's blaze, boulder, ring and tremor,
// each seen on the board as it plays; the flame of the hero's lantern; and the number a hit shows,
// on a monster and on the hero, drawn by the board as the battle screen has it drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dungeon/gui/lightning_presets.h"
#include "dungeon/objects/jump_mover.h"
#include "dungeon/objects/text_obj.h"
#include "dungeon/scene/decal_obj.h"
#include "dungeon/scene/lightning_obj.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/sound_output.h"
#include "engine/anim/hier_element_particle_effect.h"
#include "engine/anim/hier_element_ref_point.h"
#include "engine/anim/hier_emitters.h"
#include "engine/anim/hier_hierarchy.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/fx/effect_attached_sprite.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/effect_inst_element.h"
#include "engine/fx/lightning_fx.h"
#include "engine/fx/masked_rect_emitter.h"
#include "engine/fx/par_attached_sprite.h"
#include "engine/fx/particle_affector.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/render_state.h"
#include "engine/text/font_manager.h"
#include "engine/text/free_type_font.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/avalanche_obj.h"
#include "game/rules/presentation/falling_obj.h"
#include "game/rules/presentation/shockwave_obj.h"
#include "game/rules/presentation/swoosh_obj.h"
#include "launcher/core/mod_config.h"
#include "tests/dungeon/dungeon_fixture.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"
#include "tests/support/built_content.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/particle_content.h"

namespace {

using SampleBattle::Battle;
using SampleBattle::Player;

constexpr uint32_t kSeed = 20261229;
constexpr int32_t kMaxFrames = 4000;

// A font that notes every line it is asked for and hands it on to the font it stands for, so that
// what a number writes and the glyphs that reach the device can both be read.
class NotingFont : public Vyr::Font {
 public:
  struct Line {
    Vyr::TextRect rect;
    std::string text;
    uint32_t colour;
  };
  explicit NotingFont(Vyr::Font* drawing) : Font("fonts\\noting.vyr_fnt"), drawing_(drawing) {}
  void RenderTextInRectScaled(const Vyr::TextRect& rect, float z, uint32_t flags, const char* text, float scale,
                              uint32_t colour, float lineSpacing, uint32_t spriteCount,
                              const Vyr::SpriteInfo* sprites) override {
    lines.push_back({rect, text, colour});
    drawing_->RenderTextInRectScaled(rect, z, flags, text, scale, colour, lineSpacing, spriteCount, sprites);
  }
  std::vector<Line> lines;

 private:
  Vyr::StrongRef<Vyr::Font> drawing_;
};

class CardEffectsBattleTest : public SampleBattle::SampleBattleWithSoundsTest {
 protected:
  static std::vector<EmwDungObj*> BoardObjects(DskDungeon* arena) {
    std::vector<EmwDungObj*> found;
    for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
      for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
        for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell) found.push_back(o);
    return found;
  }
  // Quads the device drew since the log was last cleared.
  size_t QuadsDrawn() {
    DX8::FlushBatch(false);
    size_t quads = 0;
    for (const d3d9::RecordedCall* draw : device->Draws()) quads += draw->vertices.size() / 4;
    device->ClearLog();
    return quads;
  }
  // The kind of board effect an object shows, or empty for the board's other objects.
  static std::string KindOf(EmwDungObj* object) {
    if (Vyr::Cast<DskSwooshObj>(object)) return "slash";
    if (Vyr::Cast<DskAvalancheObj>(object)) return "avalanche";
    if (Vyr::Cast<DskFallingObj>(object)) return "meteor";
    if (Vyr::Cast<DskShockwaveObj>(object)) return "shockwave";
    if (Vyr::Cast<EmwDecalObj>(object)) return "decal";
    if (Vyr::Cast<EmwLightningObj>(object)) return "bolt";
    if (Vyr::ParticleEffect* effect = EffectOf(object)) {
      if (effect->GetName() == "effects\\card_shutter_fx.vyr") return "particle";
      if (effect->GetName() == Vyr::Content::kWickFlareEffect) return "blaze";
    }
    return {};
  }
  static Vyr::ParticleEffect* EffectOf(EmwDungObj* object) {
    auto* fx = Vyr::Cast<EmwPartFXObj>(object);
    return fx && fx->GetEffectInstance() ? fx->GetEffectInstance()->GetEffect() : nullptr;
  }
  static void RenderAllPasses(EmwDungObj* o, DskDungeon* arena) {
    o->RenderFloor(0, arena);
    o->RenderBack(0, arena);
    o->Render(0, arena);
    o->RenderFront(0, arena);
    o->RenderTop(0, arena);
  }
  // The flag that lets an element of an effect draw, for the kinds that draw.
  static bool* RenderFlag(Vyr::EffectElement* element) {
    if (auto* e = Vyr::Cast<Vyr::ParticleEmitter>(element)) return &e->enableRender;
    if (auto* e = Vyr::Cast<Vyr::EffectAttachedSprite>(element)) return &e->enableRender;
    if (auto* e = Vyr::Cast<Vyr::ParAttachedSprite>(element)) return &e->enableRender;
    if (auto* e = Vyr::Cast<Vyr::EffectInstElement>(element)) return &e->enableRender;
    return nullptr;
  }
  // Adds, per class of the effect's drawing elements, the quads each draws with the others held back;
  // a step of 0 draws the particles where the frame left them.
  void DrawEachElement(EmwDungObj* o, DskDungeon* arena, std::map<std::string, size_t>& drawn) {
    const Vyr::ParticleEffect* effect = EffectOf(o);
    std::vector<bool*> flags;
    for (Vyr::EffectElement* element : effect->Elements()) flags.push_back(RenderFlag(element));
    for (size_t solo = 0; solo < flags.size(); ++solo) {
      if (!flags[solo]) continue;
      for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) *flags[i] = i == solo;
      device->ClearLog();
      RenderAllPasses(o, arena);
      drawn[effect->Elements()[solo]->GetClass()->GetName()] += QuadsDrawn();
    }
    for (bool* flag : flags)
      if (flag) *flag = true;
  }

};

TEST_F(CardEffectsBattleTest, EveryKindOfBoardEffectOfTheSampleCardsShowsWhenItsCardIsPlayed) {
  DuskvaneConfig::Instance()->dungeonShake = 1;
  auto hero = SampleBattle::MakeHero(1);
  ASSERT_TRUE(SampleBattle::AddDeckCard(hero.Get(), "wayfarer_strike_honed"));
  ASSERT_TRUE(SampleBattle::AddDeckCard(hero.Get(), Vyr::Content::kBoltCard));
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn(); }, kMaxFrames));
  DskDungeon* arena = battle.Arena();
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  DskCharacterObj* figure = piles->GetCharacterObj();
  ASSERT_NE(figure, nullptr);

  struct Play {
    const char* card;
    std::set<std::string> kinds;  // what the card's effects put on the board and drew
    std::vector<std::string> sounds;
    bool hop, shake;
  };
  const Play plays[] = {
      {"wayfarer_strike", {"slash"}, {"sound_emw\\dung_attack1.ogg"}, true, false},
      {"wayfarer_strike_honed", {"slash", "meteor", "decal"}, {"sound_emw\\hit_hard1.ogg"}, false, false},
      {"wayfarer_shutter", {"particle"}, {}, false, false},
      {Vyr::Content::kBoltCard, {"bolt"}, {}, false, false},
      {"wayfarer_wick_flare", {"blaze", "avalanche", "shockwave"}, {}, false, true},
  };
  std::set<std::string> everyKind;
  std::map<std::string, size_t> blazeDrawn;  // by the class of the blaze's element
  // Held: the effects may leave their managers once their objects are gone.
  Vyr::StrongRef<Vyr::ParticleEffect> blaze, boltSparks;
  for (const Play& play : plays) {
    SCOPED_TRACE(play.card);
    ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn() && !arena->IsBusy(); }, kMaxFrames));
    DskCardInstance* card = IntoHand(piles, play.card);
    ASSERT_NE(card, nullptr);
    std::vector<DskMonsterObj*> foes = battle.LivingMonsters();
    ASSERT_FALSE(foes.empty());
    piles->SetMana(9, "");
    sounds.plays.clear();
    arena->shakeTime = 0;
    std::set<EmwDungObj*> before;
    for (EmwDungObj* o : BoardObjects(arena)) before.insert(o);
    ASSERT_TRUE(battle.PlayCard(card, piles, foes.front()));

    std::map<std::string, size_t> drawn;
    bool hopped = false, shook = false;
    for (int frame = 0; frame < 60; ++frame) {
      battle.Frame(Battle::kFrame);
      shook = shook || arena->shakeTime > 0;
      if (Vyr::HierHierarchyInstance* instance = figure->GetInstance())
        for (Vyr::HierMover* m = instance->GetFirstMover(); m; m = m->next) hopped = hopped || Vyr::Cast<EmwJumpMover>(m);
      for (EmwDungObj* o : BoardObjects(arena)) {
        const std::string kind = KindOf(o);
        if (kind.empty() || before.count(o)) continue;
        // Every pass the board draws objects in.
        device->ClearLog();
        RenderAllPasses(o, arena);
        drawn[kind] += QuadsDrawn();
        if (kind == "blaze") {
          blaze = Vyr::StrongRef<Vyr::ParticleEffect>(EffectOf(o));
          DrawEachElement(o, arena, blazeDrawn);
        }
        if (auto* bolt = Vyr::Cast<EmwLightningObj>(o))
          if (Vyr::VyrLightningFX* fx = bolt->GetLightning(); fx && fx->GetParticleInstance())
            boltSparks = Vyr::StrongRef<Vyr::ParticleEffect>(fx->GetParticleInstance()->GetEffect());
      }
    }
    for (const std::string& kind : play.kinds) {
      EXPECT_GT(drawn[kind], 0u) << kind << " never drew";
      everyKind.insert(kind);
    }
    std::vector<std::string> played;
    for (const DungeonTest::PlayRecord& record : sounds.plays) played.push_back(record.sound->GetName());
    for (const std::string& sound : play.sounds) {
      EXPECT_NE(std::find(played.begin(), played.end(), sound), played.end()) << sound;
      everyKind.insert("sound");
    }
    EXPECT_EQ(hopped, play.hop);
    if (play.hop) everyKind.insert("mover");
    EXPECT_EQ(shook, play.shake);
    if (play.shake) everyKind.insert("shake");
  }
  // Every effect ends: the board is free for the next move, as it was after each play above.
  EXPECT_TRUE(battle.RunUntil(Player::Idle, [&] { return !arena->IsBusy(); }, kMaxFrames)) << "an effect never ended";
  EXPECT_EQ(everyKind, (std::set<std::string>{"avalanche", "blaze", "bolt", "decal", "meteor", "mover", "particle",
                                              "shake", "shockwave", "slash", "sound"}));

  // The arc is the healing urn's bolt, with its sparks.
  ASSERT_TRUE(boltSparks) << "the ember bolt's arc ran no sparks";
  EXPECT_EQ(boltSparks->GetName(), EmwLightningPresets::kUrnHealSparks);
  // Each drawing element of the blaze drew on its own: the masked flames, the cinders they shed,
  // the glow on each flame, the halo and the nested burst; its emitters bend their particles with
  // the four path affectors, and the mask came from the particle sheet.
  ASSERT_TRUE(blaze);
  for (const char* cls : {"MaskedRectEmitter", "PartPartEmitter", "ParAttachedSprite", "EffectAttachedSprite",
                          "EffectInstElement"})
    EXPECT_GT(blazeDrawn[cls], 0u) << cls << " never drew";
  std::set<std::string> affectors;
  for (Vyr::EffectElement* element : blaze->Elements()) {
    if (auto* emitter = Vyr::Cast<Vyr::ParticleEmitter>(element))
      for (Vyr::ParticleAffector* affector : emitter->Affectors()) affectors.insert(affector->GetClass()->GetName());
    if (auto* masked = Vyr::Cast<Vyr::MaskedRectEmitter>(element)) { EXPECT_FALSE(masked->Mask().empty()); }
  }
  EXPECT_EQ(affectors, (std::set<std::string>{"AffFloorBounce", "AffPerlinNoise", "AffPointGravity", "AffTurns"}));
}

// The hero's lantern burns at its staff's tip: the point emitter's flame draws with the figure, and
// the reference point beside it is placed there and draws nothing.
TEST_F(CardEffectsBattleTest, TheHerosLanternFlameBurnsAtItsStaffsTip) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn(); }, kMaxFrames));
  DskCharacterObj* figure = hero->GetDungeonComponent()->GetCharacterObj();
  ASSERT_NE(figure, nullptr);
  Vyr::HierHierarchyInstance* instance = figure->GetInstance();
  ASSERT_NE(instance, nullptr);
  const std::vector<Vyr::HierBodyPart*>& parts = instance->GetHierarchy()->BodyParts();
  Vyr::HierEmitterPartInstance* lantern = nullptr;
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i]->GetName() == "lantern") lantern = dynamic_cast<Vyr::HierEmitterPartInstance*>(instance->GetPart(uint32_t(i)));
  ASSERT_NE(lantern, nullptr) << "the hero's figure has no lantern emitter";
  Vyr::EffectInstanceBase* flame = lantern->Find("flame");
  ASSERT_NE(flame, nullptr);
  for (int frame = 0; frame < 30; ++frame) battle.Frame(Battle::kFrame);
  ASSERT_NE(flame->GetEffect(), nullptr);
  EXPECT_EQ(flame->GetEffect()->GetName(), "effects\\fire_simple.vyr");
  EXPECT_GT(flame->particleCount, 0u);

  // The figure's main pass: its body and staff, and a quad per flame particle.
  const Vyr::Point2D<float> at = figure->GetPos();
  device->ClearLog();
  instance->Render(0, 1, Vyr::Color(0xFFFFFFFFu), false, at.x, at.y);
  EXPECT_GE(QuadsDrawn(), size_t(2 + flame->particleCount));

  Vyr::HierDrawList records;
  instance->BuildRecords(records, at.x, at.y, Vyr::Color(0xFFFFFFFFu), {});
  const Vyr::HierDrawRecord* hook = nullptr;
  const Vyr::HierDrawRecord* point = nullptr;
  for (const Vyr::HierDrawRecord& r : records) {
    if (!r.element || !r.element->element) continue;
    if (Vyr::Cast<Vyr::HierElementRefPoint>(r.element->element)) hook = &r;
    if (Vyr::Cast<Vyr::HierElementParticleEffect>(r.element->element)) point = &r;
  }
  ASSERT_NE(hook, nullptr) << "no lantern reference point in the figure's records";
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(hook->element->element->GetName(), "lantern");
  EXPECT_EQ(hook->element->element->Offset, point->element->element->Offset);
  EXPECT_LT(hook->element->element->Offset.y, -40) << "the lantern hangs low on the staff";
}

TEST_F(CardEffectsBattleTest, AStruckMonsterShowsTheDamageItTookAsAWhiteNumberRisingOverIt) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn() && !battle.Arena()->IsBusy(); },
                              kMaxFrames));
  DskDungeon* arena = battle.Arena();
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  DskCardInstance* card = IntoHand(piles, "wayfarer_strike");
  ASSERT_NE(card, nullptr);
  std::vector<DskMonsterObj*> foes = battle.LivingMonsters();
  ASSERT_FALSE(foes.empty());
  Vyr::StrongRef<DskMonsterObj> foe(foes.front());
  const int32_t taken = foe->hitPoints + foe->block;
  std::set<EmwDungObj*> before;
  for (EmwDungObj* o : BoardObjects(arena)) before.insert(o);
  ASSERT_TRUE(battle.PlayCard(card, piles, foe.Get()));

  Vyr::StrongRef<EmwTextObj> number;
  for (int frame = 0; frame < 240 && !number; ++frame) {
    battle.Frame(Battle::kFrame);
    for (EmwDungObj* o : BoardObjects(arena))
      if (auto* text = Vyr::Cast<EmwTextObj>(o); text && !before.count(o) && text->text.rfind('-', 0) == 0)
        number = text;
  }
  ASSERT_TRUE(number) << "no number rose over the struck monster";
  EXPECT_EQ(number->text, "-" + std::to_string(taken - foe->hitPoints - foe->block));
  EXPECT_NE(number->text, "-0");
  EXPECT_NEAR(number->x, foe->x, 1.0f);
  EXPECT_NEAR(number->y, foe->y, 1.0f);
  EXPECT_EQ(number->heightOffset, std::max(foe->barHeight - DskMonsterObj::kDamageNumberDrop, 0.0f));
  EXPECT_EQ(number->color.argb, 0xFFFFFFFFu);
  EXPECT_TRUE(number->flags & EmwDungObj::FLAG_DRAW_ON_TOP);
  ASSERT_NE(DskSpriteInfoManager::Instance(), nullptr);
  EXPECT_EQ(number->spriteTable.Get(), DskSpriteInfoManager::Instance()->GetSpriteTable());
  // Once faded in, each digit and the sign draw in the board's top pass, over the figures.
  for (int frame = 0; frame < 30 && number->Fade() < 1.0f; ++frame) battle.Frame(Battle::kFrame);
  ASSERT_TRUE(number->IsInScene()) << "the number left before it showed";
  device->ClearLog();
  number->RenderTop(0, arena);
  EXPECT_GE(QuadsDrawn(), number->text.size());
}

// A monster's panels tint a number that changed (orange-red for a fall, green for a rise) until it
// changes again. The monsters come into the battle with their numbers settled, white; a strike turns
// only its foe's hit points orange-red.
TEST_F(CardEffectsBattleTest, MonstersEnterWithTheirNumbersSettledAndAStrikeTintsOnlyItsFoesHitPoints) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn() && !battle.Arena()->IsBusy(); },
                              kMaxFrames));
  std::vector<DskMonsterObj*> foes = battle.LivingMonsters();
  ASSERT_GE(foes.size(), 2u);
  for (DskMonsterObj* m : foes) {
    const DskMonsterIntentIcon& bar = m->statusBar;
    EXPECT_EQ(bar.rightValue, m->hitPoints);
    EXPECT_EQ(bar.leftValue, m->strength);
    EXPECT_EQ(bar.rightPreviousValue, bar.rightValue) << "hit points of an untouched monster tinted";
    EXPECT_EQ(bar.leftPreviousValue, bar.leftValue) << "strength of an untouched monster tinted";
  }
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  DskCardInstance* card = IntoHand(piles, "wayfarer_strike");
  ASSERT_NE(card, nullptr);
  Vyr::StrongRef<DskMonsterObj> foe(foes.front());
  const int32_t before = foe->hitPoints;
  ASSERT_TRUE(battle.PlayCard(card, piles, foe.Get()));
  ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return !battle.Arena()->IsBusy(); }, kMaxFrames));
  ASSERT_LT(foe->hitPoints, before) << "the strike went through the foe's block";
  EXPECT_EQ(foe->statusBar.rightValue, foe->hitPoints);
  EXPECT_EQ(foe->statusBar.rightPreviousValue, before);
  for (DskMonsterObj* m : battle.LivingMonsters())
    if (m != foe.Get()) { EXPECT_EQ(m->statusBar.rightPreviousValue, m->statusBar.rightValue); }
}

// A hit's number goes the whole way a player sees it: spawned by the hit, drawn by the board's own
// frame (the pass of the objects on top), in the content's font, white, fading in and out as it
// rises from its starting height over the figure it hurt, on the screen, and gone after its second.
TEST_F(CardEffectsBattleTest, AHitsNumberIsDrawnByTheBoardInTheContentFontRisingOverTheFigureItHurt) {
  // The fonts come with the start-up packages, which the battle's own content leaves out; mounted
  // before the first text asks for its font, as the program mounts them before the game starts.
  std::string error;
  ASSERT_TRUE(VyrTest::CopyBuiltContent(VyrTest::BuiltContent::STARTUP, std::filesystem::current_path(), error))
      << error;
  ASSERT_TRUE(Vyr::Root::Get()->LoadPackage("common", false, true));
  ASSERT_TRUE(Vyr::Root::Get()->LoadPackage("common_memstr", true, true));
  for (const bool onHero : {false, true}) {
    SCOPED_TRACE(onHero ? "a monster's blow on the hero" : "the hero's strike on a monster");
    auto hero = SampleBattle::MakeHero(1);
    Battle battle(hero.Get(), kSeed);
    ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn() && !battle.Arena()->IsBusy(); },
                                kMaxFrames));
    DskDungeon* arena = battle.Arena();
    DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
    Vyr::StrongRef<DskCharacterObj> figure(piles->GetCharacterObj());
    ASSERT_TRUE(figure);
    std::vector<DskMonsterObj*> foes = battle.LivingMonsters();
    ASSERT_FALSE(foes.empty());
    Vyr::StrongRef<DskMonsterObj> foe(foes.front());
    ASSERT_EQ(piles->block, 0) << "no block takes part of the blow";
    std::set<EmwDungObj*> before;
    for (EmwDungObj* o : BoardObjects(arena)) before.insert(o);
    EmwDungObj* hurt = onHero ? static_cast<EmwDungObj*>(figure.Get()) : foe.Get();
    if (onHero) {
      battle.EndTurn();
    } else {
      DskCardInstance* card = IntoHand(piles, "wayfarer_strike");
      ASSERT_NE(card, nullptr);
      ASSERT_TRUE(battle.PlayCard(card, piles, foe.Get()));
    }

    // The frame of the hit: what the hurt figure lost then is the number it shows.
    Vyr::StrongRef<EmwTextObj> number;
    int32_t lost = 0;
    for (int frame = 0; frame < kMaxFrames && !number; ++frame) {
      const int32_t was = onHero ? piles->hitPoints : foe->hitPoints + foe->block;
      battle.Frame(Battle::kFrame);
      for (EmwDungObj* o : BoardObjects(arena))
        if (auto* text = Vyr::Cast<EmwTextObj>(o);
            text && !before.count(o) && text->text.rfind('-', 0) == 0 && std::abs(text->x - hurt->x) < 1.0f)
          number = text;
      lost = was - (onHero ? piles->hitPoints : foe->hitPoints + foe->block);
    }
    ASSERT_TRUE(number) << "no number over the hurt figure";
    EXPECT_GT(lost, 0);
    EXPECT_EQ(number->text, "-" + std::to_string(lost));
    EXPECT_NEAR(number->y, hurt->y, 1.0f);
    float start = std::max(foe->barHeight - DskMonsterObj::kDamageNumberDrop, 0.0f);
    if (onHero) {
      Vyr::HierRect bounds;
      figure->GetInstance()->GetBounds(bounds);
      start = std::ceil(bounds.bottom - bounds.top);
    }
    EXPECT_NEAR(number->heightOffset, start, 1.0f);

    Vyr::Font* content = Vyr::FontManager::Get()->GetFont(EmwTextObj::kDefaultFont, false);
    ASSERT_EQ(number->GetFont(), content);
    ASSERT_NE(content, Vyr::FontManager::Get()->GetFont(Vyr::FontManager::kDebugFontName, false));
    auto* bitmap = Vyr::Cast<Vyr::FreeTypeFont>(content);
    ASSERT_TRUE(bitmap && bitmap->GetTexture());
    const void* glyphTexture = bitmap->GetTexture()->GetDeviceTexture();
    Vyr::StrongRef<NotingFont> noting(new NotingFont(content));
    number->font = noting.Get();

    const Vyr::Point2D<float> feet = arena->WorldToScreen(hurt->x, hurt->y);
    const float screenW = EmwView::ScreenWidth(), screenH = EmwView::ScreenHeight();
    int drawnFrames = 0, frames = 0;
    uint32_t brightest = 0, firstAlpha = 256;
    float lastCentre = 1e9f;
    for (; frames < 100 && number->IsInScene(); ++frames) {
      SCOPED_TRACE(frames);
      battle.Frame(Battle::kFrame);
      device->ClearLog();
      noting->lines.clear();
      arena->Render(0);
      DX8::FlushBatch(false);
      if (noting->lines.empty()) continue;
      ASSERT_EQ(noting->lines.size(), 1u);
      const NotingFont::Line& line = noting->lines.front();
      EXPECT_EQ(line.text, number->text);
      EXPECT_EQ(line.colour & 0x00FFFFFFu, 0x00FFFFFFu);
      const uint32_t alpha = line.colour >> 24;
      if (firstAlpha == 256) firstAlpha = alpha;
      brightest = std::max(brightest, alpha);
      EXPECT_FLOAT_EQ((line.rect.left + line.rect.right) / 2, number->x);
      const float centre = (line.rect.top + line.rect.bottom) / 2;
      EXPECT_LT(centre, lastCentre) << "the number rises";
      lastCentre = centre;
      ++drawnFrames;
      if (alpha == 0) continue;
      // Its glyphs reach the device in the content's font, in the line's place on the screen.
      size_t glyphs = 0;
      for (const d3d9::RecordedCall* draw : device->Draws()) {
        if (!draw->state || draw->state->textures[0] != glyphTexture) continue;
        const d3d9::D3DXMATRIX& m = draw->state->view;
        auto onScreen = [&m](float x, float y) {
          return Vyr::Point2D<float>{x * m._11 + y * m._21 + m._41, x * m._12 + y * m._22 + m._42};
        };
        const Vyr::Point2D<float> at = onScreen(number->x, centre);
        for (size_t i = 0; i + 3 < draw->vertices.size(); i += 4) {
          Vyr::Point2D<float> mid{0, 0};
          for (size_t k = i; k < i + 4; ++k) {
            const Vyr::Point2D<float> p = onScreen(draw->vertices[k].x, draw->vertices[k].y);
            mid = {mid.x + p.x / 4, mid.y + p.y / 4};
          }
          if (std::abs(mid.x - at.x) > 30.0f || std::abs(mid.y - at.y) > 15.0f) continue;
          ++glyphs;
          for (size_t k = i; k < i + 4; ++k) EXPECT_EQ(draw->vertices[k].color >> 24, alpha);
        }
        EXPECT_TRUE(at.x >= 0 && at.x <= screenW && at.y >= 0 && at.y <= screenH) << at.x << ", " << at.y;
        EXPECT_NEAR(at.x, feet.x, 1.0f) << "over the hurt figure";
        EXPECT_LE(at.y, feet.y + 0.5f) << "never under the feet";
      }
      EXPECT_EQ(glyphs, number->text.size());
    }
    EXPECT_FALSE(number->IsInScene()) << "the number outstayed its second";
    EXPECT_LE(frames, static_cast<int>(number->lifetime / Battle::kFrame) + 2);
    EXPECT_GE(drawnFrames, static_cast<int>(number->lifetime / Battle::kFrame) - 2);
    EXPECT_LT(firstAlpha, 128u) << "it fades in";
    EXPECT_EQ(brightest, 255u);
  }
}

}  // namespace
