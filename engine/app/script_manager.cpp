#include "engine/app/script_manager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

using namespace AngelScript;

namespace Vyr {

const char ScriptModuleRebuiltEvent::kKind = 0;

namespace {
ScriptManager* g_liveManager = nullptr;

// How many module objects share each engine module: two objects of one name get the same engine
// module, which only the last of them may discard.
std::map<asIScriptModule*, int>& ModuleUsers() {
  static auto* users = new std::map<asIScriptModule*, int>();
  return *users;
}

void OnScriptMessage(const asSMessageInfo* message, void*) {
  int level = message->type == asMSGTYPE_ERROR ? LOG_ERROR : message->type == asMSGTYPE_WARNING ? LOG_WARNING : LOG_INFO;
  Log(level, "SCRIPT: %s (%d,%d) %s", message->section, message->row, message->col, message->message);
}

// The section name of a file read for a script: its path on disk, or the name it was asked by.
std::string SectionNameOf(File* file, const std::string& requested) {
  if (Cast<DiskFile>(file)) return file->GetName();
  return requested;
}

void AdjustIndentation(int delta) {
  Root* root = Root::Get();
  root->SetLogIndentation(std::max(0, root->GetLogIndentation() + delta));
}
}  // namespace

ScriptManager* ScriptManager::Instance() {
  if (ScriptManager* manager = Singleton<ScriptManager>::Instance()) return manager;
  return new ScriptManager();
}

ScriptManager* ScriptManager::Live() { return g_liveManager; }

ScriptManager::ScriptManager() : DynGroupHelper<ResourceManagerBase>("ScriptManager") {
  LogScope scope(LOG_INFO, "ScriptManager Init ... ");
  if (!g_liveManager) g_liveManager = this;
  SetGroupCount(1);
  SetGroup(0, &modules_);
  engine_ = asCreateScriptEngine(ANGELSCRIPT_VERSION);
  if (engine_) {
    engine_->SetMessageCallback(asFUNCTION(OnScriptMessage), this, asCALL_CDECL);
    engine_->SetEngineProperty(asEP_COPY_SCRIPT_SECTIONS, true);
    sharedContext_ = engine_->CreateContext();
  }
  contextLent_ = false;
  Root::Get()->InsertObject(this, Root::RESOURCE_MANAGERS);
  RegistrationFlags = 0;
}

ScriptManager::~ScriptManager() {
  // The modules run their CloseModule functions on the shared context before the engine goes.
  RemoveAllGroups(true);
  if (sharedContext_) sharedContext_->Release();
  sharedContext_ = nullptr;
  if (engine_) engine_->ShutDownAndRelease();
  engine_ = nullptr;
  // Deleted directly (at exit) rather than released: leave the root's list without a dangling entry.
  if (Root* root = Root::Instance())
    if (IDynGroup* group = root->GetGroup(Root::RESOURCE_MANAGERS)) group->Remove(this);
  if (g_liveManager == this) g_liveManager = nullptr;
}

asIScriptContext* ScriptManager::RequestContext() {
  if (!contextLent_ && sharedContext_) {
    contextLent_ = true;
    return sharedContext_;
  }
  return engine_ ? engine_->RequestContext() : nullptr;
}

void ScriptManager::ReturnContext(asIScriptContext* context) {
  if (!context) return;
  if (context == sharedContext_) {
    if (contextLent_) contextLent_ = false;
    return;
  }
  if (engine_) engine_->ReturnContext(context);
}

bool ScriptManager::ExecuteScriptContext(asIScriptContext* context) {
  if (!context) return false;
  int result = context->Execute();
  switch (result) {
    case asEXECUTION_FINISHED:
    case asEXECUTION_SUSPENDED:
      return true;
    case asEXECUTION_ABORTED:
      Log(LOG_WARNING, "Script call: aborted");
      return false;
    case asEXECUTION_EXCEPTION: {
      int column = 0;
      const char* section = nullptr;
      int line = context->GetExceptionLineNumber(&column, &section);
      Log(LOG_ERROR, "EXCEPTION IN SCIPT %s (%d, %d): %s", section ? section : "", line, column,
          context->GetExceptionString());
      if (asIScriptFunction* function = context->GetExceptionFunction())
        Log(LOG_ERROR, " Function: %s", function->GetDeclaration(true, false, false));
      return false;
    }
    case asCONTEXT_NOT_PREPARED:
      return Vyr::Fail("ScriptManager::ExecuteScriptContext -> Cannot execute unprepared context");
    default:
      return Vyr::Fail("ScriptManager::ExecuteScriptContext -> Unknown error");
  }
}

void ScriptFile::AddToModule(ScriptModule* module) {
  File* opened = Root::Get()->OpenFile(GetName());
  if (!opened) return;
  StrongRef<File> file(opened);
  std::string text;
  if (!ReadWholeFile(file.Get(), text, kMaxTextFileBytes)) return;
  module->AddSection(SectionNameOf(file.Get(), GetName()), text.data(), text.size(), 0);
}

ScriptModule::ScriptModule(std::string name, bool callInitClose_) : DynGroupHelper<Object>(std::move(name)) {
  providers_.flags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(0, &providers_);
  asIScriptEngine* engine = ScriptManager::Instance()->GetEngine();
  if (engine) {
    module_ = engine->GetModule(GetName().c_str(), asGM_ONLY_IF_EXISTS);
    if (module_)
      Log(LOG_WARNING, "SciptModule %s already exists...", GetName().c_str());
    else
      module_ = engine->GetModule(GetName().c_str(), asGM_ALWAYS_CREATE);
    if (module_) {
      module_->SetAccessMask(0xFFFFFFFFu);
      ++ModuleUsers()[module_];
    }
  }
  sendRebuildNotifications = false;
  callInitClose = callInitClose_;
}

ScriptModule::~ScriptModule() {
  RemoveAllGroups(true);
  bool last = false;
  if (module_) {
    auto it = ModuleUsers().find(module_);
    last = it == ModuleUsers().end() || --it->second <= 0;
    if (last && it != ModuleUsers().end()) ModuleUsers().erase(it);
  }
  // Once the manager is gone its engine has discarded every module.
  if (module_ && last && ScriptManager::Live()) {
    if (callInitClose) RunFunction("void CloseModule()");
    module_->Discard();
  }
  module_ = nullptr;
}

void ScriptModule::RunFunction(const char* declaration) {
  ScriptManager* manager = ScriptManager::Live();
  asIScriptFunction* function = module_ ? module_->GetFunctionByDecl(declaration) : nullptr;
  if (!manager || !function) return;
  asIScriptContext* context = manager->RequestContext();
  if (!context) return;
  if (context->Prepare(function) >= 0) manager->ExecuteScriptContext(context);
  manager->ReturnContext(context);
}

bool ScriptModule::AddPiece(const std::string& name, const char* code, size_t length, int lineOffset) {
  return module_ && module_->AddScriptSection(name.c_str(), code, length, lineOffset) >= 0;
}

namespace {
// Replaces every character of [from, to) by a space except line ends, so lines and columns stay.
void BlankOut(std::string& text, size_t from, size_t to) {
  for (size_t i = from; i < to && i < text.size(); ++i)
    if (text[i] != '\n' && text[i] != '\r') text[i] = ' ';
}

struct Token {
  asETokenClass kind;
  size_t length;
};

Token TokenAt(asIScriptEngine* engine, const std::string& text, size_t pos) {
  asUINT length = 0;
  asETokenClass kind = engine->ParseToken(text.c_str() + pos, text.size() - pos, &length);
  // Always move forward, even over text the tokenizer gives no length for.
  return {kind, std::max<size_t>(length, 1)};
}

// Blanks an excluded conditional block from `pos`, nested conditionals included; returns the
// position after its closing endif word, or the end of the text.
size_t ExcludeBlock(asIScriptEngine* engine, std::string& text, size_t pos) {
  int nesting = 0;
  while (pos < text.size()) {
    if (text[pos] == '#') {
      text[pos] = ' ';
      ++pos;
      if (pos >= text.size()) break;
      Token word = TokenAt(engine, text, pos);
      std::string name = text.substr(pos, word.length);
      BlankOut(text, pos, pos + word.length);
      pos += word.length;
      if (name == "if" || name == "ifdef" || name == "ifndef") {
        ++nesting;
      } else if (name == "endif") {
        if (nesting == 0) return pos;
        --nesting;
      }
      continue;
    }
    Token token = TokenAt(engine, text, pos);
    if (text[pos] != '\n' && text[pos] != '\r') BlankOut(text, pos, pos + token.length);
    pos += token.length;
  }
  return text.size();
}

void SkipOneWhitespace(asIScriptEngine* engine, const std::string& text, size_t& pos) {
  if (pos < text.size() && TokenAt(engine, text, pos).kind == asTC_WHITESPACE) pos += TokenAt(engine, text, pos).length;
}
}  // namespace

bool ScriptModule::AddSection(const std::string& sectionName, const char* code, size_t length, uint32_t flags) {
  std::string name = sectionName;
  std::replace(name.begin(), name.end(), '\\', '/');
  if (flags & SECTION_RAW) return AddPiece(name, code, length, 0);
  ScriptManager* manager = ScriptManager::Live();
  asIScriptEngine* engine = manager ? manager->GetEngine() : nullptr;
  if (!engine || !module_) return false;

  std::string text(code, length);
  size_t pos = 0, pieceStart = 0;
  int openConditionals = 0;
  int lineOffset = 0;
  while (pos < text.size()) {
    Token token = TokenAt(engine, text, pos);
    if (!(token.kind == asTC_UNKNOWN && text[pos] == '#' && pos + 1 < text.size())) {
      pos += token.length;
      continue;
    }
    size_t directiveStart = pos;
    ++pos;
    Token wordToken = TokenAt(engine, text, pos);
    std::string word = text.substr(pos, wordToken.length);
    pos += wordToken.length;

    if (word == "ifdef" || word == "ifndef") {
      SkipOneWhitespace(engine, text, pos);
      if (pos >= text.size()) continue;
      Token id = TokenAt(engine, text, pos);
      if (id.kind != asTC_IDENTIFIER) continue;
      std::string identifier = text.substr(pos, id.length);
      pos += id.length;
      BlankOut(text, directiveStart, pos);
      bool defined = definedWords_.count(identifier) != 0;
      if (defined != (word == "ifdef"))
        pos = ExcludeBlock(engine, text, pos);
      else
        ++openConditionals;
    } else if (word == "endif") {
      if (openConditionals > 0) {
        BlankOut(text, directiveStart, pos);
        --openConditionals;
      }
    } else if (word == "define") {
      SkipOneWhitespace(engine, text, pos);
      if (pos >= text.size()) continue;
      Token id = TokenAt(engine, text, pos);
      if (id.kind != asTC_IDENTIFIER) continue;
      std::string identifier = text.substr(pos, id.length);
      pos += id.length;
      BlankOut(text, directiveStart, pos);
      definedWords_.insert(identifier);
    } else if (word == "include") {
      SkipOneWhitespace(engine, text, pos);
      if (pos >= text.size()) continue;
      Token path = TokenAt(engine, text, pos);
      char quote = text[pos];
      if (path.kind != asTC_VALUE || path.length <= 2 || (quote != '"' && quote != '\'')) continue;
      std::string file = text.substr(pos + 1, path.length - 2);
      pos += path.length;
      BlankOut(text, directiveStart, pos);
      AddPiece(name, text.data() + pieceStart, pos - pieceStart, lineOffset);
      lineOffset += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(pieceStart),
                                                text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
      pieceStart = pos;
      IncludeFile(file, name, flags);
    }
    // Any other word stays in the text for the compiler to report.
  }
  return AddPiece(name, text.data() + pieceStart, text.size() - pieceStart, lineOffset);
}

int ScriptModule::IncludeFile(const std::string& path, const std::string& includingSection, uint32_t flags) {
  if (!includedFiles_.insert(path).second) return 0;
  File* opened = Root::Get()->OpenFile(path);
  if (!opened) {
    Log(LOG_ERROR, "Could not open #include file %s in script %s", path.c_str(), includingSection.c_str());
    return -1;
  }
  StrongRef<File> file(opened);
  std::string text;
  if (ReadWholeFile(file.Get(), text, kMaxTextFileBytes) && !text.empty())
    AddSection(SectionNameOf(file.Get(), path), text.data(), text.size(), flags);
  return 1;
}

bool ScriptModule::Build() {
  Log(LOG_INFO, "Processing Script Sources (%s)...", GetName().c_str());
  std::vector<ScriptProviderBase*> providers(providers_.Members().begin(), providers_.Members().end());
  for (ScriptProviderBase* provider : providers) provider->AddToModule(this);
  Log(LOG_INFO, "Compiling module (%s)...", GetName().c_str());
  AdjustIndentation(1);
  if (!module_ || module_->Build() < 0) {
    AdjustIndentation(-1);
    return Vyr::Fail("Module build failed");
  }
  if (callInitClose) RunFunction("void InitModule()");
  if (sendRebuildNotifications) {
    ScriptModuleRebuiltEvent event;
    event.value = 0;
    event.module = this;
    Root::Get()->ProcessEvent(&event);
  }
  AdjustIndentation(-1);
  Log(LOG_INFO, "Compiling module (%s)... DONE", GetName().c_str());
  return true;
}

void ScriptManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Script Modules", 0, ScriptModule::StaticClass()));
}

