#pragma once
// Render caches: images that are expensive to draw are rendered once into a large off-screen
// target (a page) and drawn from there with one textured quad.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/d3d9/d3dx.h"

namespace DX8 {
class RenderTarget;
}

namespace Vyr {

struct NonCopyable {
  NonCopyable() = default;
  NonCopyable(const NonCopyable&) = delete;
  NonCopyable& operator=(const NonCopyable&) = delete;
};
struct NonMovable {
  NonMovable() = default;
  NonMovable(NonMovable&&) = delete;
  NonMovable& operator=(NonMovable&&) = delete;
};

// An integer rectangle; Contains is inclusive on all four edges.
struct CacheRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool IsValid() const { return left < right && top < bottom; }
  bool operator==(const CacheRect&) const = default;
};

class SingleBufferRenderCache;
class DynamicRenderCache;

namespace Internal {

// An image described by rectangles, each with a function that draws that part in the image's own
// coordinates.
class AbstractCachedImage : public NonCopyable, public NonMovable {
 public:
  using DrawFunction = std::function<void()>;
  virtual ~AbstractCachedImage();
  // (entry index, failed)
  virtual std::pair<int32_t, bool> GetEntry() = 0;

  void AddElement(const CacheRect& rect, DrawFunction draw) { elements_.emplace_back(rect, std::move(draw)); }
  // The smallest rectangle containing every element.
  CacheRect GetBounds() const;
  void DrawElements() const;
  int32_t GetEntryIndex() const { return entryIndex_; }
  bool IsDone() const { return done_; }

 protected:
  std::vector<std::pair<CacheRect, DrawFunction>> elements_;
  int32_t entryIndex_ = -1;
  bool done_ = false;
};

}  // namespace Internal

class SingleBufferRenderCache {
 public:
  struct Entry {
    // (0, 0, -1, -1) while not placed.
    CacheRect placed{0, 0, -1, -1};
    int32_t originX = 0;
    int32_t originY = 0;
  };

  class CachedImage : public Internal::AbstractCachedImage {
   public:
    explicit CachedImage(SingleBufferRenderCache* cache) : cache_(cache) {}
    // An image that was never asked for is rendered into the cache now.
    ~CachedImage() override;
    std::pair<int32_t, bool> GetEntry() override;

   private:
    friend class DynamicRenderCache;
    SingleBufferRenderCache* cache_;
  };

  SingleBufferRenderCache(uint32_t width, uint32_t height, uint32_t mipLevels);
  ~SingleBufferRenderCache();
  SingleBufferRenderCache(const SingleBufferRenderCache&) = delete;
  SingleBufferRenderCache& operator=(const SingleBufferRenderCache&) = delete;

  // The maximal free rectangles of the page, already kept the margin away from images and edges.
  std::vector<CacheRect> GetFreeRects() const;
  // Places an image of these bounds, clears its area and sets up drawing into it; called with the
  // page's target current.
  bool AddImage(int32_t index, const CacheRect& bounds);
  void DrawEntry(int32_t index, uint32_t colour, float x, float y);

  // A new entry that is not placed; its index (that of a released entry when there is one).
  int32_t AppendEntry();
  // The entry's image is no longer drawn: its place is free for others and its index for the next
  // entry. Entry 0 (the whole page) stays.
  void ReleaseEntry(int32_t index);
  const Entry& GetEntryRecord(int32_t index) const { return entries_[static_cast<size_t>(index)]; }
  size_t GetEntryCount() const { return entries_.size(); }
  uint32_t GetMargin() const { return margin_; }
  DX8::RenderTarget* GetRenderTarget() const { return target_; }

  // The free rectangles of a page of that size with those entries (entry 0 is skipped).
  static std::vector<CacheRect> ComputeFreeRects(int32_t width, int32_t height, int32_t margin,
                                                 const std::vector<Entry>& entries);

 private:
  friend class CachedImage;
  // Puts back what the caller had before an image was rendered.
  void RestoreCallerState();

  DX8::RenderTarget* target_ = nullptr;
  std::vector<Entry> entries_;
  std::vector<int32_t> releasedEntries_;
  uint32_t margin_ = 1;
  int32_t currentEntry_ = -1;
  d3d9::D3DXMATRIX savedTransform_;
  float savedClip_[4] = {0, 0, -1, -1};
  uint8_t savedClipInScreenSpace_ = 0;
};

class DynamicRenderCache {
 public:
  static constexpr int32_t kMipLevels = 2;

  class CachedImage : public Internal::AbstractCachedImage {
   public:
    explicit CachedImage(DynamicRenderCache* cache) : cache_(cache) {}
    ~CachedImage() override;
    std::pair<int32_t, bool> GetEntry() override;

   private:
    DynamicRenderCache* cache_;
  };

  DynamicRenderCache(int32_t pageWidth, int32_t pageHeight);
  ~DynamicRenderCache();
  DynamicRenderCache(const DynamicRenderCache&) = delete;
  DynamicRenderCache& operator=(const DynamicRenderCache&) = delete;

  // Index 0 draws every page side by side.
  void DrawEntry(int32_t index, uint32_t colour, float x, float y);
  // The image of the entry is no longer drawn: its place on its page and its index go to the images
  // that follow, so that a cache whose images come and go (a hand dealt every turn) does not grow.
  void Release(int32_t index);

  size_t GetPageCount() const { return pages_.size(); }
  SingleBufferRenderCache& GetPage(size_t index) { return *pages_[index]; }
  // (page index, entry index in that page)
  std::pair<int32_t, int32_t> GetEntryRecord(int32_t index) const { return entries_[static_cast<size_t>(index)]; }

 private:
  friend class CachedImage;
  // The entry's image leaves its place on its page; the entry itself stays, on no page.
  void LeavePage(int32_t index);
  int32_t pageWidth_;
  int32_t pageHeight_;
  int32_t mipLevels_ = kMipLevels;
  std::vector<std::unique_ptr<SingleBufferRenderCache>> pages_;
  std::vector<std::pair<int32_t, int32_t>> entries_;
  std::vector<int32_t> releasedEntries_;
};

}  // namespace Vyr
