#pragma once
// The root's log outputs (file, standard output, recent lines) and the indenting log scope.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/singleton.h"

namespace Vyr {

// A destination of log lines in the root's "Log Outputs" group. Lines carry no line end.
class LogOutput : public Object {
  VYR_DECLARE_CLASS(LogOutput)
 public:
  using Object::Object;
  virtual void Write(const char* line) = 0;
};

// Appends every line to a file, flushing after each.
class FileLogOutput : public LogOutput {
  VYR_DECLARE_CLASS(FileLogOutput)
 public:
  explicit FileLogOutput(const std::string& path);
  ~FileLogOutput() override;
  void Write(const char* line) override;
  const std::string& GetPath() const { return path_; }
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

class StdOutLogOutput : public LogOutput {
  VYR_DECLARE_CLASS(StdOutLogOutput)
 public:
  using LogOutput::LogOutput;
  void Write(const char* line) override;
};

// Keeps the most recent lines, newest first.
class SaveRecentLogOutput : public LogOutput, public SingletonEx<SaveRecentLogOutput> {
  VYR_DECLARE_CLASS(SaveRecentLogOutput)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  SaveRecentLogOutput(const std::string& name, int capacity);
  void Write(const char* line) override;
  int32_t GetItemCount() const { return static_cast<int32_t>(lines_.size()); }
  // Index 0 is the newest line; an index outside the held lines reads as an empty text.
  std::string GetLine(int index) const;

 private:
  size_t capacity_;
  std::vector<std::string> lines_;
};

// Indents everything logged while it is open and announces its opening and closing.
class LogScope {
 public:
  LogScope(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
  ~LogScope();
  LogScope(const LogScope&) = delete;
  LogScope& operator=(const LogScope&) = delete;

 private:
  int level_;
  const char* format_;
};

void PrintStdOut(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log while a fault is reported. From BeginCrashLogging on, every line goes through
// WriteLogLineUnlocked instead of the log lock and the outputs: formatted as usual, written straight
// to the descriptors of the open log files and to standard error, taking no lock and allocating
// nothing (the lock's holder may be the thread that failed, the heap may be broken).
void BeginCrashLogging();
bool IsCrashLogging();
void WriteLogLineUnlocked(int level, int frameCounter, int indentation, const char* format, va_list args);

}  // namespace Vyr
