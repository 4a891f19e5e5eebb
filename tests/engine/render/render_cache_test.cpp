// Render caches: rectangle packing of the pages, rendering once, and the dynamic page list.
#include "engine/render/render_cache.h"
#include "engine/render/render_target.h"
#include "tests/engine/render/texture_fixture.h"

namespace {

using Vyr::CacheRect;
using Vyr::DynamicRenderCache;
using Vyr::SingleBufferRenderCache;

class RenderCacheTest : public TextureTest::RenderFixture {};

// An image with one element of the given size that counts its drawings.
template <class Image, class Cache>
std::unique_ptr<Image> MakeImage(Cache* cache, int w, int h, int* draws, int left = 0, int top = 0) {
  auto image = std::make_unique<Image>(cache);
  image->AddElement(CacheRect{left, top, left + w, top + h}, [draws] { ++*draws; });
  return image;
}

TEST(RenderCachePackingTest, FreeRectanglesKeepTheMarginFromImagesAndEdges) {
  std::vector<SingleBufferRenderCache::Entry> entries(1);
  std::vector<CacheRect> free = SingleBufferRenderCache::ComputeFreeRects(1024, 1024, 2, entries);
  ASSERT_EQ(free.size(), 1u);
  EXPECT_EQ(free[0], (CacheRect{2, 2, 1022, 1022}));

  SingleBufferRenderCache::Entry placed;
  placed.placed = {2, 2, 102, 102};
  entries.push_back(placed);
  free = SingleBufferRenderCache::ComputeFreeRects(1024, 1024, 2, entries);
  // Below the image (first) and right of it, each a whole strip of the page.
  ASSERT_EQ(free.size(), 2u);
  EXPECT_EQ(free[0], (CacheRect{2, 106, 1022, 1022}));
  EXPECT_EQ(free[1], (CacheRect{106, 2, 1022, 1022}));
  // Entries that are not placed take no room.
  entries.emplace_back();
  EXPECT_EQ(SingleBufferRenderCache::ComputeFreeRects(1024, 1024, 2, entries).size(), 2u);
}

TEST_F(RenderCacheTest, FirstPlacementsOfAPage) {
  SingleBufferRenderCache page(1024, 1024, 2);
  EXPECT_EQ(page.GetMargin(), 2u);
  EXPECT_EQ(page.GetEntryRecord(0).placed, (CacheRect{0, 0, 1024, 1024}));
  int draws = 0;
  auto first = MakeImage<SingleBufferRenderCache::CachedImage>(&page, 100, 100, &draws, -50, -40);
  auto [index, failed] = first->GetEntry();
  EXPECT_FALSE(failed);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(page.GetEntryRecord(1).placed, (CacheRect{2, 2, 102, 102}));
  EXPECT_EQ(page.GetEntryRecord(1).originX, -50);
  EXPECT_EQ(page.GetEntryRecord(1).originY, -40);
  // Asked again: not rendered again.
  EXPECT_EQ(first->GetEntry().first, 1);
  EXPECT_EQ(draws, 1);

  auto second = MakeImage<SingleBufferRenderCache::CachedImage>(&page, 100, 100, &draws);
  EXPECT_EQ(second->GetEntry().first, 2);
  EXPECT_EQ(page.GetEntryRecord(2).placed, (CacheRect{2, 106, 102, 206}));

  // Rendering gave the caller's target back.
  EXPECT_EQ(DX8::GraphicsState.currentRenderTarget, nullptr);
  EXPECT_EQ(DX8::GraphicsState.alphaBlendEnable, 1);
}

// A new image's area is cleared to transparent black even while an alpha test is on, which would
// drop the clear's pixels and leave the area's last image under the new one; the test is on again
// afterwards.
TEST_F(RenderCacheTest, ANewImagesAreaIsClearedThroughAnAlphaTest) {
  DX8::SetAlphaTest(true, 5);
  SingleBufferRenderCache page(1024, 1024, 2);
  const size_t before = device->Draws().size();
  int draws = 0;
  auto image = MakeImage<SingleBufferRenderCache::CachedImage>(&page, 100, 100, &draws);
  ASSERT_FALSE(image->GetEntry().second);
  const std::vector<const d3d9::RecordedCall*> all = device->Draws();
  ASSERT_EQ(all.size(), before + 1) << "the clear alone: the element draws nothing";
  const d3d9::DrawState& clear = *all.back()->state;
  EXPECT_EQ(clear.RenderState(d3d9::D3DRS_ALPHATESTENABLE), 0u);
  EXPECT_EQ(clear.RenderState(d3d9::D3DRS_ALPHABLENDENABLE), 0u);
  EXPECT_EQ(DX8::GraphicsState.alphaTestEnable, 1);
  EXPECT_EQ(DX8::GraphicsState.alphaReference, 5);
  DX8::SetAlphaTest(false, 5);
}

TEST_F(RenderCacheTest, DrawingAnEntryDrawsItsPaddedRectangle) {
  SingleBufferRenderCache page(256, 256, 1);
  int draws = 0;
  auto image = MakeImage<SingleBufferRenderCache::CachedImage>(&page, 20, 10, &draws, 5, 7);
  int32_t index = image->GetEntry().first;
  Drawn();
  page.DrawEntry(index, 0xFF00FF00u, 100, 200);
  std::vector<d3d9::RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 4u);
  // Placed at (1, 1)-(21, 11); drawn with the margin of 1 around it at the image's own origin.
  EXPECT_FLOAT_EQ(v[0].x, 100 + 5 - 1);
  EXPECT_FLOAT_EQ(v[0].y, 200 + 7 - 1);
  EXPECT_FLOAT_EQ(v[2].x, 100 + 5 - 1 + 22);
  EXPECT_FLOAT_EQ(v[0].u, 0.f);
  EXPECT_FLOAT_EQ(v[2].u, 22.f / 256);
  EXPECT_EQ(v[0].color, 0xFF00FF00u);
  // An index the page does not have draws nothing.
  page.DrawEntry(99, 0xFFFFFFFFu, 0, 0);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(RenderCacheTest, AFullPageRefusesAndTheImageIsNotTriedAgain) {
  SingleBufferRenderCache page(64, 64, 1);
  int draws = 0;
  auto big = MakeImage<SingleBufferRenderCache::CachedImage>(&page, 60, 60, &draws);
  EXPECT_FALSE(big->GetEntry().second);
  auto more = MakeImage<SingleBufferRenderCache::CachedImage>(&page, 10, 10, &draws);
  auto [index, failed] = more->GetEntry();
  EXPECT_TRUE(failed);
  EXPECT_TRUE(log->Contains("Not enough place left in cache to add image"));
  EXPECT_TRUE(log->Contains("image 2 failed"));
  EXPECT_EQ(draws, 1);
  EXPECT_FALSE(more->GetEntry().second);  // done: not tried again
  Drawn();
  page.DrawEntry(index, 0xFFFFFFFFu, 0, 0);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(RenderCacheTest, DestroyingAnImageNeverAskedForRendersIt) {
  SingleBufferRenderCache page(128, 128, 1);
  int draws = 0;
  MakeImage<SingleBufferRenderCache::CachedImage>(&page, 10, 10, &draws).reset();
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(page.GetEntryCount(), 2u);
}

TEST_F(RenderCacheTest, DynamicCacheGrowsPagesAndRefusesOversizedImages) {
  DynamicRenderCache cache(1024, 1024);
  ASSERT_EQ(cache.GetPageCount(), 1u);
  int draws = 0;
  auto tooWide = MakeImage<DynamicRenderCache::CachedImage>(&cache, 1021, 10, &draws);
  auto [wideIndex, wideFailed] = tooWide->GetEntry();
  EXPECT_TRUE(wideFailed);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(cache.GetPageCount(), 1u);
  EXPECT_FALSE(log->Contains("Not enough place"));
  cache.DrawEntry(wideIndex, 0xFFFFFFFFu, 0, 0);
  EXPECT_TRUE(Drawn().empty());

  auto a = MakeImage<DynamicRenderCache::CachedImage>(&cache, 1020, 1020, &draws);
  EXPECT_FALSE(a->GetEntry().second);
  auto b = MakeImage<DynamicRenderCache::CachedImage>(&cache, 100, 100, &draws);
  auto [bIndex, bFailed] = b->GetEntry();
  EXPECT_FALSE(bFailed);
  EXPECT_EQ(draws, 2);
  ASSERT_EQ(cache.GetPageCount(), 2u);
  auto [page, pageEntry] = cache.GetEntryRecord(bIndex);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(cache.GetPage(1).GetEntryRecord(pageEntry).placed, (CacheRect{2, 2, 102, 102}));

  Drawn();
  cache.DrawEntry(bIndex, 0xFFFFFFFFu, 10, 10);
  EXPECT_EQ(Drawn().size(), 4u);
  // Entry 0 shows every page side by side.
  cache.DrawEntry(0, 0xFFFFFFFFu, 0, 0);
  std::vector<d3d9::RecordedVertex> v = Drawn();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_FLOAT_EQ(v[4].x, 1024 + 4);
}

// Images that come and go (the texts of the cards of a hand dealt every turn) take the places and
// indices of those released before them: the cache does not grow with every image it ever held.
TEST_F(RenderCacheTest, ReleasedEntriesGiveTheirPlaceAndIndexToTheImagesThatFollow) {
  DynamicRenderCache cache(256, 256);
  int draws = 0;
  // Four images of 100 x 100 fill a page of 256 x 256.
  std::vector<int32_t> held;
  for (int i = 0; i < 4; ++i)
    held.push_back(MakeImage<DynamicRenderCache::CachedImage>(&cache, 100, 100, &draws)->GetEntry().first);
  ASSERT_EQ(cache.GetPageCount(), 1u);
  const size_t pageEntries = cache.GetPage(0).GetEntryCount();
  for (int round = 0; round < 50; ++round) {
    cache.Release(held[1]);
    auto [index, failed] = MakeImage<DynamicRenderCache::CachedImage>(&cache, 100, 100, &draws)->GetEntry();
    ASSERT_FALSE(failed);
    EXPECT_EQ(index, held[1]) << "the released index is taken again";
  }
  EXPECT_EQ(cache.GetPageCount(), 1u);
  EXPECT_EQ(cache.GetPage(0).GetEntryCount(), pageEntries);
  // The others kept their places, and the page is full again: one more image needs a second page.
  for (int32_t index : {held[0], held[2], held[3]}) EXPECT_EQ(cache.GetEntryRecord(index).first, 0);
  EXPECT_EQ(MakeImage<DynamicRenderCache::CachedImage>(&cache, 100, 100, &draws)->GetEntry().first,
            static_cast<int32_t>(held.back() + 1));
  EXPECT_EQ(cache.GetPageCount(), 2u);

  // A released entry draws nothing; releasing it again, entry 0 or an index the cache never gave
  // changes nothing.
  cache.Release(held[0]);
  cache.Release(held[0]);
  cache.Release(0);
  cache.Release(999);
  Drawn();
  cache.DrawEntry(held[0], 0xFFFFFFFFu, 0, 0);
  EXPECT_TRUE(Drawn().empty());
  cache.DrawEntry(held[2], 0xFFFFFFFFu, 0, 0);
  EXPECT_EQ(Drawn().size(), 4u);
  const int32_t again = MakeImage<DynamicRenderCache::CachedImage>(&cache, 100, 100, &draws)->GetEntry().first;
  EXPECT_EQ(again, held[0]);
  const int32_t fresh = MakeImage<DynamicRenderCache::CachedImage>(&cache, 100, 100, &draws)->GetEntry().first;
  EXPECT_NE(fresh, held[0]) << "handed out once only";
}

// An image painted again into its entry where its old place is too small leaves that place free.
TEST_F(RenderCacheTest, AnEntryPaintedAgainElsewhereLeavesItsOldPlace) {
  struct SlotImage : DynamicRenderCache::CachedImage {
    SlotImage(DynamicRenderCache* cache, int32_t index) : CachedImage(cache) { entryIndex_ = index; }
  };
  DynamicRenderCache cache(256, 256);
  int draws = 0;
  const int32_t entry = MakeImage<DynamicRenderCache::CachedImage>(&cache, 50, 50, &draws)->GetEntry().first;
  for (int round = 0; round < 20; ++round) {
    // Alternately larger and smaller: the larger image never fits where the smaller one was.
    const int side = round % 2 ? 50 : 120;
    SlotImage image(&cache, entry);
    image.AddElement(CacheRect{0, 0, side, side}, [&draws] { ++draws; });
    ASSERT_EQ(image.GetEntry(), std::make_pair(entry, false));
  }
  EXPECT_EQ(draws, 21);
  EXPECT_EQ(cache.GetPageCount(), 1u);
  EXPECT_EQ(cache.GetPage(0).GetEntryCount(), 2u) << "the page's entry 0 and the image's";
}

}  // namespace
