/*
 * Runs the library's registration export and checks each registry value it writes under the
 * control, property page, ProgID and type library keys, that the control key has exactly the
 * expected subkeys, and that unregistering removes all four roots before registering once more.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/pelmora/pelmora_ids.h"
#include "controls/pelmora/tests/pelmora_fixture.h"
#include "platform/com/host.h"
#include "platform/registry/registry.h"

namespace {

namespace reg = platform::registry;
constexpr reg::Root kRoot = reg::Root::ClassesRoot;

// Keys are built from the ids' string form, so they follow any change to the class ids.
const std::string kControl = "CLSID\\" + pelmora::CLSID_Pelmora.ToString();
const std::string kPage = "CLSID\\" + pelmora::CLSID_PelmoraPropPage.ToString();
const std::string kTypeLib = "TypeLib\\" + pelmora::LIBID_PELMORALib.ToString();

// An empty name selects the key's default value.
std::optional<std::string> Value(const std::string& key, const char* name = "") { return reg::GetString(kRoot, key, name); }

TEST(Registration, WritesTheClassEntriesAndRemovesThemAgain) {
  // Registered here again so this test does not depend on whether EnsureRegistered has already
  // run.
  ASSERT_EQ(platform::com::CallRegistrationExport(PELMORA_OCX, "DllRegisterServer"), platform::com::S_OK);
  const std::string path = PELMORA_OCX;
  struct Entry {
    std::string key;
    const char* name;
    std::string value;
  };
  const std::vector<Entry> table{
      {kControl, "", "Pelmora Control"},
      {kControl + "\\ProgID", "", "PELMORA.PelmoraCtrl.1"},
      {kControl + "\\InprocServer32", "", path},
      {kControl + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kControl + "\\ToolboxBitmap32", "", path + ", 1"},
      {kControl + "\\MiscStatus", "", "0"},
      {kControl + "\\MiscStatus\\1", "", "131473"},
      {kControl + "\\TypeLib", "", pelmora::LIBID_PELMORALib.ToString()},
      {kControl + "\\Version", "", "1.0"},
      {"PELMORA.PelmoraCtrl.1", "", "Pelmora Control"},
      {"PELMORA.PelmoraCtrl.1\\CLSID", "", pelmora::CLSID_Pelmora.ToString()},
      {kPage, "", "Pelmora Property Page"},
      {kPage + "\\InprocServer32", "", path},
      {kPage + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kTypeLib + "\\1.0", "", "Pelmora ActiveX Control module"},
  };
  // Each mismatch reports its key and value name.
  for (const Entry& e : table) EXPECT_EQ(Value(e.key, e.name), e.value) << e.key << " " << e.name;
  EXPECT_TRUE(reg::KeyExists(kRoot, kControl + "\\Control"));
  // Compared as an ordered list, so an extra subkey or a different order fails.
  EXPECT_EQ(reg::SubkeyNames(kRoot, kControl), (std::vector<std::string>{"Control", "InprocServer32", "MiscStatus",
                                                                          "ProgID", "ToolboxBitmap32", "TypeLib",
                                                                          "Version"}));
  // Not insertable: hosts list it only as a control.
  EXPECT_FALSE(reg::KeyExists(kRoot, kControl + "\\Insertable"));

  ASSERT_EQ(platform::com::CallRegistrationExport(PELMORA_OCX, "DllUnregisterServer"), platform::com::S_OK);
  // Each root key must be gone, not just emptied.
  for (const std::string& key : {kControl, kPage, std::string("PELMORA.PelmoraCtrl.1"), kTypeLib}) {
    EXPECT_FALSE(reg::KeyExists(kRoot, key)) << key;
  }
  // Later tests create the control through the registry.
  ASSERT_EQ(platform::com::CallRegistrationExport(PELMORA_OCX, "DllRegisterServer"), platform::com::S_OK);
}

}  // namespace
