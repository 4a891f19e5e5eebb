/*
 * Checks the behaviour that board objects take from their base class: the byte layout of the saved
 * record, the life of an attached light, sprite hit tests and the default answers. Two derived
 * kinds follow, the space reservation and the pooled drop view. Expected records are put together
 * byte by byte with PutWord and PutFloat and compared with what Serialize writes. Light records
 * come from a shared pool, so the tests that need it empty drain it through DryLightPool, which
 * refills it at the end of its scope.
 */
#include "dungeon/scene/dung_obj.h"

#include <cstring>

#include "dungeon/objects/drop_view.h"
#include "dungeon/objects/reserved_space_obj.h"
#include "dungeon/scene/decal_obj.h"
#include "engine/gui/widget.h"
#include "engine/render/texture.h"
#include "tests/dungeon/dungeon_fixture.h"

namespace DungeonTest {
namespace {

using Flags = EmwDungObj::Flags;

// Lowest byte first: 0x11223344 becomes 44 33 22 11.
void PutWord(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutFloat(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  // Copies the bits rather than converting the value: 1.5f gives 0x3FC00000, where a conversion
  // would give 1.
  std::memcpy(&v, &f, 4);
  PutWord(out, v);
}

// Empties the light pool and stops it from growing while alive; everything goes back afterwards.
class DryLightPool {
 public:
  DryLightPool() {
    // This must come before the loop. A pool that may still grow would keep handing out records,
    // and the loop would not end.
    EmwLightParams::Pool().SetDry(true);
    while (EmwLightParams* record = EmwLightParams::Allocate()) taken_.push_back(record);
  }
  ~DryLightPool() {
    EmwLightParams::Pool().SetDry(false);
    // Every drained record goes back, so later tests find the pool filled again.
    for (EmwLightParams* record : taken_) EmwLightParams::Free(record);
  }

 private:
  std::vector<EmwLightParams*> taken_;
};

using DungObjTest = DungeonFixture;

TEST_F(DungObjTest, TheBaseRecordIs18BytesAnd40WithALight) {
  // The constructor takes the flags before the radius, while the record stores the radius before
  // the flags.
  Vyr::StrongRef<ProbeObj> saved(new ProbeObj(1.5f, -2.0f, 0x101, 30.0f));
  saved->layer = 3;
  RecordStream plain(false);
  ASSERT_TRUE(saved->Serialize(&plain, scene.Get()));
  std::vector<uint8_t> expected;
  PutFloat(expected, 1.5f);
  PutFloat(expected, -2.0f);
  PutFloat(expected, 30.0f);
  PutWord(expected, 0x101);
  expected.push_back(3);
  // The last byte tells whether a light follows. The four words, the layer and this byte make 4 *
  // 4 + 1 + 1 = 18 bytes.
  expected.push_back(0);
  EXPECT_EQ(plain.bytes, expected);

  saved->SetLightParams(12.0f, Vyr::Color(0x11223344u), 2, true, true);
  // A new light starts with fade 0 and a varying time, so both are set to fixed values to make the
  // record predictable.
  saved->light->fade = 0.5f;
  saved->light->time = -19500.0f;
  RecordStream lit(false);
  ASSERT_TRUE(saved->Serialize(&lit, scene.Get()));
  // The plain record is reused with its light byte turned on. The light adds five words and two
  // bytes, 5 * 4 + 2 = 22, which makes 40.
  expected.back() = 1;
  PutWord(expected, 0x11223344u);
  PutFloat(expected, 12.0f);
  PutWord(expected, EmwLightParams::kFirstSprite);
  PutFloat(expected, -19500.0f);
  PutFloat(expected, 0.5f);
  expected.push_back(2);
  expected.push_back(1);
  ASSERT_EQ(lit.bytes.size(), 40u);
  EXPECT_EQ(lit.bytes, expected);

  // Read back into a fresh object, and into one whose light is kept when the record has none.
  Vyr::StrongRef<ProbeObj> loaded(new ProbeObj);
  RecordStream reading(true, lit.bytes);
  ASSERT_TRUE(loaded->Serialize(&reading, scene.Get()));
  EXPECT_EQ(std::vector<float>({loaded->x, loaded->y, loaded->radius}), std::vector<float>({1.5f, -2.0f, 30.0f}));
  EXPECT_EQ(loaded->flags, 0x101u);
  EXPECT_EQ(loaded->layer, 3);
  ASSERT_NE(loaded->light, nullptr);
  // offsetX is not in the record and keeps its initial 0.
  EXPECT_EQ(std::vector<float>({loaded->light->size, loaded->light->time, loaded->light->fade, loaded->light->offsetX}),
            std::vector<float>({12.0f, -19500.0f, 0.5f, 0.0f}));
  EXPECT_EQ(loaded->light->color.argb, 0x11223344u);
  EXPECT_EQ(loaded->light->flickerStyle, 2);
  EXPECT_EQ(loaded->light->lightFlags, 1);

  EmwLightParams* kept = loaded->light;
  RecordStream withoutLight(true, plain.bytes);
  // A record without a light does not remove the one the object has.
  ASSERT_TRUE(loaded->Serialize(&withoutLight, scene.Get()));
  EXPECT_EQ(loaded->light, kept);

  // A record cut short is a failed read.
  std::vector<uint8_t> cut(lit.bytes.begin(), lit.bytes.begin() + 30);
  RecordStream shortRecord(true, cut);
  EXPECT_FALSE(Vyr::StrongRef<ProbeObj>(new ProbeObj)->Serialize(&shortRecord, scene.Get()));
}

TEST_F(DungObjTest, ALightReadWithNoFreeRecordIsSkipped) {
  Vyr::StrongRef<ProbeObj> saved(new ProbeObj);
  saved->SetLightParams(5.0f, Vyr::Color(0xFFFFFFFFu), 0, false, false);
  RecordStream lit(false);
  saved->Serialize(&lit, scene.Get());
  // Drained only after the saved object has its light, so just the loading object has to go
  // without.
  DryLightPool dry;
  Vyr::StrongRef<ProbeObj> loaded(new ProbeObj);
  RecordStream reading(true, lit.bytes);
  EXPECT_TRUE(loaded->Serialize(&reading, scene.Get()));
  EXPECT_EQ(loaded->light, nullptr);
  // The light's bytes are read even though there is no record to hold them. Otherwise whatever
  // follows in the stream would be read from the wrong place.
  EXPECT_EQ(reading.position, lit.bytes.size());
}

TEST_F(DungObjTest, LightsFadeOutAndNewOnesReplaceOldOnesAtOnce) {
  Vyr::StrongRef<ProbeObj> probe(new ProbeObj);
  probe->SetLightParams(0.0f, Vyr::Color(0xFFFFFFFFu), 0, true, false);  // no light: nothing to fade
  EXPECT_EQ(probe->light, nullptr);

  probe->SetLightParams(8.0f, Vyr::Color(0xFF00FF00u), 1, false, false);
  ASSERT_NE(probe->light, nullptr);
  EmwLightParams* first = probe->light;
  EXPECT_EQ(first->fade, 0.0f);
  EXPECT_EQ(first->lightSprite, EmwLightParams::kSecondSprite);
  // The start time differs from light to light, so only its range is checked: from -20000 up to,
  // but not including, -19000.
  EXPECT_GE(first->time, -20000.0f);
  EXPECT_LT(first->time, -19000.0f);
  EXPECT_EQ(first->lightFlags, 0);

  first->fade = 1.0f;
  probe->SetLightParams(0.0f, Vyr::Color(0u), 0, false, false);
  // A size of zero or less turns the light off by making its fade negative. The record stays
  // attached, and a repeated call leaves the value alone.
  EXPECT_EQ(first->fade, -1.0f);
  probe->SetLightParams(-3.0f, Vyr::Color(0u), 0, false, false);
  EXPECT_EQ(first->fade, -1.0f);  // already fading
  first->fade = 0.0f;
  probe->SetLightParams(0.0f, Vyr::Color(0u), 0, false, false);
  // Changing the sign of 0 would not give a value below zero, so a light that has not faded in yet
  // gets a tiny negative fade instead.
  EXPECT_EQ(first->fade, -0.001f);

  // The old record goes back to the pool at once: it is the next one handed out.
  probe->SetLightParams(4.0f, Vyr::Color(0u), 0, true, false);
  // The pool hands out the record freed last. Getting a different one shows that the new record is
  // taken before the old one is given back.
  EXPECT_NE(probe->light, first);
  EXPECT_EQ(probe->light->fade, 0.0f);
  EmwLightParams* next = EmwLightParams::Allocate();
  // Without pooling the records are plain heap memory, whose addresses cannot be predicted.
  if (Vyr::SlotPool::kPooling) {
    EXPECT_EQ(next, first);
  }
  EmwLightParams::Free(next);

  // With the pool dry the object is left without light rather than with a stale one.
  {
    DryLightPool dry;
    probe->SetLightParams(4.0f, Vyr::Color(0u), 0, true, false);
    EXPECT_EQ(probe->light, nullptr);
  }
}

TEST_F(DungObjTest, SpriteHitTestsUseTheSpriteRectangleGrownByTheMargin) {
  scene->verticalScale = 2.0f;
  Vyr::StrongRef<Vyr::Texture> texture(new Vyr::Texture("textures\\probe.tex"));
  // For the probe at (100, 200) the left edge is 100 - 10 = 90 and the right edge 90 + 40 = 130.
  // The top is 200 - 5 * 2 = 190 and the bottom 190 + 20 * 2 = 230.
  uint32_t sprite = static_cast<uint32_t>(texture->AddSpriteEx(0, 0, 40, 20, 10, 5));
  Vyr::StrongRef<ProbeObj> probe(new ProbeObj(100, 200));
  // The sprite covers x 90..130 and y 190..230 (heights scaled by the vertical scale).
  struct Case {
    const char* name;
    float x, y;
    int margin;
    float scaleX;
    bool hit;
  };
  const Case cases[] = {
      {"inside", 110, 210, 0, 1, true},        {"left edge", 90, 190, 0, 1, true},
      {"right of it", 131, 200, 0, 1, false},  {"below it", 100, 231, 0, 1, false},
      {"within the margin", 210, 150, 80, 1, true}, {"past the margin", 211, 200, 80, 1, false},
      {"mirrored", 165, 200, 0, -2, true},     {"mirrored, past", 171, 200, 0, -2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(probe->HitTestSprite(scene.Get(), c.x, c.y, true, false, texture.Get(), sprite, c.margin, c.scaleX, 1),
              c.hit)
        << c.name;
  // Neither test asked: everything hits; the texel test needs the texture's pixels.
  EXPECT_TRUE(probe->HitTestSprite(scene.Get(), 5000, 5000, false, false, texture.Get(), sprite, 0, 1, 1));
  EXPECT_FALSE(probe->HitTestSprite(scene.Get(), 110, 210, true, true, texture.Get(), sprite, 0, 1, 1));
  // No texture, or a sprite the texture does not have: nothing hits.
  EXPECT_FALSE(probe->HitTestSprite(scene.Get(), 110, 210, false, false, nullptr, sprite, 0, 1, 1));
  // The texture has one sprite, so the next index names none.
  EXPECT_FALSE(probe->HitTestSprite(scene.Get(), 110, 210, true, false, texture.Get(), sprite + 1, 0, 1, 1));
}

TEST_F(DungObjTest, TheBaseAnswersAndTheKindTest) {
  Vyr::StrongRef<ProbeObj> probe(new ProbeObj(3, 4));
  EmwDungObj& base = *probe;
  // The qualified names call the base versions even where ProbeObj overrides them.
  EXPECT_EQ(base.EmwDungObj::OnWallHit(scene.Get(), 1, 0, false), 1);
  EXPECT_EQ(base.EmwDungObj::OnObjCollision(nullptr, scene.Get()), 1);
  EXPECT_FALSE(base.EmwDungObj::HitTest(scene.Get(), 3, 4, true, true));
  EXPECT_EQ(base.GetLightFactor(), 1.0f);
  EXPECT_FALSE(base.IsDead());
  EmwDeltoidShape shape;
  EXPECT_FALSE(base.GetDeltoid(shape));
  EXPECT_EQ(base.GetFollowedObj(), nullptr);
  EXPECT_EQ(base.GetAnchorPos(), Vyr::Point2D<float>(3, 4));
  base.MoveBy(2, -1, scene.Get());
  EXPECT_EQ(base.GetPos(), Vyr::Point2D<float>(5, 3));
  base.RenderPreview(0.1f, Vyr::GUIRect{});
  EXPECT_TRUE(log->Contains("Preview not available for EmwDungObj"));
  EXPECT_EQ(Vyr::Cast<EmwDungObj>(probe.Get()), probe.Get());
  EXPECT_EQ(Vyr::Cast<EmwDecalObj>(probe.Get()), nullptr);
  EXPECT_TRUE(EmwDungObj::StaticClass()->IsAbstract());
}

TEST_F(DungObjTest, AReservationTakesItsFlagsWhateverTheObjectHad) {
  Vyr::StrongRef<EmwReservedSpaceObj> reserved(new EmwReservedSpaceObj);
  reserved->flags = 0xFFFF;
  reserved->Init(35.0f, 1, "position_algorithm", -1.0f, 640, 320);
  // Init assigns the flags instead of adding to them: none of the other bits of 0xFFFF survive.
  EXPECT_EQ(reserved->flags, 0x4803u);
  EXPECT_EQ(std::vector<float>({reserved->x, reserved->y, reserved->radius, reserved->life}),
            std::vector<float>({640, 320, 35, -1}));
  EXPECT_EQ(reserved->name, "position_algorithm");
  EXPECT_EQ(reserved->flag, 1);
  EXPECT_FALSE(reserved->IsInScene());
  EXPECT_EQ(reserved->GetRefCount(), 1);
}

TEST_F(DungObjTest, DropViewsComeFromFullBlocksOf32) {
  if (!Vyr::SlotPool::kPooling) GTEST_SKIP() << "pools hand out plain heap memory in this build";
  Vyr::SlotPool& pool = EmwDropView::Pool();
  size_t freeSlots = 0;
  // Free slots form a linked list, with the first word of each slot holding the address of the
  // next. The slots are only counted here, not taken.
  for (void* slot = pool.FreeListHead(); slot; slot = *static_cast<void**>(slot)) ++freeSlots;
  const size_t blocks = pool.BlockCount();
  std::vector<Vyr::StrongRef<EmwDropView>> views;
  // Uses up the slots left by earlier code, so the counts below start at a block boundary.
  for (size_t i = 0; i < freeSlots; ++i) views.emplace_back(EmwDropView::Create());
  EXPECT_EQ(pool.BlockCount(), blocks);
  for (int i = 0; i < EmwDropView::kSlotsPerBlock; ++i) views.emplace_back(EmwDropView::Create());
  EXPECT_EQ(pool.BlockCount(), blocks + 1);  // every slot of the new block is used
  views.emplace_back(EmwDropView::Create());
  EXPECT_EQ(pool.BlockCount(), blocks + 2);  // the 33rd opens the second block

  // A slot given back is the next one taken.
  EmwDropView* last = views.back().Get();
  // Drops the only reference, so the view is destroyed and its slot returned. From here on last
  // serves only as an address to compare.
  views.pop_back();
  views.emplace_back(EmwDropView::Create());
  EXPECT_EQ(views.back().Get(), last);
  EXPECT_EQ(pool.BlockCount(), blocks + 2);

  EmwDropView* view = views.back().Get();
  // This view sits in a reused slot, so the values show that Create sets the fields afresh.
  EXPECT_EQ(view->radius, 5.0f);
  EXPECT_EQ(view->flags, 0x1109u);
  EXPECT_EQ(view->cellX, -1);
  EXPECT_EQ(view->layer, 0);
  EXPECT_EQ(view->light, nullptr);
  EXPECT_NE(view->GetSpriteTexture(), nullptr);
  EXPECT_EQ(view->GetFont(), nullptr);  // no GUI drawer
  EXPECT_EQ(std::vector<float>({view->highlight, view->fall}), std::vector<float>({0, 0}));
  EXPECT_EQ(view->dropType + view->sprite + view->dropValue, 0u);

  // Made by class name only through the default factory.
  Vyr::Class* cls = Vyr::Class::FindClass("EmwDropView");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->CreateObjInstance("named"), nullptr);
  Vyr::StrongRef<Vyr::RefObj> made(cls->CreateRefInstance());
  EXPECT_NE(Vyr::Cast<EmwDropView>(made.Get()), nullptr);
}

}  // namespace
}  // namespace DungeonTest
