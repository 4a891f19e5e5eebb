#pragma once
// Expert switches kept in a hand-edited text file in the user's settings folder: one line per
// option, name = "value" # description. The file is rewritten at every start with every known
// option. A copy beside the program (a developer's switches) is read over it and taken into it.
#include <string>
#include <vector>

#include "engine/core/singleton.h"

class OrvModConfig {
 public:
  struct Option {
    std::string name;
    std::string value;
    std::string description;
  };

  static constexpr const char* kFileName = "dsk_custom_settings.txt";
  // Written by older builds; removed unread at start-up.
  static constexpr const char* kOldFileName = "custom_settings_dsk.txt";

  // Reads the file into the typed fields; true when it could be opened.
  bool Load();
  // Rebuilds the option list from the fields and writes the file; true when it was written. The
  // old file stays whole when writing fails.
  bool Save();
  // The eight launcher options with the decimal texts of their fields, then the subclass's own.
  void BuildOptionList();
  const std::vector<Option>& GetOptions() const { return options_; }

  // The whole text must be one integer in base-detecting syntax ("0x" hexadecimal, leading 0
  // octal), within 32 bits. The two extreme values are refused and set the field to 0.
  static bool ParseOptionInt(const std::string& text, int& field);

  // The folder that holds the files (OrvSettingsFolder); empty for the user's. Tests redirect it.
  static void SetFolder(const std::string& folder);
  static std::string FilePath(const char* name);

  int feedbackWidget = 1;
  int dungeonColoring = 1;
  int keyboardBacklight = 50;
  int dungeonShake = 1;
  float cursorScale = 1.0f;
  int achievementsEnabled = 1;
  int launcherGUI = 1;
  int skipToGame = 0;

 protected:
  // Parses the subclass's options from the list into its fields.
  virtual void ReadOptions() = 0;
  // Appends the subclass's option records to the list.
  virtual void AddOptions() = 0;
  // Kept non-virtual, as the configuration is destroyed through its most derived class.
  ~OrvModConfig() = default;

  std::vector<Option> options_;

 private:
  // Takes the values of the options a file names; false when it cannot be opened.
  bool ReadStatements(const std::string& path);
  bool programCopyRead_ = false;
};

class DuskvaneConfig : public OrvModConfig, public Vyr::Singleton<DuskvaneConfig> {
 public:
  // The configuration; the first call builds the options, reads the file and writes it back.
  static DuskvaneConfig* Instance();

  int videoBackground = 1;
  int gameAnalytics = 1;
  int skipFadeTransitions = 0;
  // The seed of a battle the game starts straight after its main menu opens; 0: none.
  int debugBattle = 0;

  // A seed written as a whole number in decimal digits; anything else is refused.
  static bool ParseSeed(const std::string& text, int& seed);

 protected:
  void ReadOptions() override;
  void AddOptions() override;
};
