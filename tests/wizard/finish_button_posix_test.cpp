// Finish on the workstation when the registry cannot be written: here the
// registry is a file, and a full disk is a file size limit.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/settings_keys.h"
#include "support/file_limit_posix.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

TEST(FinishWorkstation, ARegistryThatCannotBeWrittenKeepsTheWindowOpen) {
  WizardFixture f;
  const std::string folder = f.Folder("Work Station");
  std::filesystem::create_directories(folder);
  WalkTo(f, Page::tabP2PWorkstationFinished, folder);
  const std::string hive = f.root.File("config/tellwick/hkcu.reg");
  const std::string before = ReadText(hive);
  ASSERT_NE(before, "") << "the folder prefill leaves the product's key";

  {
    // Room for the INI file, none for the registry's new key.
    const FileSizeLimit fullDisk(before.size() + 10);
    f.form.Press("btnFinish");
  }

  EXPECT_FALSE(f.form.Closed());
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"error: Failed to create key Software\\Orvane\\Tellwick\\General."});
  EXPECT_EQ(ReadText(hive), before);
  EXPECT_EQ(ReadText(simtest::Join(folder, "TELLWICK.INI")), "[Settings]\nDataDirectory=\\\\HOST\\TellwickData\n");
}

}  // namespace
}  // namespace tw::test
