#pragma once
// A picture a frame draws first and that rarely changes (the board's backdrop and floor layers),
// kept in an off-screen target of the screen's size and shown while everything it was drawn from
// stays the same. A software rasteriser shades each layer's pixels every frame; the held picture is
// copied instead, or drawn as one opaque quad where it cannot be.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/render/render_target.h"

class EmwHeldPicture {
 public:
  // Everything the picture is drawn from, word by word: equal keys draw equal pictures.
  class Key {
   public:
    void Clear() { words_.clear(); }
    void Add(uint64_t word) { words_.push_back(word); }
    void Add(const void* pointer) { Add(uint64_t(reinterpret_cast<uintptr_t>(pointer))); }
    void Add(float value) {
      uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      Add(uint64_t(bits));
    }
    bool operator==(const Key&) const = default;

   private:
    std::vector<uint64_t> words_;
  };

  EmwHeldPicture() = default;
  EmwHeldPicture(const EmwHeldPicture&) = delete;
  EmwHeldPicture& operator=(const EmwHeldPicture&) = delete;
  ~EmwHeldPicture() { Release(); }

  // Draws the picture of `key` over `left, top, right, bottom` (in the 2-D projection's units; the
  // clip rectangle and transform current at the call are what `draw` draws with). A picture whose key
  // held for the frame before is drawn into a target of the viewport's pixels once and shown from it
  // until the key changes; while the key changes every frame (the camera moving) `draw` draws
  // straight, as a picture drawn into the target would be shown once only. False when drawn straight.
  bool Draw(const Key& key, float left, float top, float right, float bottom, const std::function<void()>& draw);
  // Frees the target and forgets the picture.
  void Release();
  // The target's device texture while it holds a picture, else null: what its showing draws with.
  const void* HeldTexture() const { return holding_ && target_ ? static_cast<const void*>(target_->texture) : nullptr; }
  // Drawn into the target since it was made: the frames that drew the picture afresh.
  uint32_t Redraws() const { return redraws_; }
  // Whether it was last shown by copying its pixels, not by drawing its quad.
  bool ShownByCopy() const { return shownByCopy_; }

 private:
  bool Holds(uint32_t width, uint32_t height) const;
  // Shows the held pixels by copying them where the quad over `left, top, right, bottom` would cover
  // whole pixels: a software rasteriser then copies rows instead of shading them. False where it
  // cannot, and the quad is drawn.
  bool ShowByCopy(float left, float top, float right, float bottom, float scaleX, float scaleY, int32_t pixelsW,
                  int32_t pixelsH);

  DX8::RenderTarget* target_ = nullptr;  // owned
  Key full_;  // the caller's key and the projection it maps with
  Key held_, last_;
  bool holding_ = false;
  uint32_t heldReleases_ = 0;  // the target's release count when the picture was drawn into it
  uint32_t redraws_ = 0;
  bool shownByCopy_ = false;
};
