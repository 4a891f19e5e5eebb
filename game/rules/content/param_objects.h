#pragma once
// Parameter objects: one named, typed value that data exposes for tuning without a property of its
// own (an influence class's and an effect mover's "Params"). The object name is the parameter's
// name; each kind has the one property "Value" and a record of a version byte and the value.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "game/rules/content/param_object.h"

// The shared shape of every kind: the value and its record.
template <class V>
class ParamObjectValue : public ParamObject {
 public:
  using ValueType = V;
  ParamObjectValue(std::string name, V initial) : ParamObject(std::move(name)), value(std::move(initial)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  const V& GetValue() const { return value; }
  void SetValue(const V& newValue) { value = newValue; }

  V value;
};

#define DSK_DECLARE_PARAM_OBJECT(Cls, V, Initial)                                     \
  class Cls : public ParamObjectValue<V> {                                            \
    VYR_DECLARE_CLASS(Cls)                                                            \
   public:                                                                            \
    explicit Cls(std::string name) : ParamObjectValue<V>(std::move(name), Initial) {} \
  };

DSK_DECLARE_PARAM_OBJECT(ParamObjectInt, int32_t, 0)
DSK_DECLARE_PARAM_OBJECT(ParamObjectFloat, float, 0.0f)
DSK_DECLARE_PARAM_OBJECT(ParamObjectBool, bool, false)
DSK_DECLARE_PARAM_OBJECT(ParamObjectString, std::string, std::string())
DSK_DECLARE_PARAM_OBJECT(ParamObject2DPointFloat, Vyr::Point2D<float>, Vyr::Point2D<float>(0.0f, 0.0f))
// Every read from data sets the colour and the byte; new ones start at 0.
DSK_DECLARE_PARAM_OBJECT(ParamObjectColor, Vyr::Color, Vyr::Color(0u))
DSK_DECLARE_PARAM_OBJECT(ParamObjectU8, uint8_t, uint8_t{0})
// Numbers whose class tells the editor and the reading code what they mean.
DSK_DECLARE_PARAM_OBJECT(ParamObjectCardType, uint8_t, uint8_t{0})
DSK_DECLARE_PARAM_OBJECT(ParamObjectMonsterAttackType, uint8_t, uint8_t{0})
DSK_DECLARE_PARAM_OBJECT(ParamObjectCardChannel, uint8_t, uint8_t{4})
DSK_DECLARE_PARAM_OBJECT(ParamObjectConeWidth, uint8_t, uint8_t{1})
DSK_DECLARE_PARAM_OBJECT(ParamObjectConeLength, uint8_t, uint8_t{1})
DSK_DECLARE_PARAM_OBJECT(ParamObjectRadiusType, uint8_t, uint8_t{6})
DSK_DECLARE_PARAM_OBJECT(ParamObjectInfluenceTurn, uint32_t, uint32_t{0})

#undef DSK_DECLARE_PARAM_OBJECT
