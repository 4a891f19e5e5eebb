#include "engine/storage/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"

namespace Vyr {

namespace {
char g_scopeBuffer[8192];
}

FileLogOutput::FileLogOutput(const std::string& path) : LogOutput(path), path_(path) {
  Root::Log(LOG_INFO, "Creating log file %s", path.c_str());
  SimpleFile file;
  if (file.Open(path, "w")) file_ = file.Detach();
}

FileLogOutput::~FileLogOutput() {
  if (file_) std::fclose(file_);
}

void FileLogOutput::Write(const char* line) {
  if (!file_) return;
  std::fprintf(file_, "%s\n", line);
  std::fflush(file_);
}

void PrintStdOut(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
}

void StdOutLogOutput::Write(const char* line) { PrintStdOut("%s\n", line); }

SaveRecentLogOutput::SaveRecentLogOutput(const std::string& name, int capacity)
    : LogOutput(name), capacity_(static_cast<size_t>(std::max(1, capacity))) {
  lines_.reserve(capacity_);
}

void SaveRecentLogOutput::Write(const char* line) {
  if (lines_.size() < capacity_) {
    lines_.insert(lines_.begin(), line);
    return;
  }
  std::rotate(lines_.rbegin(), lines_.rbegin() + 1, lines_.rend());
  lines_.front() = line;
}

std::string SaveRecentLogOutput::GetLine(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= lines_.size()) return std::string();
  return lines_[static_cast<size_t>(index)];
}

LogScope::LogScope(int level, const char* format, ...) : level_(level), format_(format) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_scopeBuffer, sizeof g_scopeBuffer, format, args);
  va_end(args);
  Root::Log(level_, "%s -> Scope opened", g_scopeBuffer);
  Root* root = Root::Get();
  root->SetLogIndentation(std::max(0, root->GetLogIndentation() + 1));
}

LogScope::~LogScope() {
  if (!format_) return;
  Root* root = Root::Get();
  int32_t next = root->GetLogIndentation() - 1;
  root->SetLogIndentation(next < 1 ? 0 : next);
  Root::Log(level_, "%s -> Scope closed", format_);
}

namespace {
void RegisterSaveRecentProperties(CppClass* cls) {
  cls->AddValueProperty(new GetSetMemberProp<SaveRecentLogOutput, int32_t>(
      "Item count", 1, [](SaveRecentLogOutput& o) { return o.GetItemCount(); }));
}
}  // namespace

VYR_IMPLEMENT_CLASS(LogOutput, "LogOutput", nullptr, nullptr, nullptr, nullptr, VYR_BASE(LogOutput, Object))
VYR_IMPLEMENT_CLASS(FileLogOutput, "FileLogOutput", &NamedFactoryOf<FileLogOutput>,
                    &DefaultFactoryOf<FileLogOutput>, nullptr, nullptr, VYR_BASE(FileLogOutput, LogOutput))
VYR_IMPLEMENT_CLASS(StdOutLogOutput, "StdOutLogOutput", &NamedFactoryOf<StdOutLogOutput>,
                    &DefaultFactoryOf<StdOutLogOutput>, nullptr, nullptr, VYR_BASE(StdOutLogOutput, LogOutput))
VYR_IMPLEMENT_CLASS(
    SaveRecentLogOutput, "SaveRecentLogOutput",
    [](const char* name) -> Object* { return new SaveRecentLogOutput(name ? name : "", 10); },
    []() -> RefObj* { return new SaveRecentLogOutput("unnamed", 10); }, nullptr, &RegisterSaveRecentProperties,
    VYR_BASE(SaveRecentLogOutput, LogOutput))

}  // namespace Vyr
