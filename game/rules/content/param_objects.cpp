/*
 * Gives every kind of parameter object its record and its class registration. One template method
 * writes and reads the record for all kinds, and it picks the form of the value through the
 * SerializeValue overloads. The registrations at the end tie each concrete class to its factories
 * and to the "Value" property. A new kind needs a declaration in the header and a registration
 * here, and also an overload and an instantiation if its value type is new.
 */
#include "game/rules/content/param_objects.h"

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"

namespace {

// Overloads let the template method below choose the stored form from the type of the value alone.
// They take non-const references because the same call both writes and reads, and because such a
// reference does not bind to another number type: a new type without an overload fails to compile
// instead of being silently converted.
bool SerializeValue(Vyr::ObjectSerializator* s, int32_t& value) { return DskRecord::SerializeI32(s, value); }
bool SerializeValue(Vyr::ObjectSerializator* s, uint32_t& value) { return DskRecord::SerializeU32(s, value); }
bool SerializeValue(Vyr::ObjectSerializator* s, float& value) { return DskRecord::SerializeFloat(s, value); }
bool SerializeValue(Vyr::ObjectSerializator* s, bool& value) { return DskRecord::SerializeBool(s, value); }
bool SerializeValue(Vyr::ObjectSerializator* s, uint8_t& value) { return DskRecord::SerializeByte(s, value); }
bool SerializeValue(Vyr::ObjectSerializator* s, std::string& value) { return s->SerializeString(value); }
// The order x, then y is part of the stored record, and swapping it would exchange the coordinates
// of existing data. If x fails, y is not attempted.
bool SerializeValue(Vyr::ObjectSerializator* s, Vyr::Point2D<float>& value) {
  return DskRecord::SerializeFloat(s, value.x) && DskRecord::SerializeFloat(s, value.y);
}
// The colour is stored as its one packed 32-bit number, not channel by channel.
bool SerializeValue(Vyr::ObjectSerializator* s, Vyr::Color& value) { return DskRecord::SerializeU32(s, value.argb); }

// Made once for each concrete class, so that its address can be handed to that class's
// registration below.
template <class C>
void RegisterValue(Vyr::CppClass* cls) {
  // The template arguments are spelled out because value is declared in the base template:
  // &ParamObjectInt::value has the type of a member pointer of ParamObjectValue<int32_t>. Naming C
  // lets it convert to a member pointer of the concrete class.
  Vyr::AddMemberField<C, typename C::ValueType>(cls, "Value", &C::value);
}

}  // namespace

template <class V>
bool ParamObjectValue<V>::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // The order of the chain matters: the value is touched only after the version was handled and
  // matches. The local version starts at 0 and kVersion is 1, so a version that was never set does
  // not pass either.
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion && SerializeValue(s, value);
}

// Serialize is defined in this source file, so other files cannot instantiate it themselves. Each
// distinct value type needs one line here, not each class: the fourteen kinds share these eight
// types.
template class ParamObjectValue<int32_t>;
template class ParamObjectValue<uint32_t>;
template class ParamObjectValue<float>;
template class ParamObjectValue<bool>;
// Serves seven kinds, from ParamObjectU8 to ParamObjectRadiusType. Their records look alike, so
// only the class of the object tells them apart.
template class ParamObjectValue<uint8_t>;
template class ParamObjectValue<std::string>;
template class ParamObjectValue<Vyr::Point2D<float>>;
template class ParamObjectValue<Vyr::Color>;

