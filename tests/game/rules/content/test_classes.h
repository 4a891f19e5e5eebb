#pragma once
// Classes the content tests register for themselves: a card block that writes down every call, and
// a plain content class with a manager of two groups.
#include <string>
#include <thread>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/card_block_base.h"
#include "game/rules/content/resource_class.h"

namespace ContentTest {

// Every prepare and execute call of the test blocks, in order.
std::vector<std::string>& Journal();

class TestBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(TestBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit TestBlock(std::string name);
  ~TestBlock() override;

  // Writes "prepare <name> flags=<f> p0=<channel 0> targets=<n>", then raises channel 0 by 10, fills
  // its memo, cache and predicted damage and adds a target to its own copy of the context.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Writes "execute <name> targets=<n> origin=<x or none>" and adds a target to its copy.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  bool answer = true;
  std::string texture;
  // Not saved: makes the record's write fail.
  bool failSave = false;

 private:
  Vyr::StdVectorDynGroup<DskCardBlockBase> children_;
};

class TestContent : public Vyr::Object, public IDskResourceClass {
  VYR_DECLARE_CLASS(TestContent)
 public:
  explicit TestContent(std::string name);
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;

  std::string texture;
  // Not saved: makes the record's write fail.
  bool failSave = false;
  std::thread::id loadedOn;
};

class TestManager : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(TestManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit TestManager(std::string name);
  ~TestManager() override;
  std::vector<std::string> Names(Vyr::VyrGroup group);

 private:
  Vyr::StdListDynGroup<TestContent> items_, others_;
};

}  // namespace ContentTest
