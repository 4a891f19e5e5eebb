// The avalanche's boulder drawn on the recording device: high above its point at first, at its
// point on landing, and nothing for a sprite the board texture does not hold.
#include "game/rules/presentation/avalanche_obj.h"
#include "tests/game/rules/presentation/board_drawing_fixture.h"

namespace PresentationTest {
namespace {

using Vyr::StrongRef;

class AvalancheDrawTest : public BoardDrawingTest {};

TEST_F(AvalancheDrawTest, TheBoulderComesDownOntoItsPoint) {
  BeginFrame2D();
  const float x = 500, y = 600;
  const float screenY = scene->WorldToScreen(x, y).y;
  StrongRef<Vyr::RefObj> made(Vyr::Class::FindClass("DskAvalancheObj")->CreateRefInstance());
  StrongRef<DskAvalancheObj> boulder(Vyr::Cast<DskAvalancheObj>(made.Get()));
  ASSERT_TRUE(boulder);
  boulder->SetPos(x, y);
  boulder->SetState(scene.Get(), DskAvalancheObj::STATE_STARTED);
  struct Case {
    float time;
    uint32_t sprite;
    bool drawn;
  };
  const Case cases[] = {
      {-1.0f, 400, true},  {-0.5f, 400, true},  {0.0f, 400, true},
      {-0.5f, kSpriteCount, false}, {-0.5f, 0xFFFFFFFFu, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sprite " << c.sprite << " at " << c.time);
    boulder->time = c.time;
    boulder->sprite = c.sprite;
    boulder->Render(0, scene.Get());
    std::vector<DrawnQuad> quads = Quads();
    if (!c.drawn) {
      EXPECT_TRUE(quads.empty());
      continue;
    }
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(SpriteAt(quads[0].v[0]), static_cast<int>(c.sprite));
    // The sprite's pivot is at the middle of its bottom edge.
    EXPECT_NEAR(quads[0].OnScreen(3).x + 4, x, 1e-3f);
    EXPECT_NEAR(quads[0].OnScreen(3).y, y / kVerticalScale - (1 - 2 * c.time) * screenY, 1e-3f);
    EXPECT_EQ(quads[0].v[0].color, 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace PresentationTest