// Unlike ParamObject, which registers null factories, each kind can be created with or without a
// name. The registered base is ParamObject, because the template between them has no class entry
// of its own.
VYR_IMPLEMENT_CLASS(ParamObjectInt, "ParamObjectInt", &Vyr::NamedFactoryOf<ParamObjectInt>,
                    &Vyr::DefaultFactoryOf<ParamObjectInt>, nullptr, &RegisterValue<ParamObjectInt>,
                    VYR_BASE(ParamObjectInt, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectInt)
VYR_IMPLEMENT_CLASS(ParamObjectFloat, "ParamObjectFloat", &Vyr::NamedFactoryOf<ParamObjectFloat>,
                    &Vyr::DefaultFactoryOf<ParamObjectFloat>, nullptr, &RegisterValue<ParamObjectFloat>,
                    VYR_BASE(ParamObjectFloat, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectFloat)
VYR_IMPLEMENT_CLASS(ParamObjectBool, "ParamObjectBool", &Vyr::NamedFactoryOf<ParamObjectBool>,
                    &Vyr::DefaultFactoryOf<ParamObjectBool>, nullptr, &RegisterValue<ParamObjectBool>,
                    VYR_BASE(ParamObjectBool, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectBool)
VYR_IMPLEMENT_CLASS(ParamObjectString, "ParamObjectString", &Vyr::NamedFactoryOf<ParamObjectString>,
                    &Vyr::DefaultFactoryOf<ParamObjectString>, nullptr, &RegisterValue<ParamObjectString>,
                    VYR_BASE(ParamObjectString, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectString)
VYR_IMPLEMENT_CLASS(ParamObject2DPointFloat, "ParamObject2DPointFloat", &Vyr::NamedFactoryOf<ParamObject2DPointFloat>,
                    &Vyr::DefaultFactoryOf<ParamObject2DPointFloat>, nullptr, &RegisterValue<ParamObject2DPointFloat>,
                    VYR_BASE(ParamObject2DPointFloat, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObject2DPointFloat)
VYR_IMPLEMENT_CLASS(ParamObjectColor, "ParamObjectColor", &Vyr::NamedFactoryOf<ParamObjectColor>,
                    &Vyr::DefaultFactoryOf<ParamObjectColor>, nullptr, &RegisterValue<ParamObjectColor>,
                    VYR_BASE(ParamObjectColor, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectColor)
VYR_IMPLEMENT_CLASS(ParamObjectU8, "ParamObjectU8", &Vyr::NamedFactoryOf<ParamObjectU8>,
                    &Vyr::DefaultFactoryOf<ParamObjectU8>, nullptr, &RegisterValue<ParamObjectU8>,
                    VYR_BASE(ParamObjectU8, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectU8)
VYR_IMPLEMENT_CLASS(ParamObjectCardType, "ParamObjectCardType", &Vyr::NamedFactoryOf<ParamObjectCardType>,
                    &Vyr::DefaultFactoryOf<ParamObjectCardType>, nullptr, &RegisterValue<ParamObjectCardType>,
                    VYR_BASE(ParamObjectCardType, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectCardType)
VYR_IMPLEMENT_CLASS(ParamObjectMonsterAttackType, "ParamObjectMonsterAttackType",
                    &Vyr::NamedFactoryOf<ParamObjectMonsterAttackType>,
                    &Vyr::DefaultFactoryOf<ParamObjectMonsterAttackType>, nullptr,
                    &RegisterValue<ParamObjectMonsterAttackType>, VYR_BASE(ParamObjectMonsterAttackType, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectMonsterAttackType)
VYR_IMPLEMENT_CLASS(ParamObjectCardChannel, "ParamObjectCardChannel", &Vyr::NamedFactoryOf<ParamObjectCardChannel>,
                    &Vyr::DefaultFactoryOf<ParamObjectCardChannel>, nullptr, &RegisterValue<ParamObjectCardChannel>,
                    VYR_BASE(ParamObjectCardChannel, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectCardChannel)
VYR_IMPLEMENT_CLASS(ParamObjectConeWidth, "ParamObjectConeWidth", &Vyr::NamedFactoryOf<ParamObjectConeWidth>,
                    &Vyr::DefaultFactoryOf<ParamObjectConeWidth>, nullptr, &RegisterValue<ParamObjectConeWidth>,
                    VYR_BASE(ParamObjectConeWidth, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectConeWidth)
VYR_IMPLEMENT_CLASS(ParamObjectConeLength, "ParamObjectConeLength", &Vyr::NamedFactoryOf<ParamObjectConeLength>,
                    &Vyr::DefaultFactoryOf<ParamObjectConeLength>, nullptr, &RegisterValue<ParamObjectConeLength>,
                    VYR_BASE(ParamObjectConeLength, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectConeLength)
VYR_IMPLEMENT_CLASS(ParamObjectRadiusType, "ParamObjectRadiusType", &Vyr::NamedFactoryOf<ParamObjectRadiusType>,
                    &Vyr::DefaultFactoryOf<ParamObjectRadiusType>, nullptr, &RegisterValue<ParamObjectRadiusType>,
                    VYR_BASE(ParamObjectRadiusType, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectRadiusType)
VYR_IMPLEMENT_CLASS(ParamObjectInfluenceTurn, "ParamObjectInfluenceTurn",
                    &Vyr::NamedFactoryOf<ParamObjectInfluenceTurn>, &Vyr::DefaultFactoryOf<ParamObjectInfluenceTurn>,
                    nullptr, &RegisterValue<ParamObjectInfluenceTurn>, VYR_BASE(ParamObjectInfluenceTurn, ParamObject))
VYR_BUILDABLE_FROM_STREAMS(ParamObjectInfluenceTurn)
