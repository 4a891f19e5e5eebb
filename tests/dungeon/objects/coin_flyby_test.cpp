// The coin burst: how many coins it throws, where they fly, how they are drawn, and that it leaves
// its owner once the last coin has landed.
#include <set>

#include "dungeon/objects/coin_flyby_obj.h"
#include "engine/app/app_hooks.h"
#include "tests/dungeon/objects/sprite_board_fixture.h"

namespace DungeonTest {
namespace {

// An app object whose one group updates and holds its members, as a screen's object list does.
class Holder : public Vyr::AppObject {
 public:
  Holder() : Vyr::AppObject("holder") {
    SetGroupCount(1);
    SetGroup(0, &members);
  }
  ~Holder() override { RemoveAllGroups(false); }
  Vyr::AppObjectList members{1 | 2};
};

class CoinFlybyTest : public SpriteBoardTest {
 protected:
  // A burst made by class name and handed to a holder, which keeps the only reference.
  EmwCoinFlybyObj* Burst(Vyr::StrongRef<Holder>& holder) {
    Vyr::Class* cls = Vyr::Class::FindClass("EmwCoinFlybyObj");
    EXPECT_NE(cls, nullptr);
    auto* burst = Vyr::Cast<EmwCoinFlybyObj>(cls->CreateRefInstance());
    holder->InsertObject(burst);
    return burst;
  }
};

TEST_F(CoinFlybyTest, ADefaultBurstThrowsTenCoinsThatStayAtTheOriginAndThenLeaves) {
  Vyr::StrongRef<Holder> holder(new Holder);
  EmwCoinFlybyObj* burst = Burst(holder);
  EXPECT_EQ(burst->GetName(), "EmwCoinFlybyObj");
  EXPECT_EQ(burst->coinsLeft, 10);
  Vyr::WeakRef alive(burst);

  std::set<const EmwCoinFlybyObj::Coin*> seen;
  size_t thrown = 0;
  for (int frame = 0; frame < 200 && alive.Get(); ++frame) {
    for (const EmwCoinFlybyObj::Coin* coin : burst->GetCoins()) {
      if (coin->t == 0) ++thrown;
      EXPECT_EQ(coin->pos.x, 0.0f);
      EXPECT_EQ(coin->pos.y, 0.0f);
    }
    holder->Update(0.05f);
  }
  EXPECT_EQ(thrown, 10u);
  EXPECT_EQ(alive.Get(), nullptr) << "gone after the last coin";
  EXPECT_EQ(holder->members.Size(), 0u);
}

TEST_F(CoinFlybyTest, ABurstWithNothingLeftToThrowLeavesAtItsFirstUpdate) {
  Vyr::StrongRef<Holder> holder(new Holder);
  EmwCoinFlybyObj* burst = Burst(holder);
  burst->coinsLeft = 0;
  Vyr::WeakRef alive(burst);
  holder->Update(0.016f);
  EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(CoinFlybyTest, CoinsCurveThroughTheTargetPlusControlAndSwellAndFade) {
  Vyr::StrongRef<Holder> holder(new Holder);
  EmwCoinFlybyObj* burst = Burst(holder);
  Vyr::Texture* coins = Sheet("textures\\coins.tex");
  burst->SetTexture(coins);
  burst->SetGeometry({100, 200}, {0, 0}, {500, 300}, {0, -100}, {0, 0});
  burst->coinsLeft = 1;
  holder->Update(0.0f);
  ASSERT_EQ(burst->GetCoins().size(), 1u);

  struct Check {
    float t;
    float x, y;
    float scale;
    uint32_t alpha;
  };
  // c = S(t), f = 1 - c: position f^2 start + 2cf (target + control) + c^2 target, the control
  // being the start point plus its offset: (100, 100).
  auto at = [](float t, float a, float b, float m) {
    const float c = Vyr::EaseInOutQuad(t), f = 1 - c;
    return f * f * a + 2 * c * f * m + c * c * b;
  };
  auto scale = [](float t) { return Vyr::EaseInOutQuad(t < 0.5f ? 2 * t : 2 - 2 * t) * 0.5f + 1.0f; };
  const Check checks[] = {
      {0.05f, at(0.05f, 100, 500, 600), at(0.05f, 200, 300, 400), scale(0.05f), 255 - 127},
      {0.5f, at(0.5f, 100, 500, 600), at(0.5f, 200, 300, 400), 1.5f, 255},
      {0.75f, at(0.75f, 100, 500, 600), at(0.75f, 200, 300, 400), scale(0.75f), 255 - int(255 * 0.05f * 3.3f)},
  };
  float time = 0;
  for (const Check& c : checks) {
    holder->Update(c.t - time);
    time = c.t;
    const std::vector<DrawnSprite> drawn = DrawPass([&] { burst->Render(0); });
    ASSERT_EQ(drawn.size(), 1u) << c.t;
    EXPECT_EQ(drawn[0].sprite, EmwCoinFlybyObj::kCoinSprite);
    EXPECT_EQ(drawn[0].texture, coins->GetDeviceTexture());
    EXPECT_NEAR(drawn[0].x, c.x, 1e-3) << c.t;
    EXPECT_NEAR(drawn[0].y, c.y, 1e-3) << c.t;
    EXPECT_NEAR(drawn[0].scaleX, c.scale, 1e-4) << c.t;
    EXPECT_EQ(drawn[0].colour, uint32_t(c.alpha) << 24 | 0xFFFFFFu) << c.t;
  }
  // Without a texture nothing is drawn.
  burst->SetTexture(nullptr);
  EXPECT_TRUE(DrawPass([&] { burst->Render(0); }).empty());
}

}  // namespace
}  // namespace DungeonTest
