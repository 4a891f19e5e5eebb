/*
 * Reads the executable's path and the arguments from /proc/self; tests can put an argument list in
 * place of the real one.
 */
#include "platform/win32/process.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <filesystem>

namespace {
// Nullopt means no override, whereas an empty list is an override with no arguments. There is no
// lock, so set it before other threads ask.
std::optional<std::vector<std::string>>& ArgumentsOverride() {
  static std::optional<std::vector<std::string>> arguments;
  return arguments;
}
}  // namespace

namespace Win32 {

std::string GetModuleFileName() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

// "a\0\0b\0" gives "a", "" and "b": empty arguments are kept, the final zero adds none, and a last
// argument without its zero still counts.
std::vector<std::string> SplitArgumentBlock(const std::string& block) {
  std::vector<std::string> args;
  size_t start = 0;
  while (start < block.size()) {
    size_t end = block.find('\0', start);
    if (end == std::string::npos) end = block.size();
    args.emplace_back(block.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

std::vector<std::string> GetProcessArguments() {
  if (ArgumentsOverride()) return *ArgumentsOverride();
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  if (!in) return {};
  std::string block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return SplitArgumentBlock(block);
}

void SetProcessDPIAware() {}

}  // namespace Win32

namespace Win32StandIn {
void SetProcessArgumentsForTests(std::optional<std::vector<std::string>> arguments) {
  ArgumentsOverride() = std::move(arguments);
}
}  // namespace Win32StandIn
