#pragma once
// Releases a reference-counted device object the pointer holds, if any, and clears the pointer.
namespace DX8 {

template <class T>
void SafeRelease(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

}  // namespace DX8
