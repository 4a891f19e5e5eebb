#pragma once
// Small registered classes shared by the object-model tests.
#include <functional>

#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace CoreTest {

// A container with two list groups: group 0 accepts any object, group 1 only Leaf objects.
class Box : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(Box)
 public:
  explicit Box(std::string name = "box");
  ~Box() override;
  Vyr::StdListDynGroup<Vyr::Object> any;
  Vyr::StdListDynGroup<class Leaf> leaves;
};

class Leaf : public Vyr::Object {
  VYR_DECLARE_CLASS(Leaf)
 public:
  using Object::Object;
  int updates = 0;
  std::function<int(Leaf&)> onUpdate;
  int Update(Vyr::VyrTime) override {
    ++updates;
    return onUpdate ? onUpdate(*this) : 1;
  }
};

// A class with data before its interface part, so the interface sits at a non-zero offset.
class Mover : public Vyr::Object, public Vyr::IPositionable {
  VYR_DECLARE_CLASS(Mover)
 public:
  using Object::Object;
  Vyr::Point3D<float> GetPosition() override { return position; }
  void SetPosition(Vyr::Point3D<float> p) override { position = p; }
  Vyr::Point3D<float> position;
};

// Registered with VYR_CLASS and three bases, listed in an order other than the declaration's, and
// properties of its own.
class Rover : public Vyr::Object, public Vyr::IPositionable, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(Rover)
 public:
  using Object::Object;
  static void RegisterProperties(Vyr::CppClass* cls);
  Vyr::Point3D<float> GetPosition() override { return {}; }
  void SetPosition(Vyr::Point3D<float>) override {}
  int32_t range = 0;
};

// Registered only with a named factory.
class Named : public Vyr::Object {
  VYR_DECLARE_CLASS(Named)
 public:
  using Object::Object;
};

// Three levels for the base walks: Grand <- Middle <- Low.
class Grand : public Vyr::Object {
  VYR_DECLARE_CLASS(Grand)
 public:
  using Object::Object;
};
class Middle : public Grand {
  VYR_DECLARE_CLASS(Middle)
 public:
  using Grand::Grand;
};
class Low : public Middle {
  VYR_DECLARE_CLASS(Low)
 public:
  using Middle::Middle;
};

}  // namespace CoreTest
