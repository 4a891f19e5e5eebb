/*
 * Reads the file its own name points to and hands the text to a script module as one section.
 */
#include "engine/app/script_file.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/app/script_manager.h"
#include "engine/app/script_module.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

namespace Vyr {

using namespace ScriptManagerShared;

VYR_CLASS(ScriptFile, ScriptProviderBase)

void ScriptFile::AddToModule(ScriptModule* module) {
  File* opened = Root::Get()->OpenFile(GetName());
  if (!opened) return;
  StrongRef<File> file(opened);
  std::string text;
  // A file that cannot be opened or read whole adds no section, and the caller gets no result to
  // check.
  if (!ReadWholeFile(file.Get(), text, kMaxTextFileBytes)) return;
  module->AddSection(SectionNameOf(file.Get(), GetName()), text.data(), text.size(), 0);
}

}  // namespace Vyr