VYR_IMPLEMENT_CLASS(ScriptManager, "ScriptManager", nullptr, nullptr, nullptr, &ScriptManager::RegisterProperties,
                    VYR_BASE(ScriptManager, ResourceManagerBase))
VYR_CLASS(ScriptProviderBase, Object)
VYR_CLASS(ScriptFile, ScriptProviderBase)

void ScriptModule::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Script Sources", 0, ScriptProviderBase::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<ScriptModule, bool>(
      "Send Rebuild Notifications", 0, [](ScriptModule& m) { return m.sendRebuildNotifications; },
      [](ScriptModule& m, const bool& v) { m.sendRebuildNotifications = v; }));
  cls->AddValueProperty(new GetSetMemberProp<ScriptModule, bool>(
      "Call Init Close", 0, [](ScriptModule& m) { return m.callInitClose; },
      [](ScriptModule& m, const bool& v) { m.callInitClose = v; }));
}

VYR_IMPLEMENT_CLASS(
    ScriptModule, "ScriptModule", [](const char* name) -> Object* { return new ScriptModule(name ? name : "", false); },
    []() -> RefObj* { return new ScriptModule("unnamed", false); }, nullptr, &ScriptModule::RegisterProperties,
    VYR_BASE(ScriptModule, Object))

}  // namespace Vyr
