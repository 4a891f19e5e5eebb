// The sample battle drawn for real on the OpenGL device (SDL's offscreen driver, Mesa's llvmpipe)
// against golden images: a highlighted monster with its intent icon and block, and the hero with two
// outline rings; frames of a strike's slash over its foe at both screen sizes, with the number of its
// damage, the revealed intents and the hero's incoming damage; and a full-size frame of a killed
// hero half-way through crumbling where it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "dungeon/objects/text_obj.h"
#include "dungeon/scene/scene_view.h"
#include "engine/anim/hier_crumble_renderer.h"
#include "engine/anim/hier_hierarchy_instance.h"
#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/rgba_image.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/swoosh_obj.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/game/rules/battle/sample_battle.h"
#include "tests/support/scratch_folder.h"

namespace {

// A board frame of Width x Height. On the design screen the board is laid out on the game's 1920 x
// 1080 screen and scaled to the window, as the program draws it at every 16:9 window size; off it the
// frame is its own screen (a close-up).
template <uint32_t Width, uint32_t Height, bool OnDesignScreen = true>
class BoardGoldenTest : public RenderTest::OpenGlFrameTest<Width, Height> {
 protected:
  using Base = RenderTest::OpenGlFrameTest<Width, Height>;
  using Base::kWidth;
  using Base::kHeight;
  static constexpr int32_t kDesignWidth = 1920, kDesignHeight = 1080;
  Vyr::GraphicsSettings Settings() const override {
    Vyr::GraphicsSettings s = Base::Settings();
    if (OnDesignScreen) {
      s.designWidth = kDesignWidth;
      s.designHeight = kDesignHeight;
    }
    return s;
  }
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    Base::SetUp();
    if (this->HasFatalFailure()) return;
    const std::filesystem::path folder = VyrTest::MakeScratchFolder("figures_golden");
    std::filesystem::create_directories(folder / "lang_en");
    std::string error;
    ASSERT_TRUE(content_.Load(folder.string(), error)) << error;
  }
  void TearDown() override {
    if (DX8::GraphicsState.frameBegun) DX8::EndRendering();
    battle_.reset();
    hero_.Reset();
    content_.Clear();
    Base::TearDown();
    std::filesystem::current_path(previous_);
  }
  Vyr::RgbaImage DrawFrame(DskDungeon* arena) {
    EXPECT_TRUE(DX8::BeginRendering());
    DX8::SetRenderMode(DX8::RENDER_2D);
    DX8::Clear(false, 1, 0xFF000000u);
    arena->Render(0);
    DX8::FlushBatch(false);
    Vyr::RgbaImage image(kWidth, kHeight);
    EXPECT_TRUE(DX8::CopyImageFromRenderTarget(image, kWidth, kHeight));
    DX8::EndRendering();
    return image;
  }

  // The opening hand's strike played on the first foe, drawn as its slash is drawn out over it,
  // with the number of the damage it took rising over it, against the golden file.
  void StrikeTheFirstFoe(const std::string& goldenName) {
    hero_ = SampleBattle::MakeHero(1);
    battle_ = std::make_unique<SampleBattle::Battle>(hero_.Get(), 20261229);
    ASSERT_TRUE(battle_->RunUntil(SampleBattle::Player::Idle, [&] { return battle_->IsHeroTurn(); }, 4000));
    DskDungeon* arena = battle_->Arena();
    DskCharacterDungeonComponent* piles = hero_->GetDungeonComponent();
    DskCardInstance* strike = nullptr;
    for (DskCardInstance* card : piles->Pile(PILE_HAND))
      if (card->GetCardClass() && card->GetCardClass()->GetName() == "wayfarer_strike") strike = card;
    ASSERT_NE(strike, nullptr) << "the opening hand holds a strike";
    const std::vector<DskMonsterObj*> monsters = battle_->LivingMonsters();
    ASSERT_FALSE(monsters.empty());
    for (DskMonsterObj* m : monsters) ASSERT_NE(m->statusBar.intentSprite, 0u) << "every intent revealed";
    DskCharacterObj* figure = piles->GetCharacterObj();
    ASSERT_NE(figure, nullptr);
    ASSERT_GT(figure->predictedTotal, 0) << "the monsters' intents threaten the hero";
    Vyr::StrongRef<DskMonsterObj> foe(monsters.front());
    const int32_t before = foe->hitPoints + foe->block;
    ASSERT_TRUE(battle_->PlayCard(strike, piles, foe.Get()));
    // The swing a few frames on, its ribbon drawn out over the foe.
    bool slashing = false;
    for (int frame = 0; frame < 40 && !slashing; ++frame) {
      battle_->Frame(SampleBattle::Battle::kFrame);
      for (int cx = 0; cx < arena->GetGridWidth() && !slashing; ++cx)
        for (int cy = 0; cy < arena->GetGridHeight() && !slashing; ++cy)
          for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell)
            if (auto* slash = Vyr::Cast<DskSwooshObj>(o); slash && slash->trail.points.size() >= 4) slashing = true;
    }
    ASSERT_TRUE(slashing) << "the strike drew no slash";
    const std::string taken = "-" + std::to_string(before - foe->hitPoints - foe->block);
    bool numbered = false;
    for (int cx = 0; cx < arena->GetGridWidth(); ++cx)
      for (int cy = 0; cy < arena->GetGridHeight(); ++cy)
        for (EmwDungObj* o = arena->GetCell(cx, cy)->objects; o; o = o->nextInCell)
          if (auto* text = Vyr::Cast<EmwTextObj>(o); text && text->text == taken && text->x == foe->x) numbered = true;
    ASSERT_TRUE(numbered) << "no " << taken << " over the struck foe";

