#pragma once
// The board object that shows a dropped item falling to the floor. Drop views come from a pool of
// 32-slot blocks, every slot of a block handed out.
#include <cstddef>
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/block_pool.h"

namespace Vyr {
class Texture;
}

class EmwDropView : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwDropView)
 public:
  static constexpr int kSlotsPerBlock = 32;

  // The default factory: a view from the pool with its initial values.
  static EmwDropView* Create();

  ~EmwDropView() override;
  static void* operator new(size_t size);
  static void operator delete(void* slot);

  Vyr::Texture* GetSpriteTexture() const { return spriteTexture_; }
  // The interface texture of the game's GUI drawer, or none while there is no drawer.
  Vyr::Texture* GetInterfaceTexture() const { return interfaceTexture_; }

  float highlight = 0;
  uint32_t dropType = 0;
  uint32_t sprite = 0;
  uint32_t dropValue = 0;
  float fall = 0;

  static Vyr::SlotPool& Pool();

 private:
  EmwDropView();

  Vyr::Texture* spriteTexture_ = nullptr;     // one reference
  Vyr::Texture* interfaceTexture_ = nullptr;  // one reference
};
