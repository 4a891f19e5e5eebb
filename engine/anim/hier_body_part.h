#pragma once
// Body parts of a hierarchy and the per-figure state each one gets in every hierarchy instance.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/hier_element.h"
#include "engine/core/allocator.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class HierBodyPart;
class ObjectSerializator;

// The state of one body part in one hierarchy instance.
class HierIBodyPartInstance {
 public:
  // The part instance holds a reference on its definition: a hierarchy reloaded in place drops its
  // old parts while instances made before still point at them.
  virtual ~HierIBodyPartInstance();
  void Bind(HierBodyPart* part);
  // 0 restart the part's effects, 1 start emission, 2 stop emission; sprite parts ignore it.
  virtual void Control(int32_t) {}
  // 3 emitting, 4 stopped, 5 for parts that emit nothing.
  virtual int32_t GetState() { return 5; }
  // Fade speed, alpha, the spare byte and the visibility flag.
  virtual bool Serialize(ObjectSerializator* serializator);

  // The alpha a shown part fades toward: its colour's alpha over 255.
  float FullAlpha() const;

  HierBodyPart* m_pBodyPart = nullptr;
  uint8_t spare = 0;
  bool m_Visible = true;
  float m_FadeSpeed = 0.0f;
  float m_Alpha = 1.0f;
};

class HierBodyPartInstance : public HierIBodyPartInstance,
                             public Allocator<HierBodyPartInstance, 32, 4, HierBodyPartInstance> {};

class HierBodyPartRefPointInstance : public HierIBodyPartInstance,
                                     public Allocator<HierBodyPartRefPointInstance, 32, 4,
                                                      HierBodyPartRefPointInstance> {};

// A named part of a figure; group 0 holds the elements that draw it.
class HierBodyPart : public DynGroupHelper<Object>, public IDuplicatable {
  VYR_DECLARE_CLASS(HierBodyPart)
 public:
  static constexpr uint8_t kVersion = 2;
  enum Kind : int32_t { KIND_POLYGON_EMITTER = -1, KIND_SPRITE = 0, KIND_POINT_EMITTER = 1, KIND_REF_POINT = 2 };

  explicit HierBodyPart(std::string name = "unnamed");
  ~HierBodyPart() override;

  bool Serialize(ObjectSerializator* serializator) override;
  // The part's state in a new hierarchy instance; the caller owns it.
  virtual HierIBodyPartInstance* CreateInstance();

  const std::vector<HierElement*>& Elements() const;
  // Appends an element (the group holds a reference).
  void AddElement(HierElement* element);

  int32_t m_BodyType = 3;
  int32_t m_Kind = KIND_SPRITE;
  int32_t m_RenderPass = 1;
  float reserved[2] = {1.0f, 1.0f};
  Color m_Color{0xFFFFFFFFu};
  float m_BobPhase = 0.0f;
  float m_BobAmplitude = 3.5f;
  float m_BobFrequency = 1.0f;
  bool m_Wobble = true;
  std::vector<uint8_t> m_StateVisibility;  // per hierarchy state: 0 shown, 1 hidden, 2 unchanged

 private:
  StdVectorDynGroup<HierElement, 0> elements_;
};

}  // namespace Vyr