    const Vyr::RgbaImage image = DrawFrame(arena);
    // The whole board on the screen: every foe's feet, its bar and the intent over it.
    constexpr float kIntentRoom = 40;
    const float screenW = EmwView::ScreenWidth(), screenH = EmwView::ScreenHeight();
    for (DskMonsterObj* m : battle_->LivingMonsters()) {
      const Vyr::Point2D<float> feet = arena->WorldToScreen(m->x, m->y);
      const float top = feet.y - (m->barHeight + kIntentRoom) * arena->zoom * arena->zoomMultiplier;
      EXPECT_TRUE(feet.x >= 0 && feet.x <= screenW && top >= 0 && feet.y <= screenH)
          << "a foe at " << feet.x << ", " << feet.y << " (its intent from " << top << ") off the " << screenW << " x "
          << screenH << " screen";
    }
    const std::string golden = std::string(VYR_BATTLE_GOLDEN_DIR) + "/" + goldenName;
    const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
    ASSERT_TRUE(compared.matched) << golden;
    EXPECT_LE(compared.off, 40) << "pixels that differ from the golden image by more than 12 levels";
    EXPECT_LE(compared.worst, 64);
  }

  Vyr::StrongRef<DskCharacterInstanceSingle> hero_;
  std::unique_ptr<SampleBattle::Battle> battle_;

 private:
  std::filesystem::path previous_;
  SampleBattle::Content content_;
};

using FiguresGoldenTest = BoardGoldenTest<640, 360, false>;
using BattleFrameGoldenTest = BoardGoldenTest<1920, 1080>;
using SmallBattleFrameGoldenTest = BoardGoldenTest<1280, 720>;

TEST_F(FiguresGoldenTest, AHighlightedMonsterWithItsIntentAndBlockAndTheHeroWithTwoRingsMatchTheGoldenImage) {
  hero_ = SampleBattle::MakeHero(1);
  battle_ = std::make_unique<SampleBattle::Battle>(hero_.Get(), 20261215);
  ASSERT_TRUE(battle_->RunUntil(SampleBattle::Player::Idle, [&] { return battle_->IsHeroTurn(); }, 4000));
  DskDungeon* arena = battle_->Arena();
  const std::vector<DskMonsterObj*> monsters = battle_->LivingMonsters();
  ASSERT_FALSE(monsters.empty());
  DskCharacterObj* figure = nullptr;
  for (const auto& [id, ref] : arena->CharacterMap())
    if (auto* f = ref.GetAs<DskCharacterObj>()) figure = f;
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(figure->GetInstance(), nullptr) << "the hero wears its outfit's figure";
  // The monster nearest the hero, both in the frame at half size.
  DskMonsterObj* monster = monsters.front();
  auto distance = [&](const DskMonsterObj* m) { return std::hypot(m->x - figure->x, m->y - figure->y); };
  for (DskMonsterObj* m : monsters)
    if (distance(m) < distance(monster)) monster = m;
  arena->zoom = 0.5f;
  monster->highlightWanted = true;
  monster->SetBlock(5);
  figure->outlines.Set(Vyr::Color(0xFFE0C040u), 1, false, 0.0f);
  figure->outlines.Set(Vyr::Color(0xFF40A0FFu), 2, false, 0.0f);
  // The highlight, the block and the rings settle.
  for (int frame = 0; frame < 40; ++frame) battle_->Frame(SampleBattle::Battle::kFrame);
  ASSERT_GT(monster->highlightLevel, 0.99f);
  ASSERT_EQ(monster->statusBar.GetBlockIndicator().GetBlock(), 5);

  const Vyr::RgbaImage image = DrawFrame(arena);
  const std::string golden = std::string(VYR_BATTLE_GOLDEN_DIR) + "/figures.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  EXPECT_LE(compared.off, 40) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
}

