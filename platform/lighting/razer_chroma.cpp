#include "platform/lighting/razer_chroma.h"

#include <memory>
#include <vector>

namespace RzChroma {

namespace {
struct RegisteredModule {
  std::map<std::string, void*> entryPoints;
  int loads = 0;
};
std::map<std::string, std::unique_ptr<RegisteredModule>>& Modules() {
  static auto* modules = new std::map<std::string, std::unique_ptr<RegisteredModule>>();
  return *modules;
}
// Modules unregistered while loaded: no longer found, but their handles stay valid to the end.
std::vector<std::unique_ptr<RegisteredModule>>& Retired() {
  static auto* retired = new std::vector<std::unique_ptr<RegisteredModule>>();
  return *retired;
}
}  // namespace

Module LoadModule(const char* name) {
  if (!name) return nullptr;
  auto it = Modules().find(name);
  if (it == Modules().end()) return nullptr;
  ++it->second->loads;
  return it->second.get();
}

void* GetEntryPoint(Module module, const char* name) {
  if (!module || !name) return nullptr;
  auto* registered = static_cast<RegisteredModule*>(module);
  auto it = registered->entryPoints.find(name);
  return it == registered->entryPoints.end() ? nullptr : it->second;
}

void FreeModule(Module module) {
  if (!module) return;
  auto* registered = static_cast<RegisteredModule*>(module);
  if (registered->loads > 0) --registered->loads;
}

void RegisterModule(const std::string& name, std::map<std::string, void*> entryPoints) {
  auto& slot = Modules()[name];
  if (!slot) slot = std::make_unique<RegisteredModule>();
  slot->entryPoints = std::move(entryPoints);
}

void UnregisterModule(const std::string& name) {
  // Kept while loaded so a live handle never dangles; it only stops being found.
  auto it = Modules().find(name);
  if (it == Modules().end()) return;
  if (it->second->loads > 0) {
    it->second->entryPoints.clear();
    Retired().push_back(std::move(it->second));
  }
  Modules().erase(it);
}

int LoadCount(const std::string& name) {
  auto it = Modules().find(name);
  return it == Modules().end() ? 0 : it->second->loads;
}

}  // namespace RzChroma
