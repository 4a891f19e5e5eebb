#pragma once
// Registered classes for the object-tree tests: nodes with fields, a reference and two child groups.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/interfaces.h"

namespace SerialTest {

// Every node's AfterLoad appends its name here.
extern std::vector<std::string> g_afterLoads;
// Nodes alive right now, to catch leaks and early destruction.
extern int g_liveNodes;

// Group 0 takes any object, group 1 only nodes; both are written with the node.
class Node : public Vyr::DynGroupHelper<Vyr::Object>, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(Node)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit Node(std::string name = "node");
  ~Node() override;
  bool Serialize(Vyr::ObjectSerializator* s) override;
  void AfterLoad() override { g_afterLoads.push_back(GetName()); }

  int32_t value = 0;
  std::string text;
  Vyr::Object* ref = nullptr;
  Vyr::StdListDynGroup<Vyr::Object> any;
  Vyr::StdListDynGroup<Node> nodes;
};

// A node of another class, used to stand for a class the reader does not know (its name in a
// stream is patched to an unregistered one of the same length).
class OtherNode : public Node {
  VYR_DECLARE_CLASS(OtherNode)
 public:
  using Node::Node;
};

// Writes eight bytes but reads only the first four back.
class ShortNode : public Node {
  VYR_DECLARE_CLASS(ShortNode)
 public:
  using Node::Node;
  bool Serialize(Vyr::ObjectSerializator* s) override;
};

// Fails its Serialize when loading (or, with failSave, when saving).
class FailNode : public Node {
  VYR_DECLARE_CLASS(FailNode)
 public:
  using Node::Node;
  bool Serialize(Vyr::ObjectSerializator* s) override;
  bool failSave = false;
};

// Reads its value from the serializator's file itself when loading, then its text through the
// serializator, as an object with raw data of its own may.
class FileNode : public Node {
  VYR_DECLARE_CLASS(FileNode)
 public:
  using Node::Node;
  bool Serialize(Vyr::ObjectSerializator* s) override;
};

// The bytes left that LeftNode saw while loading, before and after its fields.
extern std::vector<int64_t> g_bytesLeft;

// Notes the serializator's bytes left before and after its fields when loading.
class LeftNode : public Node {
  VYR_DECLARE_CLASS(LeftNode)
 public:
  using Node::Node;
  bool Serialize(Vyr::ObjectSerializator* s) override;
};

// Objects of UnlistedNode made so far.
extern int g_unlistedMade;
extern int g_boxesMade;  // boxes constructed, by any path

// A node of a class that files may not build: it carries no mark, though its base does.
class UnlistedNode : public Node {
  VYR_DECLARE_CLASS(UnlistedNode)
 public:
  explicit UnlistedNode(std::string name = "unlisted") : Node(std::move(name)) { ++g_unlistedMade; }
};

// A container with a single-member group, which refuses a second member.
class SingleBox : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(SingleBox)
 public:
  explicit SingleBox(std::string name = "single");
  ~SingleBox() override;
  Vyr::SingleObjectDynGroup<Vyr::Object> one;
};

}  // namespace SerialTest
