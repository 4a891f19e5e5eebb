// The object-tree reader over arbitrary bytes, with every library linked, so that a stream may name
// any registered class. The first byte chooses the options (bit 0 quiet, bit 1 keep raw ids, bit 2 a
// trailing checksum check); the rest is the stream.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/basic_serializator.h"
#include "fuzz/fuzz_support.h"

namespace {

// A node with fields of every width, a reference and two child groups, one of them single.
class FuzzNode : public Vyr::DynGroupHelper<Vyr::Object> {
  VYR_DECLARE_CLASS(FuzzNode)
 public:
  explicit FuzzNode(std::string name) : DynGroupHelper<Vyr::Object>(std::move(name)) {
    SetGroupCount(2);
    SetGroup(0, &any_);
    SetGroup(1, &one_);
    any_.flags = one_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  }
  ~FuzzNode() override { RemoveAllGroups(true); }
  bool Serialize(Vyr::ObjectSerializator* s) override {
    uint8_t version = 2;
    if (!s->SerializeBytes(&version, 1) || version < 1 || version > 2) return false;
    bool flags[3] = {};
    uint16_t shorts[2] = {};
    uint32_t words[2] = {};
    uint64_t wide = 0;
    if (!s->SerializeBools(flags, 3) || !s->Serialize16(shorts, 2) || !s->Serialize32(words, 2) ||
        !s->Serialize64(&wide, 1) || !s->SerializeString(text_))
      return false;
    if (s->IsLoading())
      s->ReadObjectRef(&ref_);
    else
      s->WriteObjectRef(ref_);
    if (version == 2 && !s->SerializeString(note_)) return false;
    return DynGroupHelper<Vyr::Object>::Serialize(s);
  }
  void AfterLoad() override {
    // A reference that was filled in must point at a live object.
    if (ref_) seen_ += ref_->GetName().size();
  }

 private:
  Vyr::StdListDynGroup<Vyr::Object> any_;
  Vyr::SingleObjectDynGroup<FuzzNode> one_;
  std::string text_;
  std::string note_;
  Vyr::Object* ref_ = nullptr;
  size_t seen_ = 0;
};

// A leaf with one word.
class FuzzLeaf : public Vyr::Object {
  VYR_DECLARE_CLASS(FuzzLeaf)
 public:
  using Object::Object;
  bool Serialize(Vyr::ObjectSerializator* s) override { return s->Serialize32(&word_, 1); }

 private:
  uint32_t word_ = 0;
};

VYR_IMPLEMENT_CLASS(FuzzNode, "FuzzNode", &Vyr::NamedFactoryOf<FuzzNode>, nullptr, nullptr, nullptr,
                    VYR_BASE(FuzzNode, Vyr::Object))
VYR_IMPLEMENT_CLASS(FuzzLeaf, "FuzzLeaf", &Vyr::NamedFactoryOf<FuzzLeaf>, nullptr, nullptr, nullptr,
                    VYR_BASE(FuzzLeaf, Vyr::Object))
VYR_BUILDABLE_FROM_STREAMS(FuzzNode)
VYR_BUILDABLE_FROM_STREAMS(FuzzLeaf)

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  VyrFuzz::QuietEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  uint8_t options = data[0];
  Vyr::StrongRef<Vyr::MemoryFile> file(new Vyr::MemoryFile(data + 1, static_cast<int>(size - 1), nullptr));
  Vyr::BasicSerializator reader(file.Get(), (options & 2) != 0);
  reader.GetLoadHierarchyRootClass();
  if (Vyr::Object* root = reader.LoadHierarchy(nullptr, true, (options & 1) != 0)) {
    // Whatever came back must write out again.
    Vyr::StrongRef<Vyr::VectorFile> out(new Vyr::VectorFile);
    Vyr::BasicSerializator writer(out.Get());
    writer.SaveHierarchy(root);
    root->Release();
  }
  if (options & 4) reader.CheckCRC();
  return 0;
}
