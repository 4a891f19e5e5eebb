/*
 * Registers the mix-in interfaces with the class system and gives two of them properties: a
 * position that goes through the interface's own getter and setter, and preview settings that live
 * in a separate record the object points to. Duplication is forwarded to one installed function
 * pointer, which keeps this code independent of whatever does the copying.
 */
#include "engine/core/interfaces.h"

#include "engine/core/property.h"

namespace Vyr {

namespace {
// Shared by all duplicatable objects; while it is null, Duplicate returns null.
DuplicateFn g_duplicate = nullptr;

void RegisterPositionableProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<IPositionable, Point3D<float>>(
      "Position", 0, [](IPositionable& p) { return p.GetPosition(); },
      [](IPositionable& p, const Point3D<float>& v) { p.SetPosition(v); }));
}
// A value of the preview settings record that a CPreviewable points to.
template <class V>
class PreviewSettingProp : public TypedValueProperty<V> {
 public:
  using Read = V (*)(const PreviewSettings&);
  using Write = void (*)(PreviewSettings&, const V&);
  PreviewSettingProp(const std::string& name, Read read, Write write)
      : TypedValueProperty<V>(name, 0, 0, nullptr), read_(read), write_(write) {}

  // Without a record the result is V{}, such as 0 or false, which a caller cannot tell from a
  // stored zero.
  V GetValue(Object* object) override {
    PreviewSettings* settings = Record(object);
    return settings ? read_(*settings) : V{};
  }
  bool SetValue(Object* object, const V& value) override {
    PreviewSettings* settings = Record(object);
    if (!settings) return false;
    write_(*settings, value);
    return true;
  }
  // Text that does not parse stops before SetValue and leaves the record untouched; false can also
  // mean that there is no record.
  bool SetText(Object* object, const std::string& text) override {
    std::optional<V> value = ParsePropertyText<V>(text);
    return value && SetValue(object, *value);
  }

 private:
  // Looked up on each access, so a record exchanged through SetPreviewSettings counts at once. An
  // object that is not a CPreviewable gives null, just like one without a record.
  static PreviewSettings* Record(Object* object) {
    CPreviewable* previewable = Cast<CPreviewable>(object);
    return previewable ? previewable->GetPreviewSettings() : nullptr;
  }
  Read read_;
  Write write_;
};

// The flag is a template argument because Read and Write are plain function pointers, and a lambda
// capturing it would not convert to one.
template <PreviewSettings::Flag kFlag>
void AddPreviewFlag(CppClass* cls, const std::string& name) {
  // Setting touches one bit: with flags at 17 (PAUSE_APP and BLOCK_INPUT), turning HIDE_EDITOR on
  // gives 25, and turning it off again gives 17.
  cls->AddValueProperty(new PreviewSettingProp<bool>(
      name, [](const PreviewSettings& s) { return s.Has(kFlag); },
      [](PreviewSettings& s, const bool& on) { s.Set(kFlag, on); }));
}

void RegisterPreviewableProperties(CppClass* cls) {
  cls->AddValueProperty(new PreviewSettingProp<uint16_t>(
      "Background mode", [](const PreviewSettings& s) { return s.backgroundMode; },
      [](PreviewSettings& s, const uint16_t& v) { s.backgroundMode = v; }));
  // The record holds the bare ARGB number, so the accessors wrap and unwrap it.
  cls->AddValueProperty(new PreviewSettingProp<Color>(
      "Back Color", [](const PreviewSettings& s) { return Color(s.backColor); },
      [](PreviewSettings& s, const Color& v) { s.backColor = v.argb; }));
  cls->AddValueProperty(new PreviewSettingProp<Point2D<int32_t>>(
      "Workplace offset", [](const PreviewSettings& s) { return s.workplaceOffset; },
      [](PreviewSettings& s, const Point2D<int32_t>& v) { s.workplaceOffset = v; }));
  AddPreviewFlag<PreviewSettings::HIDE_EDITOR>(cls, "Hide Editor");
  AddPreviewFlag<PreviewSettings::PAUSE_APP>(cls, "Pause App");
  AddPreviewFlag<PreviewSettings::BLOCK_INPUT>(cls, "Block input");
}
}  // namespace

void SetDuplicateFunction(DuplicateFn fn) { g_duplicate = fn; }

Object* IDuplicatable::Duplicate(const std::string& newName) {
  // The interface is not itself an Object, so the cast finds the object that implements it; if
  // there is none, the result is null.
  Object* self = Cast<Object>(this);
  return self && g_duplicate ? g_duplicate(self, newName) : nullptr;
}

// Clears the string so that a caller's earlier text does not pass for a default name.
void IExportable::GetDefaultFileName(int, const std::string&, std::string& out) { out.clear(); }

VYR_IMPLEMENT_INTERFACE(ITask, "ITask", nullptr)
VYR_IMPLEMENT_INTERFACE(IPolyProvider, "IPolyProvider", nullptr)
VYR_IMPLEMENT_INTERFACE(IExportable, "IExportable", nullptr)
VYR_IMPLEMENT_INTERFACE(IImportable, "IImportable", nullptr)
VYR_IMPLEMENT_INTERFACE(IDuplicatable, "IDuplicatable", nullptr)
VYR_IMPLEMENT_INTERFACE(ICharEventReceiver, "ICharEventReceiver", nullptr)
VYR_IMPLEMENT_INTERFACE(IActivityEventReceiver, "IActivityEventReceiver", nullptr)
VYR_IMPLEMENT_INTERFACE(IPreviewable, "IPreviewable", nullptr)
VYR_IMPLEMENT_INTERFACE(CPreviewable, "CPreviewable", &RegisterPreviewableProperties,
                        VYR_BASE(CPreviewable, IPreviewable))
VYR_IMPLEMENT_INTERFACE(CExternalPreviewable, "CExternalPreviewable", nullptr,
                        VYR_BASE(CExternalPreviewable, IPreviewable))
VYR_IMPLEMENT_INTERFACE(IPositionable, "IPositionable", &RegisterPositionableProperties)

}  // namespace Vyr
