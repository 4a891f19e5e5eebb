#pragma once
// One inline picture: a sprite of a texture with its tint, rotation, scale, margins, offsets and
// alpha, stored under its index.
#include <cstdint>
#include <string>

#include "engine/core/interfaces.h"
#include "engine/render/sprite_info.h"

namespace Vyr {
class Texture;
}

class DskSpriteInfoObject : public Vyr::Object, public Vyr::IDuplicatable {
  VYR_DECLARE_CLASS(DskSpriteInfoObject)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // Indexes size the shared table and the id text: larger ones are left out of both.
  static constexpr int32_t kMaxIndex = 4095;

  explicit DskSpriteInfoObject(std::string name);
  ~DskSpriteInfoObject() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // A copy with an unset index, so that the manager gives it a fresh one.
  Vyr::Object* Duplicate(const std::string& newName) override;

  // n / 74 characters "z", then the character 48 + n % 74; empty for a negative index or one above
  // the limit.
  static std::string GetIdText(int32_t index);
  static bool IsUsableIndex(int32_t index) { return index >= 0 && index <= kMaxIndex; }

  int32_t GetIndex() const { return index_; }
  // Stores the index and tells the parents.
  void SetIndex(int32_t index);
  Vyr::Texture* GetTexture() const { return record_.texture; }
  // Holds a reference on the new texture and releases the old one, then tells the parents.
  void SetTexture(Vyr::Texture* texture);
  // The sprite record the table entry is copied from.
  const Vyr::SpriteInfo& GetRecord() const { return record_; }
  // Replaces the record; with `notify` the parents are told.
  void SetRecord(const Vyr::SpriteInfo& record, bool notify);
  // Changes one field of the record and tells the parents.
  template <class V>
  void SetField(V Vyr::SpriteInfo::*field, const V& value) {
    record_.*field = value;
    NotifyChanged();
  }

 private:
  void NotifyChanged();

  int32_t index_ = -1;
  Vyr::SpriteInfo record_;
  Vyr::WeakRef textureAlive_;
};
