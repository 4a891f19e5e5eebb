/*
 * Defines test objects that save and load themselves through an ObjectSerializator, some
 * faithfully, others with a short read or a failure. Node writes its version, value, text and
 * reference and then its child groups; several subclasses replace or wrap that Serialize. The
 * globals record what happened across objects and are not reset here, so a test must clear them or
 * compare differences.
 */
#include "tests/engine/storage/tree_test_classes.h"

#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"

namespace SerialTest {

std::vector<std::string> g_afterLoads;
int g_liveNodes = 0;
int g_unlistedMade = 0;
int g_boxesMade = 0;
std::vector<int64_t> g_bytesLeft;

Node::Node(std::string name) : DynGroupHelper<Vyr::Object>(std::move(name)) {
  ++g_liveNodes;
  SetGroupCount(2);
  SetGroup(0, &any);
  SetGroup(1, &nodes);
  any.flags = nodes.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
}

Node::~Node() {
  // The groups are members of this class and end before the base destructor runs, so the base must
  // let go of them here.
  RemoveAllGroups(true);
  --g_liveNodes;
}

bool Node::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 1;
  // Saving writes the 1; loading overwrites it and refuses any other version before touching a
  // field.
  if (!s->SerializeBytes(&version, 1) || version != 1) return false;
  // The cast keeps the bits, so -1 travels as 0xFFFFFFFF and comes back as -1.
  auto raw = static_cast<uint32_t>(value);
  if (!s->Serialize32(&raw, 1)) return false;
  value = static_cast<int32_t>(raw);
  if (!s->SerializeString(text)) return false;
  // Loading passes the address of ref, which may be filled only later, so nothing here may read it
  // yet.
  if (s->IsLoading())
    s->ReadObjectRef(&ref);
  else
    s->WriteObjectRef(ref);
  return DynGroupHelper<Vyr::Object>::Serialize(s);
}

bool ShortNode::Serialize(Vyr::ObjectSerializator* s) {
  uint32_t words[2] = {static_cast<uint32_t>(value), 0xABCDEF01u};
  // A load takes four of the eight bytes and leaves 0xABCDEF01 unread. Node::Serialize is not
  // called, so text, ref and children are not stored.
  bool ok = s->Serialize32(words, s->IsLoading() ? 1 : 2);
  value = static_cast<int32_t>(words[0]);
  return ok;
}

bool FailNode::Serialize(Vyr::ObjectSerializator* s) {
  if (s->IsLoading() || failSave) {
    uint32_t word = 0;
    s->Serialize32(&word, 1);
    s->ReadObjectRef(&ref);  // the slot of a released object must never be written later
    return false;
  }
  uint32_t words[2] = {7, 0};
  s->Serialize32(words, 2);
  return DynGroupHelper<Vyr::Object>::Serialize(s);
}

bool FileNode::Serialize(Vyr::ObjectSerializator* s) {
  auto raw = static_cast<uint32_t>(value);
  // The load reads the value past the serializator, so the text that follows comes out right only
  // if both share one file position.
  if (s->IsLoading() ? s->GetFile()->ReadU32Array(&raw, 1) != 1 : !s->Serialize32(&raw, 1)) return false;
  value = static_cast<int32_t>(raw);
  return s->SerializeString(text) && DynGroupHelper<Vyr::Object>::Serialize(s);
}

bool LeftNode::Serialize(Vyr::ObjectSerializator* s) {
  if (s->IsLoading()) g_bytesLeft.push_back(s->BytesLeft());
  bool ok = Node::Serialize(s);
  if (s->IsLoading()) g_bytesLeft.push_back(s->BytesLeft());
  return ok;
}

SingleBox::SingleBox(std::string name) : DynGroupHelper<Vyr::Object>(std::move(name)) {
  ++g_boxesMade;
  SetGroupCount(1);
  SetGroup(0, &one);
  one.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
}

SingleBox::~SingleBox() { RemoveAllGroups(true); }

// Group 1 names its member class; group 0 names none.
void Node::RegisterProperties(Vyr::CppClass* cls) {
  // Index 1 must match the SetGroup(1, &nodes) call in the constructor.
  cls->AddGroupProperty(new Vyr::GroupProperty("Nodes", 1, cls));
}

// UnlistedNode is registered here like the others but has no VYR_BUILDABLE_FROM_STREAMS line
// below; adding one would let streams build it.
VYR_IMPLEMENT_CLASS(Node, "SerialNode", &Vyr::NamedFactoryOf<Node>, &Vyr::DefaultFactoryOf<Node>, nullptr,
                    &Node::RegisterProperties,
                    VYR_BASE(Node, Vyr::Object), VYR_BASE(Node, Vyr::IDuplicatable))
VYR_IMPLEMENT_CLASS(OtherNode, "SerialOtherNode", &Vyr::NamedFactoryOf<OtherNode>, nullptr, nullptr, nullptr,
                    VYR_BASE(OtherNode, Node))
VYR_IMPLEMENT_CLASS(ShortNode, "SerialShortNode", &Vyr::NamedFactoryOf<ShortNode>, nullptr, nullptr, nullptr,
                    VYR_BASE(ShortNode, Node))
VYR_IMPLEMENT_CLASS(FailNode, "SerialFailNode", &Vyr::NamedFactoryOf<FailNode>, nullptr, nullptr, nullptr,
                    VYR_BASE(FailNode, Node))
VYR_IMPLEMENT_CLASS(FileNode, "SerialFileNode", &Vyr::NamedFactoryOf<FileNode>, nullptr, nullptr, nullptr,
                    VYR_BASE(FileNode, Node))
VYR_IMPLEMENT_CLASS(LeftNode, "SerialLeftNode", &Vyr::NamedFactoryOf<LeftNode>, nullptr, nullptr, nullptr,
                    VYR_BASE(LeftNode, Node))
VYR_IMPLEMENT_CLASS(UnlistedNode, "SerialUnlistedNode", &Vyr::NamedFactoryOf<UnlistedNode>, nullptr, nullptr, nullptr,
                    VYR_BASE(UnlistedNode, Node))
VYR_IMPLEMENT_CLASS(SingleBox, "SerialSingleBox", &Vyr::NamedFactoryOf<SingleBox>, nullptr, nullptr, nullptr,
                    VYR_BASE(SingleBox, Vyr::Object))
VYR_BUILDABLE_FROM_STREAMS(Node)
VYR_BUILDABLE_FROM_STREAMS(OtherNode)
VYR_BUILDABLE_FROM_STREAMS(ShortNode)
VYR_BUILDABLE_FROM_STREAMS(FailNode)
VYR_BUILDABLE_FROM_STREAMS(FileNode)
VYR_BUILDABLE_FROM_STREAMS(LeftNode)
VYR_BUILDABLE_FROM_STREAMS(SingleBox)

}  // namespace SerialTest
