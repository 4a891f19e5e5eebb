// A card aimed on the board of a sample battle: the controller made for the card in the hero's hand
// follows the monster under the pointer, and the card's own damage block previews its damage on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/rules/board/multiplayer_obj.h"
#include "game/rules/board/character_dungeon_component.h"
#include "game/rules/board/dungeon.h"
#include "game/screens/battle_gui/battle/card_targetting.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_binding.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/monsters/monster_obj.h"
#include "tests/game/rules/battle/sample_battle_fixture.h"

namespace {

using SampleBattle::Battle;
using SampleBattle::Player;

constexpr uint32_t kSeed = 20261217;
constexpr int32_t kMaxFrames = 4000;

class CardTargettingBattleTest : public SampleBattle::SampleBattleTest {
 protected:
  // Moves the pointer until the board picks `wanted` under it (none: until it picks nothing).
  bool PointAt(DskDungeon* arena, EmwDungObj* wanted) {
    root->OnAppEvent(Vyr::Root::APP_CURSOR_OVER_WINDOW, 1, 0);
    Vyr::InputState& input = root->GetInputState();
    const Vyr::Point2D<float> anchor =
        wanted ? arena->WorldToScreen(wanted->x, wanted->y) : Vyr::Point2D<float>(arena->viewLeft + 2, arena->viewTop + 2);
    for (int dy = 0; dy <= 240; dy += 4)
      for (int dx = -60; dx <= 60; dx += 4) {
        input.cursorX = static_cast<int32_t>(std::lround(anchor.x)) + dx;
        input.cursorY = static_cast<int32_t>(std::lround(anchor.y)) - dy;
        arena->UpdateHoveredObject();
        if (arena->GetHoveredObject() == wanted) return true;
      }
    return false;
  }
};

TEST_F(CardTargettingBattleTest, TheAimedMonsterOfARealBoardShowsTheCardsDamage) {
  auto hero = SampleBattle::MakeHero(1);
  Battle battle(hero.Get(), kSeed);
  ASSERT_TRUE(battle.RunUntil(Player::Idle, [&] { return battle.IsHeroTurn(); }, kMaxFrames));
  DskDungeon* arena = battle.Arena();
  DskCharacterDungeonComponent* piles = hero->GetDungeonComponent();
  DskCardInstance* strike = IntoHand(piles, "wayfarer_strike");
  ASSERT_NE(strike, nullptr);
  strike->GetCardClass()->targetType = 2;  // aimed at one monster
  const std::vector<DskMonsterObj*> monsters = battle.LivingMonsters();
  ASSERT_FALSE(monsters.empty());
  DskMonsterObj* aimed = monsters.front();

  Vyr::StrongRef<CardWidget> widget(CreateCardWidget(strike, nullptr));
  DskCardTargetting* made = DskCardTargetting::CreateForCard(arena, piles, widget.Get());
  ASSERT_NE(made, nullptr);
  Vyr::StrongRef<DskCardTargetting> controller(made);
  made->Release();
  controller->active = true;

  ASSERT_TRUE(PointAt(arena, aimed));
  controller->Update(Battle::kFrame);
  ASSERT_EQ(controller->context.targets, (std::vector<DskMultiplayerObj*>{aimed}));
  EXPECT_TRUE(controller->HasValidTarget());
  EXPECT_NE(aimed->outlines.Find(piles->GetCharacterObj()->id), nullptr);
  EXPECT_GT(aimed->incomingDamage, 0) << "the strike's damage shown on the aimed monster";
  for (DskMonsterObj* other : monsters)
    if (other != aimed) { EXPECT_EQ(other->incomingDamage, 0); }
  EXPECT_EQ(controller->context.CheckPlayable(), 0);

  // Off the monster: no target, no preview, no outline.
  ASSERT_TRUE(PointAt(arena, nullptr));
  controller->Update(Battle::kFrame);
  EXPECT_FALSE(controller->HasValidTarget());
  EXPECT_EQ(aimed->incomingDamage, 0);
  EXPECT_EQ(aimed->outlines.Find(piles->GetCharacterObj()->id), nullptr);

  controller->finished = true;
  controller->OnCancel();
  EXPECT_EQ(controller->Update(Battle::kFrame), 0);
}

}  // namespace
