/*
 * Turns the text of script sources into a compiled engine module. Build asks each provider for its
 * text, which reaches AddSection; there the conditional, define and include words are resolved,
 * and IncludeFile feeds further files back into AddSection. The defined words and the included
 * paths belong to the module object, so they carry over from one section to the next. Handled
 * directives are overwritten with spaces rather than cut out, which keeps the positions in
 * compiler messages true to the source.
 */
#include "engine/app/script_module.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/app/script_manager.h"
#include "engine/app/script_provider_base.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

using namespace AngelScript;

namespace Vyr {

using namespace ScriptManagerShared;

namespace {
// How many module objects share each engine module: two objects of one name get the same engine
// module, which only the last of them may discard.
std::map<asIScriptModule*, int>& ModuleUsers() {
  // Allocated once and never freed, so module objects destroyed late at exit can still look up
  // their count.
  static auto* users = new std::map<asIScriptModule*, int>();
  return *users;
}

// The sum is held at 0 or above, so a surplus decrease cannot make the root's log indentation
// negative.
void AdjustIndentation(int delta) {
  Root* root = Root::Get();
  root->SetLogIndentation(std::max(0, root->GetLogIndentation() + delta));
}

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
  // `pos` must lie inside the text. The length is measured in bytes from there.
  asETokenClass kind = engine->ParseToken(text.c_str() + pos, text.size() - pos, &length);
  // Always move forward, even over text the tokenizer gives no length for.
  return {kind, std::max<size_t>(length, 1)};
}

// Blanks an excluded conditional block from `pos`, nested conditionals included; returns the
// position after its closing endif word, or the end of the text.
size_t ExcludeBlock(asIScriptEngine* engine, std::string& text, size_t pos) {
  // Counts the conditionals opened inside the excluded block. With "#ifdef B ... #endif ...
  // #endif" after `pos`, the first endif takes nesting from 1 to 0 and the second, met at 0, ends
  // the block.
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
      // A plain "if" is counted too, although AddSection does not evaluate it; otherwise its endif
      // would be taken for the end of the excluded block.
      if (name == "if" || name == "ifdef" || name == "ifndef") {
        ++nesting;
      } else if (name == "endif") {
        if (nesting == 0) return pos;
        --nesting;
      }
      continue;
    }
    // Stepping by whole tokens keeps a '#' inside a string or comment from being read as a
    // directive.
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

VYR_IMPLEMENT_CLASS(
    ScriptModule, "ScriptModule", [](const char* name) -> Object* { return new ScriptModule(name ? name : "", false); },
    []() -> RefObj* { return new ScriptModule("unnamed", false); }, nullptr, &ScriptModule::RegisterProperties,
    VYR_BASE(ScriptModule, Object))

ScriptModule::ScriptModule(std::string name, bool callInitClose_) : DynGroupHelper<Object>(std::move(name)) {
  providers_.flags = IDynGroup::FLAG_HOLDS_REFERENCES | IDynGroup::FLAG_SERIALIZED;
  SetGroupCount(1);
  SetGroup(0, &providers_);
  asIScriptEngine* engine = ScriptManager::Instance()->GetEngine();
  if (engine) {
    // Looks for an existing module first, because asGM_ALWAYS_CREATE would discard one of the same
    // name that another object may still use.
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
    // With two users the count goes from 2 to 1 and the engine module stays; the next destructor
    // takes it to 0 and becomes the last. Erasing the entry then matters, since a later module
    // could be allocated at the same address and would inherit a stale count.
    last = it == ModuleUsers().end() || --it->second <= 0;
    if (last && it != ModuleUsers().end()) ModuleUsers().erase(it);
  }
  // Once the manager is gone its engine has discarded every module.
  if (module_ && last && ScriptManager::Live()) {
    // CloseModule is part of the module's own code, so it has to run before Discard.
    if (callInitClose) RunFunction("void CloseModule()");
    module_->Discard();
  }
  module_ = nullptr;
}

// The function is optional: a module that does not declare it is passed over silently. The context
// goes back to the manager even when Prepare fails.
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
    // The tokenizer classes a bare '#' as unknown, while one inside a string or comment belongs to
    // a longer token and is skipped with it. A '#' as the last character has no word after it and
    // is left alone.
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
      // When the expected identifier is missing, the directive is not blanked and scanning resumes
      // just after its word, so the compiler gets to see the malformed line.
      if (id.kind != asTC_IDENTIFIER) continue;
      std::string identifier = text.substr(pos, id.length);
      pos += id.length;
      BlankOut(text, directiveStart, pos);
      bool defined = definedWords_.count(identifier) != 0;
      // The block is dropped when the two sides differ. For "#ifdef A" with A undefined, false !=
      // true excludes it; for "#ifndef A", false != false keeps it. ExcludeBlock consumes the
      // matching endif itself, so only kept blocks are counted as open.
      if (defined != (word == "ifdef"))
        pos = ExcludeBlock(engine, text, pos);
      else
        ++openConditionals;
    } else if (word == "endif") {
      // An endif without an open block stays in the text.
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
      // A length of 2 is just the pair of quotes, so an empty path is refused. For "a.as" the
      // token is 6 long and the 4 characters between the quotes are taken.
      if (path.kind != asTC_VALUE || path.length <= 2 || (quote != '"' && quote != '\'')) continue;
      std::string file = text.substr(pos + 1, path.length - 2);
      pos += path.length;
      BlankOut(text, directiveStart, pos);
      // The text before the include is handed over first, so the sections reach the engine in
      // source order.
      AddPiece(name, text.data() + pieceStart, pos - pieceStart, lineOffset);
      lineOffset += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(pieceStart),
                                                text.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
      pieceStart = pos;
      // Runs before the scan goes on, so words defined in the included file already count for the
      // rest of this text.
      IncludeFile(file, name, flags);
    }
    // Any other word stays in the text for the compiler to report.
  }
  return AddPiece(name, text.data() + pieceStart, text.size() - pieceStart, lineOffset);
}

int ScriptModule::IncludeFile(const std::string& path, const std::string& includingSection, uint32_t flags) {
  // The path is recorded before the file is opened, which stops files that include each other from
  // recursing without end. Paths are compared as written, and one that failed to open is not tried
  // again. Returns 0 for a path already seen, -1 when opening fails and 1 otherwise.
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
  // Works on a copy of the list, so the loop stays valid if a provider changes the group while
  // adding its text.
  std::vector<ScriptProviderBase*> providers(providers_.Members().begin(), providers_.Members().end());
  for (ScriptProviderBase* provider : providers) provider->AddToModule(this);
  Log(LOG_INFO, "Compiling module (%s)...", GetName().c_str());
  AdjustIndentation(1);
  if (!module_ || module_->Build() < 0) {
    // Both exits undo the indentation added above, or later log lines would stay shifted.
    AdjustIndentation(-1);
    return Vyr::Fail("Module build failed");
  }
  // InitModule runs ahead of the event, so whoever handles the event finds the module already
  // initialised.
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

void ScriptModule::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Script Sources", 0, ScriptProviderBase::StaticClass()));
  cls->AddValueProperty(new GetSetMemberProp<ScriptModule, bool>(
      "Send Rebuild Notifications", 0, [](ScriptModule& m) { return m.sendRebuildNotifications; },
      [](ScriptModule& m, const bool& v) { m.sendRebuildNotifications = v; }));
  cls->AddValueProperty(new GetSetMemberProp<ScriptModule, bool>(
      "Call Init Close", 0, [](ScriptModule& m) { return m.callInitClose; },
      [](ScriptModule& m, const bool& v) { m.callInitClose = v; }));
}

}  // namespace Vyr
