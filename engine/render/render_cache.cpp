/*
 * Finds room on an off-screen page for an image, runs the image's draw functions into it and later
 * draws that place back. A CachedImage gathers elements and paints them at the first GetEntry, or
 * at the latest in its destructor; the index it returns is what DrawEntry takes. The dynamic cache
 * maps its own indices to a page and an entry there, adds a page when none has room, and leaves
 * the painting to a nested image of that page. Painting borrows the global graphics state, so
 * AddImage and RestoreCallerState belong together, inside one render target scope.
 */
#include "engine/render/render_cache.h"

#include <algorithm>

#include "engine/core/log_fail.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/render_target_scope.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"

namespace Vyr {

namespace Internal {

AbstractCachedImage::~AbstractCachedImage() = default;

CacheRect AbstractCachedImage::GetBounds() const {
  if (elements_.empty()) return {};
  // Starts from the first element, not from a zero rectangle, which would pull the bounds to the
  // origin: a lone element from 30 to 70 would come out as 0 to 70.
  CacheRect bounds = elements_.front().first;
  for (const auto& [rect, draw] : elements_) {
    bounds.left = std::min(bounds.left, rect.left);
    bounds.top = std::min(bounds.top, rect.top);
    bounds.right = std::max(bounds.right, rect.right);
    bounds.bottom = std::max(bounds.bottom, rect.bottom);
  }
  return bounds;
}

// Runs in the order of adding, so later elements paint over earlier ones. An element without a
// function is skipped, since calling an empty std::function throws, but it still counts in
// GetBounds.
void AbstractCachedImage::DrawElements() const {
  for (const auto& [rect, draw] : elements_)
    if (draw) draw();
}

}  // namespace Internal

namespace {

// Shared edges count as inside, so of two equal rectangles one is dropped.
bool Inside(const CacheRect& inner, const CacheRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

// ---- SingleBufferRenderCache ----

SingleBufferRenderCache::SingleBufferRenderCache(uint32_t width, uint32_t height, uint32_t mipLevels) {
  target_ = new DX8::RenderTarget(width, height, false, true, static_cast<int32_t>(mipLevels));
  // One texel of the smallest mip level covers this many texels of the page, so the margin keeps
  // neighbours from mixing there: 2 levels give 1 << 1 = 2, and 0 levels give 1.
  margin_ = mipLevels >= 1 ? 1u << (mipLevels - 1) : 1u;
  Entry whole;
  // Entry 0 covers the whole page. ReleaseEntry refuses it, so AppendEntry can never hand out 0.
  whole.placed = {0, 0, static_cast<int32_t>(target_->width), static_cast<int32_t>(target_->height)};
  entries_.push_back(whole);
}

SingleBufferRenderCache::~SingleBufferRenderCache() { delete target_; }

int32_t SingleBufferRenderCache::AppendEntry() {
  if (!releasedEntries_.empty()) {
    const int32_t index = releasedEntries_.back();
    releasedEntries_.pop_back();
    // Wipes the old place and origin, so the reused index starts out unplaced.
    entries_[static_cast<size_t>(index)] = Entry();
    return index;
  }
  entries_.emplace_back();
  return static_cast<int32_t>(entries_.size() - 1);
}

void SingleBufferRenderCache::ReleaseEntry(int32_t index) {
  if (index <= 0 || static_cast<size_t>(index) >= entries_.size()) return;
  // A second release would put the index in the list twice, and two images would then share one
  // entry.
  if (std::find(releasedEntries_.begin(), releasedEntries_.end(), index) != releasedEntries_.end()) return;
  entries_[static_cast<size_t>(index)] = Entry();
  releasedEntries_.push_back(index);
}

// Starts with the whole page as one free rectangle and cuts each placed image out of all that are
// left. The results may overlap one another, so they are choices for the next image, not a
// division of the page.
std::vector<CacheRect> SingleBufferRenderCache::ComputeFreeRects(int32_t width, int32_t height, int32_t margin,
                                                                 const std::vector<Entry>& entries) {
  std::vector<CacheRect> free{{0, 0, width, height}};
  for (size_t i = 1; i < entries.size(); ++i) {
    const CacheRect& placed = entries[i].placed;
    if (!placed.IsValid()) continue;
    // The margin is added here around the image and taken off again from the free rectangles
    // below, so neighbours stay two margins apart: with margin 2, an image ending at 50 lets the
    // next one start at 54.
    CacheRect e{placed.left - margin, placed.top - margin, placed.right + margin, placed.bottom + margin};
    std::vector<CacheRect> next;
    for (const CacheRect& f : free) {
      bool overlaps = f.right > e.left && f.left < e.right && f.bottom > e.top && f.top < e.bottom;
      if (!overlaps) {
        next.push_back(f);
        continue;
      }
      // Full-length strips to the left, above, below and to the right of the cut. Cutting 8 to 52
      // both ways from a 256 page leaves columns 0 to 8 and 52 to 256, and rows likewise. Where
      // the cut reaches past the free rectangle, the strip comes out empty or inverted and IsValid
      // drops it.
      const CacheRect parts[4] = {{f.left, f.top, e.left, f.bottom},
                                  {f.left, f.top, f.right, e.top},
                                  {f.left, e.bottom, f.right, f.bottom},
                                  {e.right, f.top, f.right, f.bottom}};
      for (const CacheRect& p : parts)
        if (p.IsValid()) next.push_back(p);
    }
    free.swap(next);
  }
  // Drop rectangles that lie inside others.
  std::vector<CacheRect> kept;
  for (const CacheRect& r : free) {
    bool inside = std::any_of(kept.begin(), kept.end(), [&](const CacheRect& k) { return Inside(r, k); });
    if (inside) continue;
    // A larger rectangle may come after smaller ones, so those already kept are tested against it
    // too.
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const CacheRect& k) { return Inside(k, r); }),
               kept.end());
    kept.push_back(r);
  }
  std::vector<CacheRect> result;
  for (CacheRect r : kept) {
    r.left += margin;
    r.top += margin;
    r.right -= margin;
    r.bottom -= margin;
    // A strip narrower than two margins turns inside out here and is dropped; one of exactly two
    // margins stays with size zero.
    if (r.right < r.left || r.bottom < r.top) continue;
    result.push_back(r);
  }
  return result;
}

