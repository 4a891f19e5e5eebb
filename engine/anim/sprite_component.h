/*
 * Declares a render component that is also a container: its two groups hold render components,
 * which may be sprites in turn, so that sprites form a tree. Its overrides pass record handling
 * and key copying down that tree. The texture and the children are held by reference, while the
 * key tracks are plain public members.
 */
#pragma once
// The sprite component of animation objects: a sprite with child components behind ("Back") and in
// front ("Front") of it.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim_key_track.h"
#include "engine/anim/anim_component.h"
#include "engine/anim/anim_obj.h"
#include "engine/anim/render_component.h"

namespace Vyr {

class Texture;

class SpriteComponent : public DynGroupHelper<RenderComponent> {
  VYR_DECLARE_CLASS(SpriteComponent)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  // These values are the group indexes given to SetGroup and to the group properties.
  enum Group : VyrGroup { BACK = 0, FRONT = 1 };
  static constexpr uint8_t kVersion = 1;

  explicit SpriteComponent(std::string name = "unnamed");
  ~SpriteComponent() override;

  // A change of the children rebuilds the records of the object's registered instances.
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  bool Serialize(ObjectSerializator* serializator) override;

  // The visited set is shared by the whole pass and keeps a component from being scaled twice.
  void RescaleTime(float newLength, float oldLength, std::set<AnimComponent*>& visited) override;
  void Render(VyrTime context, uint16_t direction, float time, float previousTime, float weight,
              RenderComponentInstance* record, Color color) override;
  bool UpdateInstance(RenderComponentInstance* record, float dt, uint16_t direction, float time, float previousTime,
                      float weight) override;
  // A replaced record that belongs to a sprite gives up its child lists to the new record and is
  // left with none.
  RenderComponentInstance* CreateInstance(uint16_t direction, const LayerMask& mask, RenderComponentInstance* next,
                                          float fade, float fadeSpeed, RenderComponentInstance* replaced) override;
  void FreeInstance(RenderComponentInstance* record) override;
  void RefreshInstance(RenderComponentInstance* record, uint16_t direction, const LayerMask& mask, float fadeSpeed,
                       bool force) override;
  void FadeOutInstance(RenderComponentInstance* record, float fadeSpeed, bool secondBand) override;
  void ResetKeys() override;
  void CopyKeys(float from, float to, float start) override;

  // Holds a reference on the texture; null leaves the component without one.
  void SetTexture(Texture* texture);
  Texture* GetTexture() const { return texture_; }
  // Child components, not records; the records for an instance hang off its
  // SpriteComponentInstance.
  const std::vector<RenderComponent*>& Back() const { return back_.Members(); }
  const std::vector<RenderComponent*>& Front() const { return front_.Members(); }

  uint16_t sprite_id_min = 1;
  uint16_t sprite_id_max = 1;
  float sprite_frame_time = 0.1f;
  uint16_t sprite_dir_off = 0;
  uint16_t blend_mode = 1;
  // The defaults change nothing: no offset, no rotation, scale 1 and opaque white, so a new sprite
  // draws its texture as it is.
  AnimPointTrack position_keys{{0.0f, 0.0f}};
  AnimFloatTrack rotation_keys{0.0f};
  AnimPointTrack scale_keys{{1.0f, 1.0f}};
  AnimColorTrack color_keys{Color(0xFFFFFFFFu)};

 private:
  StdVectorDynGroup<RenderComponent> back_;
  StdVectorDynGroup<RenderComponent> front_;
  // A counted reference or null, so assign it through SetTexture.
  Texture* texture_ = nullptr;
};

}  // namespace Vyr