TEST_F(BattleFrameGoldenTest, AStrikesSlashOverItsFoeWithTheRevealedIntentsAndTheHerosIncomingDamage) {
  StrikeTheFirstFoe("battle_slash_1920x1080.png");
}

TEST_F(SmallBattleFrameGoldenTest, AStrikesSlashOverItsFoeWithTheRevealedIntentsAndTheHerosIncomingDamage) {
  StrikeTheFirstFoe("battle_slash_1280x720.png");
}

TEST_F(BattleFrameGoldenTest, AKilledHeroHalfWayThroughCrumblingWhereItStood) {
  hero_ = SampleBattle::MakeHero(1);
  battle_ = std::make_unique<SampleBattle::Battle>(hero_.Get(), 20261229);
  ASSERT_TRUE(battle_->RunUntil(SampleBattle::Player::Idle, [&] { return battle_->IsHeroTurn(); }, 4000));
  DskDungeon* arena = battle_->Arena();
  DskCharacterDungeonComponent* piles = hero_->GetDungeonComponent();
  DskCharacterObj* figure = piles->GetCharacterObj();
  ASSERT_NE(figure, nullptr);
  // A blow past the hero's hit points and block.
  const int16_t lethal = static_cast<int16_t>(piles->hitPoints + piles->block + 10);
  ASSERT_EQ(figure->TakeHit(nullptr, {lethal, 0}, arena), 2);
  Vyr::StrongRef<Vyr::HierCrumbleRenderer> crumble;
  for (int frame = 0; frame < 600 && !crumble; ++frame) {
    battle_->Frame(SampleBattle::Battle::kFrame);
    if (Vyr::HierHierarchyInstance* instance = figure->GetInstance())
      crumble = Vyr::Cast<Vyr::HierCrumbleRenderer>(instance->GetRenderer());
  }
  ASSERT_TRUE(crumble) << "the hero never crumbled";
  // Half its longest piece's fall.
  const float half = (crumble->delayMax + crumble->spanMax) / std::max(crumble->speed, 0.01f) / 2;
  for (float t = 0; t < half; t += SampleBattle::Battle::kFrame) battle_->Frame(SampleBattle::Battle::kFrame);
  ASSERT_FALSE(crumble->Pieces().empty());
  // The pieces are on their way down around the hero's foot point, not gliding to the board's origin.
  const float footX = figure->x, footY = figure->y / EmwView::VerticalScale(arena);
  ASSERT_GT(std::hypot(footX, footY), 400.0f) << "the hero stands away from the origin";
  for (const auto* piece : crumble->Pieces()) {
    const Vyr::Point3D<float> at = piece->sprite->GetPosition();
    EXPECT_LT(std::hypot(at.x - footX, at.y - footY), 250.0f);
  }

  const Vyr::RgbaImage image = DrawFrame(arena);
  const std::string golden = std::string(VYR_BATTLE_GOLDEN_DIR) + "/battle_hero_crumble_1920x1080.png";
  const RenderTest::GoldenComparison compared = RenderTest::CompareWithGolden(image, golden);
  ASSERT_TRUE(compared.matched) << golden;
  EXPECT_LE(compared.off, 40) << "pixels that differ from the golden image by more than 12 levels";
  EXPECT_LE(compared.worst, 64);
}

}  // namespace