std::vector<CacheRect> SingleBufferRenderCache::GetFreeRects() const {
  return ComputeFreeRects(static_cast<int32_t>(target_->width), static_cast<int32_t>(target_->height),
                          static_cast<int32_t>(margin_), entries_);
}

// Saves the caller's state before looking for room, so RestoreCallerState has to follow even when
// this fails.
bool SingleBufferRenderCache::AddImage(int32_t index, const CacheRect& bounds) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  currentEntry_ = index;
  DX8::SetBlendMode(1);
  savedClipInScreenSpace_ = g.clipInScreenSpace;
  bool hasClip = g.clipX1 != 0 || g.clipX2 != 0;
  if (!hasClip || g.clipPlanesKept) {
    // Right and bottom below left and top mark that there is no clip to put back.
    savedClip_[0] = 0;
    savedClip_[1] = 0;
    savedClip_[2] = -1;
    savedClip_[3] = -1;
  } else {
    savedClip_[0] = g.clipX1;
    savedClip_[1] = g.clipY1;
    savedClip_[2] = g.clipX2;
    savedClip_[3] = g.clipY2;
  }
  savedTransform_ = DX8::GetTransform();

  Entry& entry = entries_[static_cast<size_t>(index)];
  // Unplaced first, so that the entry's own old place counts as free when it is painted anew.
  entry.placed = {0, 0, -1, -1};
  entry.originX = bounds.left;
  entry.originY = bounds.top;

  const CacheRect* best = nullptr;
  std::vector<CacheRect> free = GetFreeRects();
  int64_t bestArea = 0;
  for (const CacheRect& f : free) {
    if (f.Width() < bounds.Width() || f.Height() < bounds.Height()) continue;
    // The smallest free rectangle that fits wins, which keeps the large ones for large images.
    int64_t area = static_cast<int64_t>(f.Width()) * f.Height();
    if (!best || area < bestArea) {
      best = &f;
      bestArea = area;
    }
  }
  if (!best) return Vyr::Fail("Not enough place left in cache to add image");
  entry.placed = {best->left, best->top, best->left + bounds.Width(), best->top + bounds.Height()};

  // Clear the area with blending and the alpha test off, so transparent black is written as it is:
  // a test left on (the town's scene keeps one) would drop it and leave the area's last image under
  // the new one.
  DX8::FlushBatch(false);
  DX8::SetClipRect(0, 0, 0, 0);
  DX8::SetTexture(nullptr);
  const bool alphaTest = g.alphaTestEnable != 0;
  const uint8_t alphaReference = g.alphaReference;
  DX8::SetAlphaTest(false, alphaReference);
  DX8::SetAlphaBlending(false);
  float m = static_cast<float>(margin_);
  // Colour 0 over the place and its margin. Neighbours lie two margins away, so their own margins
  // are not touched.
  DrawRect(static_cast<float>(entry.placed.left) - m, static_cast<float>(entry.placed.top) - m,
           static_cast<float>(entry.placed.right) + m, static_cast<float>(entry.placed.bottom) + m, 0, 0, 0, 0, 1, 1);
  DX8::SetAlphaBlending(true);
  DX8::SetAlphaTest(alphaTest, alphaReference);

  DX8::SetClipping(true);
  DX8::SetClipRect(static_cast<float>(entry.placed.left), static_cast<float>(entry.placed.top),
                    static_cast<float>(entry.placed.right), static_cast<float>(entry.placed.bottom));
  DX8::ResetTransform();
  // Elements draw in the image's own coordinates and land in its place: with bounds.left 30 and
  // placed.left 54, x = 35 goes to 35 - 30 + 54 = 59.
  DX8::Translate(static_cast<float>(-bounds.left), static_cast<float>(-bounds.top));
  DX8::Translate(static_cast<float>(entry.placed.left), static_cast<float>(entry.placed.top));
  DX8::SetBlendMode(1);
  return true;
}

