#pragma once
// What the billboards of the town backdrop share: their frames group property and the taking of a
// texture by name.
namespace Vyr {
class CppClass;
class Texture;
}  // namespace Vyr

namespace EmwBackdropBillboardsShared {

// The "Frames" group property: the billboard's placements, one per camera frame.
void RegisterFrames(Vyr::CppClass* cls);
// The texture of that name from the texture manager, with a reference for the caller.
Vyr::Texture* TakeTexture(const char* name);

}  // namespace EmwBackdropBillboardsShared
