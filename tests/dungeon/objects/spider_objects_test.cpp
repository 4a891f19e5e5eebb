// The spider's thread dropping, hanging and rising, and its web popping in and fading out, on the
// recording device.
#include <cmath>
#include <string>
#include <vector>

#include "dungeon/objects/spider_thread_view.h"
#include "dungeon/objects/spider_web.h"
#include "engine/anim/easing.h"
#include "tests/dungeon/objects/sprite_grid_fixture.h"

namespace DungeonTest {
namespace {

// A spider that can be killed.
class Spider : public ProbeObj {
 public:
  bool IsDead() override { return dead; }
  bool dead = false;
};

// Works in screen space with the board's vertical scale set to 2, so a world y of 400 is drawn at
// 200. Thread() puts a thread in the scene and Strip() draws it alone. Tests set phase and
// progress by hand when they need one exact moment.
class SpiderObjectsTest : public SpriteGridTest {
 protected:
  void SetUp() override {
    SpriteGridTest::SetUp();
    scene->verticalScale = 2.0f;
  }
  Vyr::StrongRef<EmwSpiderThreadView> Thread() {
    // With these offsets the strip hangs around x = 400 + 5 = 405 and its lower end lies at y =
    // (400 + 20) / 2 = 210.
    Vyr::StrongRef<EmwSpiderThreadView> thread = Made<EmwSpiderThreadView>();
    thread->SetPos(400, 400);
    thread->offsetX = 5;
    thread->heightOffset = 20;
    EXPECT_TRUE(scene->InsertDungObj(thread.Get(), false));
    return thread;
  }
  // The thread's quad: its four corners as drawn.
  std::vector<d3d9::RecordedVertex> Strip(EmwSpiderThreadView* thread) {
    NewFrame();
    thread->Render(0.0f, scene.Get());
    // Quads are queued until a flush, so without this call the draw list would not hold the strip
    // yet.
    DX8::FlushBatch(false);
    std::vector<d3d9::RecordedVertex> corners;
    for (const d3d9::RecordedCall* draw : device->Draws())
      corners.insert(corners.end(), draw->vertices.begin(), draw->vertices.end());
    // The vertices are copied out before the log is cleared. Clearing lets the next call see only
    // its own strip, which matters to the tests that call this in a loop.
    device->ClearLog();
    return corners;
  }
};

TEST_F(SpiderObjectsTest, AThreadWithoutSpiderDropsFullyThenRisesAtOnceAndLeaves) {
  Vyr::StrongRef<EmwSpiderThreadView> thread = Thread();
  EXPECT_EQ(thread->flags, 0xE908u);
  EXPECT_EQ(thread->radius, 20.0f);
  float t = 0;
  // The bound on t turns a thread that never changes phase into a failed check instead of an
  // endless loop. Steps of 0.125 are exact in binary, so 20 of them add up to exactly 2.5 s.
  while (thread->phase == EmwSpiderThreadView::PHASE_DROPPING && t < 10) {
    thread->UpdateObj(0.125f, scene.Get());
    t += 0.125f;
  }
  EXPECT_FLOAT_EQ(t, 2.5f);
  EXPECT_EQ(thread->phase, EmwSpiderThreadView::PHASE_RISING) << "through the hanging phase in one update";
  EXPECT_TRUE(thread->spiderGone);
  while (thread->IsInScene() && t < 10) {
    thread->UpdateObj(0.125f, scene.Get());
    t += 0.125f;
  }
  EXPECT_TRUE(thread->finished);
  // The rise takes 0.8 s, which is 6.4 steps of 0.125. It ends on the seventh step, at 0.875 s, so
  // one extra step is allowed.
  EXPECT_LE(t, 2.5f + 0.8f + 0.125f);
}

TEST_F(SpiderObjectsTest, AThreadHangsUntilItsSpiderDies) {
  Vyr::StrongRef<EmwSpiderThreadView> thread = Thread();
  Vyr::StrongRef<Spider> spider(new Spider);
  thread->SetSpider(spider.Get());
  // 30 steps make 3.75 s, well past the 2.5 s drop, so the thread is held here by its living
  // spider and not by a drop still running.
  for (int i = 0; i < 30; ++i) thread->UpdateObj(0.125f, scene.Get());
  EXPECT_EQ(thread->phase, EmwSpiderThreadView::PHASE_HANGING);
  spider->dead = true;
  // One update both notices the death and spends its whole time on the rise: 0.4 s of 0.8 s gives
  // a progress of 0.5.
  thread->UpdateObj(0.4f, scene.Get());
  EXPECT_EQ(thread->phase, EmwSpiderThreadView::PHASE_RISING);
  EXPECT_FLOAT_EQ(thread->progress, 0.5f);
  // The thread has already noted the death, so clearing the flag must not send it back to hanging.
  // The second 0.4 s completes the rise.
  spider->dead = false;
  thread->UpdateObj(0.4f, scene.Get());
  EXPECT_FALSE(thread->IsInScene()) << "a spider gone once stays gone";
}

TEST_F(SpiderObjectsTest, TheDroppingThreadOvershootsItsEndAndFadesUpwards) {
  Vyr::StrongRef<EmwSpiderThreadView> thread = Thread();
  // In numbers the strip runs from y = 10 to y = 210, so its full length is 200 pixels.
  const float bottom = (400.0f + 20.0f) / 2.0f, top = bottom - 200.0f;
  // Full alpha is 32 at the top and 255 at the bottom. A tenth into the drop both stand at 0.4 of
  // that: 12.8, cut to 12, and 102. A quarter into the rise they stand at 0.75: 24 and 191. The
  // rise runs its easing backwards, so progress 0.25 is eased at 0.75.
  struct Case {
    uint8_t phase;
    float progress;
    float length;  // of the whole 200
    uint32_t topAlpha, bottomAlpha;
  } cases[] = {
      {0, 0.1f, Vyr::EaseElastic(0.1f), 12, 102},
      {0, 0.5f, Vyr::EaseElastic(0.5f), 32, 255},
      {1, 0.0f, 1.0f, 32, 255},
      {2, 0.25f, Vyr::EaseBackInOut(0.75f), 24, 191},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.phase) + " at " + std::to_string(c.progress));
    // Phase and progress are written directly and Strip() renders without updating, so each row
    // shows exactly the moment it names.
    thread->phase = c.phase;
    thread->progress = c.progress;
    std::vector<d3d9::RecordedVertex> v = Strip(thread.Get());
    ASSERT_EQ(v.size(), 4u);
    // The strip is 3 pixels wide around x = 405.
    EXPECT_FLOAT_EQ(v[0].x, 403.5f);
    EXPECT_FLOAT_EQ(v[1].x, 406.5f);
    EXPECT_FLOAT_EQ(v[0].y, top);
    // Only the lower corners follow the eased length, while the upper end stays fixed. The
    // tolerance covers rounding in the easing.
    EXPECT_NEAR(v[2].y, top + 200.0f * c.length, 1e-3);
    EXPECT_EQ(v[0].color, c.topAlpha << 24 | 0xFFFFFFu);
    EXPECT_EQ(v[2].color, c.bottomAlpha << 24 | 0xFFFFFFu);
  }
  // Early in the drop the end swings past the lower end before it settles.
  bool overshoots = false;
  for (float p = 0.05f; p < 0.6f; p += 0.05f) {
    thread->phase = 0;
    thread->progress = p;
    // Full length ends exactly at bottom, so more than a pixel below it can only come from an
    // easing value above 1.
    if (Strip(thread.Get())[2].y > bottom + 1.0f) overshoots = true;
  }
  EXPECT_TRUE(overshoots);
}

