#include "engine/core/interfaces.h"

#include "engine/core/property.h"

namespace Vyr {

namespace {
DuplicateFn g_duplicate = nullptr;

void RegisterPositionableProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<IPositionable, Point3D<float>>(
      "Position", 0, [](IPositionable& p) { return p.GetPosition(); },
      [](IPositionable& p, const Point3D<float>& v) { p.SetPosition(v); }));
}
}  // namespace

void SetDuplicateFunction(DuplicateFn fn) { g_duplicate = fn; }

Object* IDuplicatable::Duplicate(const std::string& newName) {
  Object* self = Cast<Object>(this);
  return self && g_duplicate ? g_duplicate(self, newName) : nullptr;
}

void IExportable::GetDefaultFileName(int, const std::string&, std::string& out) { out.clear(); }

VYR_IMPLEMENT_INTERFACE(ITask, "ITask", nullptr)
VYR_IMPLEMENT_INTERFACE(IPolyProvider, "IPolyProvider", nullptr)
VYR_IMPLEMENT_INTERFACE(IExportable, "IExportable", nullptr)
VYR_IMPLEMENT_INTERFACE(IImportable, "IImportable", nullptr)
VYR_IMPLEMENT_INTERFACE(IDuplicatable, "IDuplicatable", nullptr)
VYR_IMPLEMENT_INTERFACE(ICharEventReceiver, "ICharEventReceiver", nullptr)
VYR_IMPLEMENT_INTERFACE(IActivityEventReceiver, "IActivityEventReceiver", nullptr)
VYR_IMPLEMENT_INTERFACE(IPreviewable, "IPreviewable", nullptr)
VYR_IMPLEMENT_INTERFACE(CPreviewable, "CPreviewable", nullptr, VYR_BASE(CPreviewable, IPreviewable))
VYR_IMPLEMENT_INTERFACE(CExternalPreviewable, "CExternalPreviewable", nullptr,
                        VYR_BASE(CExternalPreviewable, IPreviewable))
VYR_IMPLEMENT_INTERFACE(IPositionable, "IPositionable", &RegisterPositionableProperties)

}  // namespace Vyr
