#pragma once
// The board object that shows a dropped item falling to the floor with its sound, glow and sparkle,
// then lying there to be picked up. Drop views come from a pool of 32-slot blocks, every slot of a
// block handed out.
#include <cstddef>
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/block_pool.h"
#include "engine/text/font.h"

namespace Vyr {
class Font;
class Texture;
}  // namespace Vyr

class EmwDropView : public EmwDungObj {
  VYR_DECLARE_CLASS(EmwDropView)
 public:
  static constexpr int kSlotsPerBlock = 32;
  // Drop types 0 to 19 have sounds and looks of their own.
  static constexpr uint32_t kTypeCount = 20;
  // Fall progress per second: a drop lands 0.4 s after it starts.
  static constexpr float kFallRate = 2.5f;
  static constexpr float kHighlightRate = 5.0f;
  static constexpr uint32_t kOutlineColour = 0xFFFFE1B9u;
  static constexpr int kFontIndex = 8;

  // The default factory: a view from the pool with its initial values.
  static EmwDropView* Create();

  ~EmwDropView() override;
  static void* operator new(size_t size);
  static void operator delete(void* slot);

  // Falls, starting its effects and sound as the fall begins; lies clickable once down. The
  // highlight follows the scene's highlight query.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // Shadow, the item on its arc, the hover outline and, for gold, the extra coins.
  void Render(float dt, EmwDungeonBase* scene) override;
  bool HitTest(EmwDungeonBase* scene, float x, float y, bool broad, bool precise) override;
  // After the base record: type, sprite, value and fall. A type outside the table fails the load.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  // The dungeon sound type a drop plays as it starts to fall; `known` is false for a drop without a
  // sound of its own (it plays the card-diamond sound).
  static int32_t SoundTypeOf(uint32_t dropType, uint32_t sprite, bool& known);

  Vyr::Texture* GetSpriteTexture() const { return spriteTexture_; }
  // Font 8 of the game's GUI drawer, held for the drop's label; none while there is no such drawer.
  Vyr::Font* GetFont() const { return font_; }

  float highlight = 0;
  uint32_t dropType = 0;
  uint32_t sprite = 0;
  uint32_t dropValue = 0;
  float fall = 0;

  static Vyr::SlotPool& Pool();

 private:
  EmwDropView();
  void StartFall(EmwDungeonBase* scene);
  // A coin of gold drops: its shadow on the floor, then the coin at `coinY`, by its progress p.
  void DrawCoin(uint32_t coin, uint32_t shadow, float p, float floorY, float coinY, uint32_t grey);

  Vyr::Texture* spriteTexture_ = nullptr;  // one reference
  Vyr::Font* font_ = nullptr;              // one reference
};