void SingleBufferRenderCache::RestoreCallerState() {
  DX8::SetClipping(savedClipInScreenSpace_ != 0);
  // Fails for the (0, 0, -1, -1) mark set in AddImage, and the clip is then cleared.
  if (savedClip_[2] >= savedClip_[0] && savedClip_[3] >= savedClip_[1])
    DX8::SetClipRect(savedClip_[0], savedClip_[1], savedClip_[2], savedClip_[3]);
  else
    DX8::SetClipRect(0, 0, 0, 0);
  DX8::GraphicsState.clipPlanesKept = 0;
  DX8::SetTransform(savedTransform_);
  DX8::SetBlendMode(1);
}

void SingleBufferRenderCache::DrawEntry(int32_t index, uint32_t colour, float x, float y) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  // A copy, because the widening below must not change the stored entry.
  Entry e = entries_[static_cast<size_t>(index)];
  if (!(e.placed.left <= e.placed.right && e.placed.top <= e.placed.bottom && e.placed.left >= 0)) return;
  if (index != 0) {
    int32_t m = static_cast<int32_t>(margin_);
    // Draws the margin too, so that filtered edges fade into transparent texels. The origin moves
    // by the same amount and the image stays where it was: origin 30 with margin 2 starts the quad
    // at x + 28.
    e.placed.left -= m;
    e.placed.top -= m;
    e.placed.right += m;
    e.placed.bottom += m;
    e.originX -= m;
    e.originY -= m;
  }
  DX8::SetTexture(target_->texture);
  // A target without a texture size has no texture coordinates to give.
  float tw = target_->textureWidth ? static_cast<float>(target_->textureWidth) : 1.f;
  float th = target_->textureHeight ? static_cast<float>(target_->textureHeight) : 1.f;
  float left = static_cast<float>(e.originX) + x, top = static_cast<float>(e.originY) + y;
  DrawRect(left, top, left + static_cast<float>(e.placed.Width()), top + static_cast<float>(e.placed.Height()), 0,
           colour, static_cast<float>(e.placed.left) / tw, static_cast<float>(e.placed.top) / th,
           static_cast<float>(e.placed.right) / tw, static_cast<float>(e.placed.bottom) / th);
}

// The base class still holds the elements here, so the draw functions run now if GetEntry was
// never called; whatever they refer to must outlive the image.
SingleBufferRenderCache::CachedImage::~CachedImage() { GetEntry(); }

std::pair<int32_t, bool> SingleBufferRenderCache::CachedImage::GetEntry() {
  // Painting happens once; later calls only hand back the index.
  if (done_) return {entryIndex_, false};
  if (entryIndex_ == -1) entryIndex_ = cache_->AppendEntry();
  // AddImage clears and draws on the current target, so the page has to be current before it runs,
  // and the caller's state goes back before the scope ends.
  DX8::RenderTargetScope scope(cache_->target_);
  bool ok = cache_->AddImage(entryIndex_, GetBounds());
  if (ok) DrawElements();
  cache_->RestoreCallerState();
  cache_->currentEntry_ = -1;
  done_ = true;
  if (!ok) Log(LOG_TRACE, "image %d failed", entryIndex_);
  scope.End();
  return {entryIndex_, !ok};
}

// ---- DynamicRenderCache ----

DynamicRenderCache::DynamicRenderCache(int32_t pageWidth, int32_t pageHeight)
    : pageWidth_(pageWidth), pageHeight_(pageHeight) {
  // Pages are held by pointer, so their addresses stay the same when the vector grows.
  pages_.push_back(std::make_unique<SingleBufferRenderCache>(pageWidth, pageHeight, mipLevels_));
  // Takes index 0, which stands for all pages, so images start at 1.
  entries_.emplace_back(0, 0);
}

