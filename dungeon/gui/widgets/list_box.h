#pragma once
// What the list box and its sections' widgets share: the property of their children.
namespace Vyr {
class CppClass;
}  // namespace Vyr

namespace EmwListBoxShared {

// The "Children" group property: the widgets inside.
void RegisterChildrenProperty(Vyr::CppClass* cls);

}  // namespace EmwListBoxShared
