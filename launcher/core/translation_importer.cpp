/*
 * Imports a translator's CSV in stages, each of which can end the run with a message box: read the
 * table and find its columns, collect and check the output names, ask before overwriting, write
 * temporary files, rename them over their targets, then read the string files back and validate
 * them. The checks on names and the question come before the first write, so refusing or
 * cancelling changes nothing on disk. Validation yields two results: error text, which goes to the
 * report, and a count of characters the standard fonts lack, which decides the font named in the
 * final message.
 */
#include "launcher/core/translation_importer.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "engine/storage/csv.h"
#include "engine/storage/disk_utils.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/folder_package.h"
#include "engine/storage/root.h"
#include "engine/storage/simple_file.h"
#include "engine/storage/text_utils.h"
#include "launcher/core/launcher_utils.h"

namespace OrvTranslationImporter {

// Repeated letters do no harm, since FontCheckSet gathers the code points in a set.
const char* const StandardFontChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!()'\",.?\u00A1\u00BF+-%=#$&/*~`@$^_[]{};:<>\u00A9\u00AE"
    "\u00D9\u00DB\u00DC\u0178\u00C0\u00C2\u00C6\u00C7\u00C9\u00C8\u00CA\u00CB\u00CF\u00CE\u00D4\u0152\u00C4\u00D6"
    "\u00DC\u1E9E\u00C0\u00C8\u00C9\u00CC\u00D2\u00D3\u00D9\u0104\u0106\u0118\u0141\u0143\u00D3\u015A\u0179\u017B"
    "\u00C3\u00C1\u00C0\u00C2\u00C7\u00C9\u00CA\u00CD\u00D5\u00D3\u00D4\u00DA\u00DC\u00C1\u00C9\u00CD\u00D1\u00D3"
    "\u00DA\u00DC\u00DA\u016E\u00DD\u017D\u00C1\u010C\u010E\u00C9\u011A\u00CD\u0147\u00D3\u0158\u0160\u0164\u00C9"
    "\u00CB\u00CF\u00D3\u00D6\u00DC\u00C4\u00C5\u00C9\u00D6\u00C5\u00C6\u00C9\u00D8\u00C4\u00C5\u00D6\u00C1\u00C9"
    "\u00CD\u00D6\u00D3\u0150\u00DC\u00DA\u0170\u00C5\u00C6\u00C2\u00C9\u00C8\u00CA\u00D8\u00D3\u00D2\u00D4\u00C7"
    "\u011EI\u0130\u00D6\u015E\u00DC\u00F9\u00FB\u00FC\u00FF\u00E0\u00E2\u00E6\u00E7\u00E9\u00E8\u00EA\u00EB\u00EF"
    "\u00EE\u00F4\u0153\u00E4\u00F6\u00FC\u00DF\u00E0\u00E8\u00E9\u00EC\u00F2\u00F3\u00F9\u0105\u0107\u0119\u0142"
    "\u0144\u00F3\u015B\u017A\u017C\u00E3\u00E1\u00E0\u00E2\u00E7\u00E9\u00EA\u00ED\u00F5\u00F3\u00F4\u00FA\u00FC"
    "\u00E1\u00E9\u00ED\u00F1\u00F3\u00FA\u00FC\u00FA\u016F\u00FD\u017E\u00E1\u010D\u010F\u00E9\u011B\u00ED\u0148"
    "\u00F3\u0159\u0161\u0165\u00E9\u00EB\u00EF\u00F3\u00F6\u00FC\u00E4\u00E5\u00E9\u00F6\u00E5\u00E6\u00E9\u00F8"
    "\u00E4\u00E5\u00F6\u00E1\u00E9\u00ED\u00F6\u00F3\u0151\u00FC\u00FA\u0171\u00E5\u00E6\u00E2\u00E9\u00E8\u00EA"
    "\u00F8\u00F3\u00F2\u00F4\u00E7\u011F\u0131\u00F6\u015F\u00FC"
    "1234567890";

namespace {

// Shared by the whole process; while it is empty, output names are used as they stand.
std::string g_workingFolder;

// The order must match the enum below: Import looks up each name by its index here and stores the
// position it finds under the same index.
const char* const kColumns[] = {"String ID", "Translation", "File", "Section", "Comment"};
enum Column { COL_ID, COL_TRANSLATION, COL_FILE, COL_SECTION, COL_COMMENT };

constexpr int kButtonsOk = 0;
constexpr int kButtonsOkCancel = 1;
constexpr int kIconInformation = 0;
constexpr int kIconError = 2;
constexpr int kIconQuestion = 3;

using OutputFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Creates a temporary output file only where nothing of that name is: a stale one (or a link put in
// its place) is removed first, never followed, and the file is then created exclusively, so a link
// made in between fails the creation instead of redirecting the write.
OutputFile CreateTemporary(const std::string& path) {
  // With an error code, a missing file does not throw. Other failures can be ignored here, because
  // the exclusive open below then fails on whatever is still in place.
  std::error_code ec;
  if (std::filesystem::remove(Vyr::ToNativePath(path), ec))
    Vyr::Log(Vyr::LOG_WARNING, "CSV Importer: removed a stale %s before writing", path.c_str());
  return OutputFile(Vyr::FOpenUtf8(path, "wbx"), &std::fclose);
}

std::string InWorkingFolder(const std::string& name) {
  return g_workingFolder.empty() ? name : g_workingFolder + "/" + name;
}

// The next UTF-8 code point at `i`, which moves past it; a bad byte reads as itself.
uint32_t NextCodePoint(const std::string& text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  // The lead byte tells how many continuation bytes follow, and the mask below strips its length
  // bits. For the bytes C3 A9, `extra` is 1, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // ASCII, a stray continuation byte and a sequence cut off by the end of the text all advance by
  // one byte, so callers' loops always move on.
  if (lead < 0xC0 || i + extra >= text.size()) {
    ++i;
    return lead;
  }
  uint32_t value = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    // Just the lead byte is consumed, so the byte that broke the sequence is decoded afresh on the
    // next call.
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return lead;
    }
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return value;
}

// Built on first use and then shared. It holds code points rather than bytes, so it has to be
// queried with what NextCodePoint returns.
const std::set<uint32_t>& FontCheckSet() {
  static const std::set<uint32_t> set = [] {
    std::set<uint32_t> chars = {'\t', '\n', '\r', ' '};
    std::string all = StandardFontChars;
    for (size_t i = 0; i < all.size();) chars.insert(NextCodePoint(all, i));
    return chars;
  }();
  return set;
}

bool IsBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Text mode of the original platform: every line feed is stored as CR LF.
std::string ToTextMode(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// True when the file `name` resolves, links followed, to a place inside the working folder.
bool ResolvesInside(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The weakly canonical form resolves links in the part of the path that exists and keeps the
  // rest, so a target not yet created can be checked too.
  fs::path base = fs::weakly_canonical(DiskUtils::ToAbsolutePath(g_workingFolder.empty() ? "." : g_workingFolder), ec);
  if (ec) return false;
  fs::path target = fs::weakly_canonical(DiskUtils::ToAbsolutePath(InWorkingFolder(name)), ec);
  if (ec) return false;
  fs::path relative = target.lexically_relative(base);
  // The first component is compared whole: from base /a/b, the target /a/c/x gives "../c/x" and is
  // refused, while a folder named "..x" inside the base is accepted.
  return !relative.empty() && *relative.begin() != "..";
}

void Fail(const std::string& text) { OrvUtils::ShowMessageBox("Error", text, kButtonsOk, kIconError); }

// Checks the line of a statement; appends its messages.
void ValidateLine(const std::string& line, int number, const std::vector<Rule>& rules, std::string& errors,
                  int& counter) {
  // The checks on shape come first and stop at the first error, because the tag and character
  // checks need the positions of both quotes.
  const std::string prefix = "Syntax error in line " + std::to_string(number);
  size_t equals = line.find('=');
  if (equals == std::string::npos) {
    errors += prefix + ": missing '='\n";
    return;
  }
  size_t open = equals + 1;
  while (open < line.size() && IsBlank(line[open])) ++open;
  if (open >= line.size() || line[open] != '"') {
    errors += prefix + ": missing opening '\"'\n";
    return;
  }
  size_t close = std::string::npos;
  for (size_t i = open + 1; i < line.size(); ++i) {
    // A quote after a backslash belongs to the text. The search starts right behind the opening
    // quote, so an empty string closes at once.
    if (line[i] == '"' && line[i - 1] != '\\') {
      close = i;
      break;
    }
  }
  if (close == std::string::npos) {
    errors += prefix + ": missing closing '\"'\n";
    return;
  }
  // After the closing quote only blanks may follow, up to a '#' that starts a comment.
  for (size_t i = close + 1; i < line.size() && line[i] != '#'; ++i) {
    if (!IsBlank(line[i])) {
      errors += prefix + ": characters after string definition\n";
      return;
    }
  }

  // A rule adds its message at most once per line, however often it matches, but several rules can
  // report the same line.
  for (const Rule& rule : rules)
    if (std::regex_search(line, rule.pattern)) errors += prefix + ": " + rule.message + "\n";

  size_t from = open + 1;
  for (;;) {
    size_t tag = line.find("\\^", from);
    if (tag == std::string::npos || tag + 3 > close) break;
    // A backslash with two carets is not a colour tag and is stepped over.
    if (line[tag + 2] == '^') {
      from = tag + 3;
      continue;
    }
    // A colour tag is a backslash, a caret and six hex digits, all before the closing quote:
    // \^FF8800 passes, while \^12 right before the quote is malformed. The first bad tag ends the
    // search, so a line reports one at most.
    bool good = tag + 7 < close;
    for (size_t k = tag + 2; good && k <= tag + 7; ++k) good = IsHexDigit(line[k]);
    if (!good) {
      errors += prefix + ": malformed color tag\n";
      break;
    }
    from = tag + 7;
  }

  // Unknown characters are no error and are merely counted, each once per line: a line with one
  // unknown letter three times and another once adds 2.
  std::set<uint32_t> missing;
  const std::set<uint32_t>& known = FontCheckSet();
  std::string text = line.substr(open + 1, close - open - 1);
  for (size_t i = 0; i < text.size();) {
    uint32_t c = NextCodePoint(text, i);
    if (!known.count(c)) missing.insert(c);
  }
  counter += static_cast<int>(missing.size());
}

// Writes the string-table statements of file `name`.
std::string StringFileText(const std::vector<std::vector<std::string>>& rows, const size_t (&col)[5],
                           const std::string& name) {
  std::string out;
  std::string section;
  // Row 0 is the header.
  for (size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    if (row[col[COL_FILE]] != name) continue;
    // A heading is written whenever the section changes between rows of this file, so a section
    // that comes back later gets its heading again. Rows with an empty section at the start get
    // none.
    if (row[col[COL_SECTION]] != section) {
      section = row[col[COL_SECTION]];
      out += "\n## " + section + "\n\n";
    }
    const std::string& id = row[col[COL_ID]];
    const std::string& translation = row[col[COL_TRANSLATION]];
    // An untranslated row leaves no statement, and its comment is dropped with it.
    if (id.empty() || translation.empty()) continue;
    if (!row[col[COL_COMMENT]].empty()) out += "# " + row[col[COL_COMMENT]] + "\n";
    // The translation is copied without escaping, so its inner quotes must already carry a
    // backslash. A bare one, as in say "hi", closes the string early, and ValidateLine then
    // reports characters after the definition.
    out += id + " = \"" + translation + "\"\n";
  }
  return out;
}

std::string PlainFileText(const std::vector<std::vector<std::string>>& rows, const size_t (&col)[5],
                          const std::string& name) {
  // The cells are joined in row order with nothing between them, so line breaks have to be part of
  // the cells.
  std::string out;
  for (size_t r = 1; r < rows.size(); ++r)
    if (rows[r][col[COL_FILE]] == name) out += rows[r][col[COL_TRANSLATION]];
  return out;
}

}  // namespace

void SetWorkingFolder(const std::string& folder) { g_workingFolder = folder; }

// The patterns see the closing quote as well. A line ending in \m1." matches the fourth rule, as
// the quote is one of the up to three characters after \m; with \m1.5" there are four, and it
// passes.
std::vector<Rule> BuildRules() {
  const auto flags = std::regex::extended | std::regex::optimize;
  return {
      {std::regex(R"(\\[^0-9mnrst\^\\"])", flags), "Unsupported tag (?)"},
      {std::regex(R"(\\sz$)", flags), "Malformed sprite tag (\\s?)"},
      {std::regex(R"(\\sz*[^0-z])", flags), "Malformed sprite tag (\\s?)"},
      {std::regex(R"(\\m.{0,3}$)", flags), "Unfinished new line tag at end (\\m?)"},
      {std::regex(R"(\\m[^0-9])", flags), "Malformed new line tag (\\m?)"},
      {std::regex(R"(\\m[0-9][^\.])", flags), "Malformed new line tag (\\m?)"},
      {std::regex(R"(\\m[0-9]\.[^0-9])", flags), "Malformed new line tag (\\m?)"},
  };
}

bool IsCsvFile(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return tail == ".csv";
}

// The length test keeps a bare ".utf8", which has no name before the ending, from counting.
bool IsStringFile(const std::string& name) { return name.size() > 5 && Vyr::EndsWith(name, ".utf8"); }

bool IsSafeOutputPath(const std::string& path) { return Vyr::FolderPackage::IsContainedName(path); }

std::string ValidateStringFile(const std::string& path, int& counter) {
  // Reset before the file is opened, so a failed read leaves 0. The message returned then is not
  // empty, and Import counts the file as failed.
  counter = 0;
  Vyr::StrongRef<Vyr::DiskFile> file(new Vyr::DiskFile(path, "rb"));
  std::string content;
  if (!file->IsOpen() || !Vyr::ReadWholeFile(file.Get(), content, Vyr::kMaxTextFileBytes)) return "Could not open file ";

  const std::vector<Rule> rules = BuildRules();
  std::string errors;
  int number = 0;
  size_t pos = 0;
  while (pos < content.size()) {
    // CR LF, a lone LF and a lone CR each end one line. In "a\r\nb" the first line ends at 1 and
    // the next starts at 3.
    size_t end = content.find_first_of("\r\n", pos);
    std::string line = content.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (end == std::string::npos)
      pos = content.size();
    else if (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n')
      pos = end + 2;
    else
      pos = end + 1;
    // Counted before blank and comment lines are skipped, so the reported numbers match those in a
    // text editor.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    ValidateLine(line, number, rules, errors, counter);
  }
  return errors;
}

void Import(const std::string& csvPath, bool allFiles) {
  Vyr::Log(Vyr::LOG_INFO, "CSV Importer started with arg: %s", csvPath.c_str());
  Vyr::CsvTable table = Vyr::ReadCsvFile(csvPath);
  if ((table.flags & Vyr::CsvTable::FLAG_ERROR) || table.rows.empty()) {
    Fail("Failed to process file '" + csvPath + "'\n\n" + table.error);
    return;
  }
  const std::vector<std::string>& header = table.rows.front();
  // Columns are found by exact header text, so they may stand in any order among others; if a
  // header occurs twice, the first one counts.
  size_t col[5];
  for (int c = 0; c < 5; ++c) {
    size_t found = 0;
    while (found < header.size() && header[found] != kColumns[c]) ++found;
    if (found == header.size()) {
      Fail("Failed to process file '" + csvPath + "'\n\nMissing column '" + kColumns[c] + "'");
      return;
    }
    col[c] = found;
  }

  // The set makes each file appear once, however many rows name it.
  std::set<std::string> names;
  for (size_t r = 1; r < table.rows.size(); ++r) {
    const std::string& name = table.rows[r][col[COL_FILE]];
    if (allFiles || IsStringFile(name)) names.insert(name);
  }
  // The names come from the file; a dropped file is imported at once. Nothing may be written
  // outside the working folder.
  for (const std::string& name : names) {
    // The first check looks at the name alone, the second at where links on the disk lead. One
    // refused name stops the whole import.
    if (!IsSafeOutputPath(name) || !ResolvesInside(name)) {
      Vyr::Log(Vyr::LOG_ERROR, "CSV Importer: refused output path %s", name.c_str());
      Fail("Failed to process file '" + csvPath + "'\n\nRefused output file '" + name +
           "': it must lie inside the working folder.");
      return;
    }
  }

  std::vector<std::string> existing;
  for (const std::string& name : names)
    if (DiskUtils::Exists(InWorkingFolder(name))) existing.push_back(name);
  if (!existing.empty()) {
    std::string text = std::to_string(existing.size()) + " out of " + std::to_string(names.size()) +
                       " exist.\n\nDo you want to overwrite following files?\n";
    for (const std::string& name : existing) text += "\n\t'" + name + "'";
    // A result of 0 is the consent to overwrite; anything else ends the import with no file
    // changed.
    if (OrvUtils::ShowMessageBox("Overwriting files", text, kButtonsOkCancel, kIconQuestion) != 0) return;
  }

  // Every file is written beside its target first; the targets are replaced only once all of them
  // could be opened, so a failure leaves every earlier file as it was.
  std::map<std::string, OutputFile> outputs;
  // Each file is closed before it is removed, since an open file cannot be deleted on every
  // platform. A null or already released handle is skipped by the reset, and a missing temporary
  // file is no error.
  auto discard = [&outputs] {
    for (auto& [name, file] : outputs) {
      file.reset();
      std::error_code ec;
      std::filesystem::remove(Vyr::ToNativePath(InWorkingFolder(name) + ".tmp"), ec);
    }
  };
  for (const std::string& name : names) {
    std::string target = InWorkingFolder(name);
    std::string parent = DiskUtils::GetParentPath(target);
    if (!parent.empty()) DiskUtils::MakeDirectories(parent);
    OutputFile file = CreateTemporary(target + ".tmp");
    bool open = file != nullptr;
    // Stored even when the open failed; the flag was taken before the move, which empties `file`.
    outputs.emplace(name, std::move(file));
    if (!open) {
      discard();
      Fail("Failed to open file '" + name + "' to write.");
      return;
    }
  }
  for (auto& [name, file] : outputs) {
    std::string text = IsStringFile(name) ? StringFileText(table.rows, col, name) : PlainFileText(table.rows, col, name);
    // The files are opened in binary mode, so the CR has to be added here.
    text = ToTextMode(text);
    bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // Releasing the handle first keeps the map from closing it a second time. The close stands
    // left of the && so that it also runs after a short write, and its result counts because
    // buffered bytes may fail only then.
    written = std::fclose(file.release()) == 0 && written;
    std::error_code ec;
    std::string target = Vyr::ToNativePath(InWorkingFolder(name));
    // The temporary file lies in the same folder as its target and is already closed, so the
    // rename replaces the target in one step.
    if (written) std::filesystem::rename(target + ".tmp", target, ec);
    if (!written || ec) {
      discard();
      Fail("Failed to open file '" + name + "' to write.");
      return;
    }
  }

  const std::string report = InWorkingFolder(kReportFileName);
  std::error_code ec;
  // The report is opened for appending below, so the old one must go first; after a run without
  // errors there is none.
  std::filesystem::remove(Vyr::ToNativePath(report), ec);
  int total = 0;
  int failedFiles = 0;
  for (const std::string& name : names) {
    if (!IsStringFile(name)) continue;
    int count = 0;
    // The file is read back from the disk, so the check covers what was really written, line ends
    // included.
    std::string errors = ValidateStringFile(InWorkingFolder(name), count);
    total += count;
    if (errors.empty()) continue;
    ++failedFiles;
    if (std::FILE* out = Vyr::FOpenUtf8(report, "ab")) {
      std::string entry = "Errors in file '" + name + "':\n" + errors + "\n";
      std::fwrite(entry.data(), 1, entry.size(), out);
      std::fclose(out);
    }
  }
  // Errors do not undo the import: the generated files stay in place, and this message takes the
  // place of the one about fonts.
  if (failedFiles > 0) {
    Fail("Errors in " + std::to_string(failedFiles) + " generated files.\n\nCheck file " + kReportFileName +
         " for more informations.");
    return;
  }
  // A single unknown character in any of the string files is enough to make `total` positive and
  // name TrueType fonts.
  OrvUtils::ShowMessageBox("Import complete",
                           std::string("Translation successfully imported.\n\nLanguage will use ") +
                               (total > 0 ? "TrueType fonts." : "standard fonts."),
                           kButtonsOk, kIconInformation);
}

}  // namespace OrvTranslationImporter
