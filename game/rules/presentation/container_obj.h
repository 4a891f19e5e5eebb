#pragma once
// A container on the board (a chest, a crate, an urn...): a ground sprite and a container sprite
// chosen by kind, variant and state from its texture, fading in while in view, outlined while
// highlighted, with an optional particle effect. Without a texture it draws nothing.
#include <cstdint>
#include <memory>
#include <optional>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"
#include "engine/core/ref_obj.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/render/texture.h"

class DskContainerObj : public EmwDungObj, public Vyr::Allocator<DskContainerObj, 32, 4, DskContainerObj> {
  VYR_DECLARE_CLASS(DskContainerObj)
 public:
  static constexpr int kHitMargin = 15;

  // The two sprites of a look: the ground sprite (none for a kind outside the table) and the
  // container sprite (0 for such a kind).
  struct Sprites {
    std::optional<uint32_t> ground;
    uint32_t container;
  };
  static Sprites SpritesOf(int32_t kind, uint8_t variant, uint8_t state);

  DskContainerObj();
  ~DskContainerObj() override;

  void SetTexture(Vyr::Texture* texture);
  Vyr::Texture* GetTexture() const { return texture_.Get(); }
  void SetLook(int32_t kind, uint8_t variant, uint8_t state);
  // Binds a new instance of the named effect; an unknown effect leaves none.
  void SetEffect(const char* name);
  Vyr::EffectInstanceBase* GetEffectInstance() const { return effect_.get(); }

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  // Both sprites in white, without fade, outline or effect.
  void RenderPreview(float dt, const Vyr::GUIRect& view) override;
  // The container sprite's test, 15 units of margin.
  bool HitTest(EmwDungeonBase* scene, float px, float py, bool broad, bool precise) override;
  // The grey the container sprite is drawn in: full once an opened look shows, else rising with the
  // fade from half.
  uint8_t Grey() const;

  float fade = 0.0f;
  int32_t kind = 0;
  uint8_t variant = 0;
  uint8_t state = 0;

 private:
  Vyr::StrongRef<Vyr::Texture> texture_;
  std::unique_ptr<Vyr::EffectInstanceBase> effect_;
};
