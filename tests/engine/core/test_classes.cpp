/*
 * Supplies the registration records and the few method bodies of the test classes. The records
 * differ in which factories they give and in how many bases they list, so lookups, creation and
 * casts meet several shapes of class. Box connects its two lists to group numbers when built and
 * empties them when destroyed.
 */
#include "tests/engine/core/test_classes.h"

#include "engine/core/property.h"

namespace CoreTest {

Box::Box(std::string name) : DynGroupHelper<Vyr::Object>(std::move(name)) {
  SetGroupCount(2);
  // Group 0 is the Leaf list and group 1 the list for any object; code that passes a group number
  // depends on this order.
  SetGroup(0, &leaves);
  SetGroup(1, &any);
}
// The lists are members of Box, so they are emptied here, before member destruction ends their
// life.
Box::~Box() { RemoveAllGroups(true); }

VYR_IMPLEMENT_CLASS(Box, "TestBox", &Vyr::NamedFactoryOf<Box>, &Vyr::DefaultFactoryOf<Box>, nullptr, nullptr,
                    VYR_BASE(Box, Vyr::Object))
VYR_IMPLEMENT_CLASS(Leaf, "TestLeaf", &Vyr::NamedFactoryOf<Leaf>, &Vyr::DefaultFactoryOf<Leaf>, nullptr, nullptr,
                    VYR_BASE(Leaf, Vyr::Object))
VYR_IMPLEMENT_CLASS(Mover, "TestMover", &Vyr::NamedFactoryOf<Mover>, nullptr, nullptr, nullptr,
                    VYR_BASE(Mover, Vyr::Object), VYR_BASE(Mover, Vyr::IPositionable))
void Rover::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Rover, int32_t>("Range", 0, [](Rover& r) { return r.range; }));
}
VYR_CLASS(Rover, Vyr::Object, Vyr::IDuplicatable, Vyr::IPositionable)
VYR_IMPLEMENT_CLASS(Named, "TestNamed", &Vyr::NamedFactoryOf<Named>, nullptr, nullptr, nullptr,
                    VYR_BASE(Named, Vyr::Object))
VYR_IMPLEMENT_CLASS(Grand, "TestGrand", nullptr, nullptr, nullptr, nullptr, VYR_BASE(Grand, Vyr::Object))
VYR_IMPLEMENT_CLASS(Middle, "TestMiddle", nullptr, nullptr, nullptr, nullptr, VYR_BASE(Middle, Grand))
VYR_IMPLEMENT_CLASS(Low, "TestLow", &Vyr::NamedFactoryOf<Low>, nullptr, nullptr, nullptr, VYR_BASE(Low, Middle))

}  // namespace CoreTest
