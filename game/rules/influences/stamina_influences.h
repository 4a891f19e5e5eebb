#pragma once
// What several stamina influences share (each has a header of its own in this folder): the lookup of
// an influence class by name.

class DskInfluenceClass;

namespace DskStaminaInfluencesShared {

DskInfluenceClass* FindInfluenceClass(const char* name);

}  // namespace DskStaminaInfluencesShared
