#pragma once
// One compiled script module built from its providers' text, with a small preprocessor of its own:
// #define, #ifdef, #ifndef, #endif and #include.
#include <cstdint>
#include <set>
#include <string>

#include "engine/app/angel_script_addons/angel_script.h"
#include "engine/core/dyn_group.h"

namespace Vyr {

class ScriptProviderBase;

class ScriptModule : public DynGroupHelper<Object> {
  VYR_DECLARE_CLASS(ScriptModule)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum SectionFlags : uint32_t { SECTION_RAW = 0x01 };

  ScriptModule(std::string name, bool callInitClose);
  ~ScriptModule() override;

  // Adds script text, preprocessed unless SECTION_RAW is set; true when the engine accepted the last
  // piece.
  bool AddSection(const std::string& sectionName, const char* code, size_t length, uint32_t flags);
  // 1 when added, 0 when already included in this module, -1 when the file cannot be opened.
  int IncludeFile(const std::string& path, const std::string& includingSection, uint32_t flags);
  // Adds the providers' text, compiles, and runs InitModule when asked to. False when the build fails.
  bool Build();

  asIScriptModule* GetModule() const { return module_; }
  StdListDynGroup<ScriptProviderBase>& Providers() { return providers_; }
  const std::set<std::string>& DefinedWords() const { return definedWords_; }
  const std::set<std::string>& IncludedFiles() const { return includedFiles_; }

  bool sendRebuildNotifications = false;
  bool callInitClose = false;

 private:
  void RunFunction(const char* declaration);
  bool AddPiece(const std::string& name, const char* code, size_t length, int lineOffset);

  StdListDynGroup<ScriptProviderBase> providers_;
  asIScriptModule* module_ = nullptr;
  std::set<std::string> includedFiles_;
  std::set<std::string> definedWords_;
};

}  // namespace Vyr
