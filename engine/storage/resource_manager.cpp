/*
 * Turns the lines of a resource list into load, unload or reload tasks and carries them out
 * through the manager of each line's class. ParseResourceList drops short or malformed lines,
 * resolves the class and hands a ResourceTask to Run, which queues it or executes it on the spot.
 * Execute finds the manager through the class and picks the operation by the action code, which is
 * not checked until then.
 */
#include "engine/storage/resource_manager.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/resource.h"
#include "engine/storage/resource_manager_base.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

namespace Vyr {

// ---- resource tasks and lists ----

void* ResourceTask::CastTo(const Class* target) {
  return target == ITask::StaticClass() ? static_cast<ITask*>(this) : nullptr;
}

Class* ResourceTask::GetClass() const { return ITask::StaticClass(); }

bool ResourceTask::Execute() {
  auto* manager = class_ ? Cast<ResourceManagerBase>(class_->GetResourceManager()) : nullptr;
  if (name_.empty() || !manager) {
    Log(LOG_ERROR, "Res load error: %s", name_.c_str());
    return true;
  }
  switch (action_) {
    case LOAD:
      // Takes a reference that nothing here holds on to; it keeps the resource loaded until an
      // UNLOAD task releases it.
      manager->GetResource(name_, true, class_);
      break;
    case UNLOAD:
      // Gives back one reference, such as the one a LOAD task took; a resource that is not in the
      // table is not loaded for it.
      if (Object* resource = manager->FindObject(name_.c_str(), class_, VYR_GROUP_MULTIPLE)) resource->Release();
      break;
    case RELOAD:
      if (Object* resource = manager->FindObject(name_.c_str(), class_, VYR_GROUP_MULTIPLE))
        if (Cast<Resource>(resource)) manager->ReloadResource(resource);
      break;
    default:
      Log(LOG_ERROR, "Bad action type in ResourceTask::Execute(%s)", name_.c_str());
      break;
  }
  return true;
}

namespace ResListParser {

namespace {
// The class of a list line, or null after the line's warning; `subject` is what the warning names.
Class* ResourceClass(const std::string& className, const char* subject) {
  Class* cls = Class::FindClass(className);
  if (!cls) {
    Log(LOG_WARNING, "ResListParser::ParseResourceList -> Can't find class <%s>", subject);
    return nullptr;
  }
  if (!cls->GetResourceManager()) {
    Log(LOG_WARNING, "ResListParser::ParseResourceList -> <%s> is not a resource class", subject);
    return nullptr;
  }
  return cls;
}

void Run(ResourceTask* task, std::list<ITask*>* taskList) {
  if (taskList) {
    taskList->push_back(task);
  } else {
    task->Execute();
    delete task;
  }
}
}  // namespace

int ParseResourceList(File* file, int action, std::list<ITask*>* taskList) {
  if (!file) return 0;
  int made = 0;
  char line[256];
  while (!file->IsEOF()) {
    int before = file->Seek(0, File::SEEK_FROM_CURRENT);
    int length = file->ReadLine(line, sizeof line);
    if (file->Seek(0, File::SEEK_FROM_CURRENT) == before) break;  // a stream that no longer moves
    if (length <= 4) continue;
    char* colon = std::strchr(line, ':');
    if (!colon) continue;
    *colon = '\0';
    // For "Font: a.vyr" the line now ends after "Font" and `rest` is " a.vyr": 4 and 6 characters
    // pass the limits, and `rest + 1` skips the blank to give "a.vyr".
    const char* rest = colon + 1;
    if (std::strlen(line) <= 2 || std::strlen(rest) <= 3) continue;
    Class* cls = ResourceClass(line, line);
    if (!cls) continue;
    Run(new ResourceTask(rest + 1, cls, action), taskList);
    ++made;
  }
  return made;
}

int ParseResourceList(const std::vector<std::string>& lines, int action) {
  int made = 0;
  for (const std::string& line : lines) {
    if (line.size() <= 4) continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string className = line.substr(0, colon);
    std::string rest = line.substr(colon + 1);
    if (className.size() <= 2 || rest.size() <= 3) continue;
    // The pieces are copies, so the warning can name the whole line here, where the file version
    // has cut its line at the colon.
    Class* cls = ResourceClass(className, line.c_str());
    if (!cls) continue;
    Run(new ResourceTask(rest.substr(1), cls, action), nullptr);
    ++made;
  }
  return made;
}

}  // namespace ResListParser

}  // namespace Vyr
