#pragma once
// The launcher's persistent key/value store: an XML file whose nested elements are keys and whose
// "val" attributes hold the values. Paths are "section\key" (deeper paths name nested elements).
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;

class Registry {
 public:
  virtual ~Registry() = default;
  virtual std::string GetValue(const std::string& key, const std::string& section, const std::string& defaultValue) = 0;
  virtual std::vector<std::string> GetValues(const std::vector<std::string>& keys, const std::string& section,
                                             const std::string& defaultValue) = 0;
  virtual bool SetValue(const std::string& key, const std::string& value, const std::string& section) = 0;
  // The number of keys that could not be stored; `values` holds at least as many entries as `keys`.
  virtual int SetValues(const std::vector<std::string>& keys, const std::vector<std::string>& values,
                        const std::string& section) = 0;
  virtual bool RemoveValue(const std::string& key, const std::string& section) = 0;
  virtual int RemoveValues(const std::vector<std::string>& keys, const std::string& section) = 0;
  // (name, value) of the children of the path's element that carry a value, in document order.
  virtual std::vector<std::pair<std::string, std::string>> ListValues(const std::string& key,
                                                                      const std::string& section) = 0;
  // Names of all children of the path's element, in document order.
  virtual std::vector<std::string> ListKeys(const std::string& key, const std::string& section) = 0;
};

class FileRegistry : public Registry {
 public:
  // Reads the file once; a missing or unusable file leaves an empty registry and nothing on disk.
  explicit FileRegistry(const std::string& path);
  ~FileRegistry() override;

  std::string GetValue(const std::string& key, const std::string& section, const std::string& defaultValue) override;
  std::vector<std::string> GetValues(const std::vector<std::string>& keys, const std::string& section,
                                     const std::string& defaultValue) override;
  bool SetValue(const std::string& key, const std::string& value, const std::string& section) override;
  int SetValues(const std::vector<std::string>& keys, const std::vector<std::string>& values,
                const std::string& section) override;
  bool RemoveValue(const std::string& key, const std::string& section) override;
  int RemoveValues(const std::vector<std::string>& keys, const std::string& section) override;
  std::vector<std::pair<std::string, std::string>> ListValues(const std::string& key,
                                                              const std::string& section) override;
  std::vector<std::string> ListKeys(const std::string& key, const std::string& section) override;

  // True when the file held a registry.
  bool Load();
  // Writes the whole document through a temporary file that replaces the old one when complete.
  bool Save();
  // The file that later saves write (a registry read from elsewhere is kept in the user's file).
  void WriteTo(const std::string& path);
  // `first` and `second` joined with one backslash, outer backslashes dropped.
  static std::string JoinKeyPath(const std::string& first, const std::string& second);
  TiXmlElement* FindElement(const std::string& path);
  // Creates the missing elements of the path; null for an empty path or one whose names the file
  // could not hold.
  TiXmlElement* FindOrCreateElement(const std::string& path);
  // The document as it would be written to the file.
  std::string Print() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