TEST_F(SpiderObjectsTest, AThreadRecordKeepsOffsetsAndProgressAndDropsAgain) {
  Vyr::StrongRef<EmwSpiderThreadView> thread = Thread();
  thread->progress = 0.5f;
  thread->phase = EmwSpiderThreadView::PHASE_HANGING;
  RecordStream out(false);
  ASSERT_TRUE(thread->Serialize(&out, scene.Get()));
  Vyr::StrongRef<EmwSpiderThreadView> loaded = Made<EmwSpiderThreadView>();
  RecordStream in(true, out.bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  // The reader must use up every byte the writer produced, or whatever follows in a stream would
  // be read from the wrong place.
  EXPECT_EQ(in.position, out.bytes.size());
  EXPECT_EQ(loaded->offsetX, 5.0f);
  EXPECT_EQ(loaded->heightOffset, 20.0f);
  EXPECT_EQ(loaded->progress, 0.5f);
  // The record was written while hanging, yet the loaded thread is dropping, starting from the
  // stored progress of 0.5.
  EXPECT_EQ(loaded->phase, EmwSpiderThreadView::PHASE_DROPPING);
}

TEST_F(SpiderObjectsTest, AWebPopsInLiesAndFadesOutInItsLastHalfSecond) {
  Vyr::StrongRef<EmwSpiderWeb> web = Made<EmwSpiderWeb>();
  EXPECT_EQ(web->flags, 0x10900u);
  web->SetPos(400, 400);
  ASSERT_TRUE(scene->InsertDungObj(web.Get(), false));
  EXPECT_TRUE(DrawnBy<EmwSpiderWeb>(web.Get(), &EmwSpiderWeb::RenderFloor).empty()) << "nothing at age 0";
  // The pop-in takes half a second, so age 0.25 is eased at 0.5. The life is 5 s: at age 4.5 the
  // fade is just starting, and at 4.75 half of it is left, so alpha is 127.5, cut to 0x7F.
  struct Case {
    float age;
    float scale;
    uint32_t colour;
  } cases[] = {{0.25f, Vyr::EaseElastic(0.5f), 0xFFFFFFFFu},
               {0.5f, 1.0f, 0xFFFFFFFFu},
               {4.5f, 1.0f, 0xFFFFFFFFu},
               {4.75f, 1.0f, 0x7FFFFFFFu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    web->age = c.age;
    std::vector<DrawnSprite> drawn = DrawnBy<EmwSpiderWeb>(web.Get(), &EmwSpiderWeb::RenderFloor);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, 475u);
    EXPECT_FLOAT_EQ(drawn[0].x, 400.0f);
    EXPECT_FLOAT_EQ(drawn[0].y, 200.0f);
    EXPECT_NEAR(drawn[0].scaleX, c.scale, 1e-4);
    EXPECT_EQ(drawn[0].colour, c.colour);
  }
  // The last case left the age at 4.75, so two steps of 0.125 bring it to exactly 5.
  web->UpdateObj(0.125f, scene.Get());
  EXPECT_TRUE(web->IsInScene());
  web->UpdateObj(0.125f, scene.Get());
  EXPECT_FALSE(web->IsInScene()) << "gone in the update where its age reaches its life";

  // A web without end stays.
  Vyr::StrongRef<EmwSpiderWeb> lasting = Made<EmwSpiderWeb>();
  // A negative life marks a web that does not expire. The update below is 20 times the usual life
  // of 5 s.
  lasting->life = -1.0f;
  ASSERT_TRUE(scene->InsertDungObj(lasting.Get(), false));
  lasting->UpdateObj(100.0f, scene.Get());
  EXPECT_TRUE(lasting->IsInScene());
}

TEST_F(SpiderObjectsTest, AWebRecordHoldsReservedFieldsAroundAgeAndLife) {
  Vyr::StrongRef<EmwSpiderWeb> web = Made<EmwSpiderWeb>();
  web->sprite = 476;
  web->age = 1.5f;
  web->life = 8.0f;
  RecordStream out(false);
  ASSERT_TRUE(web->Serialize(&out, scene.Get()));
  RecordStream base(false);
  // The qualified call skips the web's override and writes the base part alone. Its size shows
  // where the web's own 17 bytes begin.
  ASSERT_TRUE(Made<EmwSpiderWeb>()->EmwDungObj::Serialize(&base, scene.Get()));
  ASSERT_EQ(out.bytes.size(), base.bytes.size() + 17u);
  // The reserved value reads back as nothing.
  std::vector<uint8_t> bytes = out.bytes;
  // This changes a byte just after the four of the sprite number. Sprite, age and life must still
  // come back unchanged, which shows that the value is read past and not used.
  bytes[base.bytes.size() + 4] = 0x55;
  Vyr::StrongRef<EmwSpiderWeb> loaded = Made<EmwSpiderWeb>();
  RecordStream in(true, bytes);
  ASSERT_TRUE(loaded->Serialize(&in, scene.Get()));
  EXPECT_EQ(loaded->sprite, 476u);
  EXPECT_EQ(loaded->age, 1.5f);
  EXPECT_EQ(loaded->life, 8.0f);
}

}  // namespace
}  // namespace DungeonTest