DynamicRenderCache::~DynamicRenderCache() = default;

DynamicRenderCache::CachedImage::~CachedImage() { GetEntry(); }

std::pair<int32_t, bool> DynamicRenderCache::CachedImage::GetEntry() {
  if (done_) return {entryIndex_, false};
  DynamicRenderCache& cache = *cache_;
  if (entryIndex_ == -1) {
    // Not on any page until placed, so a failed image draws nothing.
    if (!cache.releasedEntries_.empty()) {
      entryIndex_ = cache.releasedEntries_.back();
      cache.releasedEntries_.pop_back();
      cache.entries_[static_cast<size_t>(entryIndex_)] = {-1, -1};
    } else {
      cache.entries_.emplace_back(-1, -1);
      entryIndex_ = static_cast<int32_t>(cache.entries_.size() - 1);
    }
  } else if (entryIndex_ > 0 && static_cast<size_t>(entryIndex_) < cache.entries_.size()) {
    // An entry painted anew leaves its old place, wherever the new image goes.
    cache.LeavePage(entryIndex_);
  }
  CacheRect bounds = GetBounds();
  SingleBufferRenderCache& first = *cache.pages_.front();
  // An image too large for an empty page would fit on no new one either, so it fails before a page
  // is added. A 256 page with margin 2 takes at most 256 - 4 = 252.
  int32_t room = 2 * static_cast<int32_t>(first.GetMargin());
  if (bounds.Width() > static_cast<int32_t>(first.GetRenderTarget()->width) - room ||
      bounds.Height() > static_cast<int32_t>(first.GetRenderTarget()->height) - room) {
    done_ = true;
    return {entryIndex_, true};
  }
  // The page count means that no page was found, and it is also the index of the page added next.
  size_t pageIndex = cache.pages_.size();
  for (size_t i = 0; i < cache.pages_.size(); ++i) {
    std::vector<CacheRect> free = cache.pages_[i]->GetFreeRects();
    bool fits = std::any_of(free.begin(), free.end(), [&](const CacheRect& f) {
      return f.Width() >= bounds.Width() && f.Height() >= bounds.Height();
    });
    if (fits) {
      pageIndex = i;
      break;
    }
  }
  if (pageIndex == cache.pages_.size())
    cache.pages_.push_back(
        std::make_unique<SingleBufferRenderCache>(cache.pageWidth_, cache.pageHeight_, cache.mipLevels_));
  std::pair<int32_t, bool> answer;
  {
    // The nested image paints all elements as one. GetEntry is called within this block, so its
    // destructor finds the work done.
    SingleBufferRenderCache::CachedImage part(cache.pages_[pageIndex].get());
    part.AddElement(bounds, [this] { DrawElements(); });
    answer = part.GetEntry();
  }
  cache.entries_[static_cast<size_t>(entryIndex_)] = {static_cast<int32_t>(pageIndex), answer.first};
  done_ = true;
  return {entryIndex_, answer.second};
}

void DynamicRenderCache::LeavePage(int32_t index) {
  // Bound by reference, so the assignment below clears the stored pair.
  auto& [page, pageEntry] = entries_[static_cast<size_t>(index)];
  if (page >= 0 && static_cast<size_t>(page) < pages_.size())
    pages_[static_cast<size_t>(page)]->ReleaseEntry(pageEntry);
  page = pageEntry = -1;
}

void DynamicRenderCache::Release(int32_t index) {
  if (index <= 0 || static_cast<size_t>(index) >= entries_.size()) return;
  // Keeps an index from being handed to two later images.
  if (std::find(releasedEntries_.begin(), releasedEntries_.end(), index) != releasedEntries_.end()) return;
  LeavePage(index);
  releasedEntries_.push_back(index);
}

void DynamicRenderCache::DrawEntry(int32_t index, uint32_t colour, float x, float y) {
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  if (index != 0) {
    auto [page, pageEntry] = entries_[static_cast<size_t>(index)];
    // The entry of a failed or released image is on no page and draws nothing.
    if (page < 0 || static_cast<size_t>(page) >= pages_.size()) return;
    pages_[static_cast<size_t>(page)]->DrawEntry(pageEntry, colour, x, y);
    return;
  }
  float left = x;
  for (auto& page : pages_) {
    page->DrawEntry(0, colour, left, y);
    // Leaves a gap of 4 between pages: with a page width of 256 the second one starts at x + 260.
    left += static_cast<float>(pageWidth_) + 4;
  }
}

}  // namespace Vyr
