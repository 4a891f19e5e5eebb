#include "engine/app/app_object.h"

#include <vector>

namespace Vyr {

int AppObjectList::Render(VyrTime elapsed) {
  // A snapshot, so a member that changes the list while it draws cannot break the walk.
  std::vector<AppObject*> members(Members().rbegin(), Members().rend());
  for (AppObject* m : members) m->AddRef();
  for (AppObject* m : members) m->Render(elapsed);
  for (AppObject* m : members) m->Release();
  return 1;
}

VYR_IMPLEMENT_CLASS(AppObject, "AppObject", nullptr, nullptr, nullptr, nullptr, VYR_BASE(AppObject, Object))

}  // namespace Vyr
