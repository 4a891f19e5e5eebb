/*
 * Keeps one inline picture as a render record with an index, and tells the parents about edits so
 * that the shared sprite table can follow. Property edits pass through setters that end in
 * NotifyChanged, while Serialize fills the fields directly and sends nothing. The record's counted
 * texture pointer is paired with a weak reference, and the two must be changed together because
 * the destructor relies on both.
 */
#include "game/rules/content/sprite_info_object.h"

#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/sprite_info_manager.h"

namespace {
// The member pointer is captured by both lambdas, so one template serves fields of several types.
// Writing goes through SetField, so an edit also reaches the parents.
template <class V>
void AddRecordField(Vyr::CppClass* cls, const char* name, V Vyr::SpriteInfo::*field) {
  using S = DskSpriteInfoObject;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, V>(
      name, 0, [field](S& s) { return s.GetRecord().*field; },
      [field](S& s, const V& v) { s.SetField(field, v); }));
}
}  // namespace

VYR_CLASS(DskSpriteInfoObject, Vyr::Object, Vyr::IDuplicatable)
VYR_BUILDABLE_FROM_STREAMS(DskSpriteInfoObject)

void DskSpriteInfoObject::RegisterProperties(Vyr::CppClass* cls) {
  using S = DskSpriteInfoObject;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, int32_t>(
      "Index", 0, [](S& s) { return s.GetIndex(); }, [](S& s, const int32_t& v) { s.SetIndex(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, std::string>(
      "Id", Vyr::ValueProperty::FLAG_READ_ONLY, [](S& s) { return S::GetIdText(s.GetIndex()); }));
  cls->AddValueProperty(new Vyr::GetSetPointerProp<S, Vyr::Texture>(
      "Texture", 0, Vyr::Texture::StaticClass(), [](S& s) { return s.GetTexture(); },
      [](S& s, Vyr::Texture* t) { s.SetTexture(t); }));
  // The record's sprite number is unsigned but the property is signed; the casts mirror each
  // other, so a value survives a read and a write back.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, int32_t>(
      "Sprite id", 0, [](S& s) { return static_cast<int32_t>(s.GetRecord().sprite); },
      [](S& s, const int32_t& v) { s.SetField(&Vyr::SpriteInfo::sprite, static_cast<uint32_t>(v)); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<S, Vyr::Color>(
      "Color", 0, [](S& s) { return Vyr::Color(s.GetRecord().colour); },
      [](S& s, const Vyr::Color& v) { s.SetField(&Vyr::SpriteInfo::colour, v.argb); }));
  AddRecordField(cls, "Rotation", &Vyr::SpriteInfo::rotation);
  AddRecordField(cls, "Scale", &Vyr::SpriteInfo::scale);
  AddRecordField(cls, "Left margin", &Vyr::SpriteInfo::padBefore);
  AddRecordField(cls, "Right margin", &Vyr::SpriteInfo::padAfter);
  AddRecordField(cls, "Horizontal offset", &Vyr::SpriteInfo::offsetX);
  AddRecordField(cls, "Vertical offset", &Vyr::SpriteInfo::offsetY);
  AddRecordField(cls, "Alpha mod", &Vyr::SpriteInfo::alpha);
}

DskSpriteInfoObject::DskSpriteInfoObject(std::string name) : Object(std::move(name)) {}

DskSpriteInfoObject::~DskSpriteInfoObject() {
  // A texture destroyed with its manager (whatever its count) is not released again.
  if (!textureAlive_.IsAlive()) record_.texture = nullptr;
  // A dead texture's pointer was cleared above without a release, so this gives back the reference
  // only of a texture that still lives.
  record_.SetTexture(nullptr);
}

std::string DskSpriteInfoObject::GetIdText(int32_t index) {
  if (!IsUsableIndex(index)) return std::string();
  // Index 150 gives 150 / 74 = 2 times "z" and then character 48 + 2, so "zz2". The last character
  // runs from "0" (48) to "y" (121) and is never "z", which keeps the texts of different indexes
  // distinct.
  std::string text(static_cast<size_t>(index / 74), 'z');
  text += static_cast<char>(48 + index % 74);
  return text;
}

void DskSpriteInfoObject::NotifyChanged() {
  DskObjectChangedEvent event;
  event.changed = this;
  SendEventToParents(&event);
}

// Takes any value: -1 means unset, and an index outside 0 to 4095 simply has an empty id text.
void DskSpriteInfoObject::SetIndex(int32_t index) {
  index_ = index;
  NotifyChanged();
}

void DskSpriteInfoObject::SetTexture(Vyr::Texture* texture) {
  record_.SetTexture(texture);
  // Must follow the record's texture: with a stale weak reference the destructor would misjudge
  // whether there is something to release. The parents are told last, when both are in place.
  textureAlive_ = texture;
  NotifyChanged();
}

void DskSpriteInfoObject::SetRecord(const Vyr::SpriteInfo& record, bool notify) {
  record_ = record;
  textureAlive_ = record_.texture;
  // Without the event a caller can copy table entries back into the object and not set off another
  // rebuild.
  if (notify) NotifyChanged();
}

bool DskSpriteInfoObject::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  // Only an exact version match is read. The order of the calls below is the stored format, so
  // moving one makes existing records unreadable.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  int32_t sprite = static_cast<int32_t>(record_.sprite);
  bool ok = DskRecord::SerializeI32(s, index_) && DskRecord::SerializeI32(s, sprite) &&
            DskRecord::SerializeU32(s, record_.colour) && DskRecord::SerializeFloat(s, record_.rotation) &&
            DskRecord::SerializeFloat(s, record_.scale) && DskRecord::SerializeFloat(s, record_.padBefore) &&
            DskRecord::SerializeFloat(s, record_.padAfter) && DskRecord::SerializeFloat(s, record_.offsetX) &&
            DskRecord::SerializeFloat(s, record_.offsetY) && DskRecord::SerializeFloat(s, record_.alpha);
  // When saving, these describe the current texture; when loading, the calls below overwrite them.
  // The name is stored only if the flag is true.
  bool hasTexture = record_.texture != nullptr;
  std::string textureName = hasTexture ? record_.texture->GetName() : std::string();
  ok = ok && DskRecord::SerializeBool(s, hasTexture);
  if (ok && hasTexture) ok = s->SerializeString(textureName);
  // A failed read leaves before the texture is touched.
  if (!ok) return false;
  if (s->IsLoading()) {
    record_.sprite = static_cast<uint32_t>(sprite);
    Vyr::Texture* texture = nullptr;
    if (hasTexture) {
      texture = Vyr::TextureManager::Get()->GetTexture(textureName, true);
      // The null texture stands for one that could not be had. Its reference is given back and the
      // record keeps a plain null instead.
      if (texture == Vyr::Texture::PeekNullTexture()) {
        texture->Release();
        texture = nullptr;
      }
    }
    record_.SetTexture(texture);
    textureAlive_ = texture;
    if (texture) texture->Release();  // the record holds its own reference
    // Too large an index is only reported; the object still loads and keeps it. A negative one
    // passes silently as unset.
    if (index_ > kMaxIndex)
      Vyr::Log(Vyr::LOG_ERROR, "DskSpriteInfoObject -> index %d of '%s' is above %d, left out", index_,
               GetName().c_str(), kMaxIndex);
  }
  return true;
}

Vyr::Object* DskSpriteInfoObject::Duplicate(const std::string& newName) {
  Vyr::Object* copy = IDuplicatable::Duplicate(newName);
  if (auto* sprite = Vyr::Cast<DskSpriteInfoObject>(copy)) {
    sprite->SetName(newName);
    // Two objects must not claim the same table position, so the copy gives up the index it took
    // over.
    sprite->SetIndex(-1);
  }
  return copy;
}
