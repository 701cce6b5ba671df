// Self-registration of Quandel.ocx under HKEY_CLASSES_ROOT and its exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "controls/quandel/quandel_ids.h"
#include "controls/quandel/tests/quandel_fixture.h"
#include "platform/com/host.h"
#include "platform/registry/registry.h"

namespace {

using platform::registry::Root;

// Checks the control library's self-registration under the classes root of the registry.
// DllRegisterServer must write exactly the listed entries for the control, its ProgID, its
// property page and its type library, and DllUnregisterServer must remove them again. The shared
// object must define only the four registration and factory exports, and DllCanUnloadNow must
// follow whether a control is alive. The key strings built here from the class and library ids are
// shared by every test.
const std::string kControlKey = "CLSID\\" + quandel::CLSID_Quandel.ToString();
const std::string kPageKey = "CLSID\\" + quandel::CLSID_QuandelPropPage.ToString();
const std::string kTypeLibKey = "TypeLib\\" + quandel::LIBID_QUANDELLib.ToString();

struct Entry {
  std::string key;
  std::string name;  // "" is the key's default value
  std::string value;
};

// The key is under the classes root, the name is a value within that key, and the value is the
// string it must hold. The server path is the build's QUANDEL_OCX, so InprocServer32 must name the
// very file the tests load.
std::vector<Entry> ExpectedEntries() {
  const std::string path = QUANDEL_OCX;
  return {
      {kControlKey, "", "Quandel Control"},
      {kControlKey + "\\ProgID", "", "QUANDEL.QuandelCtrl.1"},
      {kControlKey + "\\InprocServer32", "", path},
      {kControlKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kControlKey + "\\ToolboxBitmap32", "", path + ", 1"},
      {kControlKey + "\\MiscStatus", "", "0"},
      {kControlKey + "\\MiscStatus\\1", "", "131473"},
      {kControlKey + "\\TypeLib", "", quandel::LIBID_QUANDELLib.ToString()},
      {kControlKey + "\\Version", "", "1.0"},
      {"QUANDEL.QuandelCtrl.1", "", "Quandel Control"},
      {"QUANDEL.QuandelCtrl.1\\CLSID", "", quandel::CLSID_Quandel.ToString()},
      {kPageKey, "", "Quandel Property Page"},
      {kPageKey + "\\InprocServer32", "", path},
      {kPageKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
  };
}

// An empty optional never equals S_OK, so a call that yields no result fails the assertions.
std::optional<platform::com::HRESULT> Call(const char* exportName) {
  return platform::com::CallRegistrationExport(QUANDEL_OCX, exportName);
}

TEST(QuandelRegistration, WritesTheClassEntriesAndRemovesThemAgain) {
  ASSERT_EQ(Call("DllRegisterServer"), platform::com::S_OK);
  for (const Entry& e : ExpectedEntries()) {
    EXPECT_EQ(platform::registry::GetString(Root::ClassesRoot, e.key, e.name), e.value) << e.key << " " << e.name;
  }
  EXPECT_TRUE(platform::registry::KeyExists(Root::ClassesRoot, kControlKey + "\\Control"));
  EXPECT_TRUE(platform::registry::KeyExists(Root::ClassesRoot, kTypeLibKey + "\\1.0"));
  // Nothing beyond the listed entries under the two classes.
  const std::vector<std::string> controlSubkeys{"Control", "InprocServer32", "MiscStatus", "ProgID",
                                                "ToolboxBitmap32", "TypeLib", "Version"};
  // The result is compared with an ordered list, so any extra or missing subkey under the
  // control's class fails.
  EXPECT_EQ(platform::registry::SubkeyNames(Root::ClassesRoot, kControlKey), controlSubkeys);
  EXPECT_EQ(platform::registry::SubkeyNames(Root::ClassesRoot, kPageKey), std::vector<std::string>{"InprocServer32"});
  // The empty name is the default value, so InprocServer32 may hold only the path and the
  // threading model.
  EXPECT_EQ(platform::registry::ValueNames(Root::ClassesRoot, kControlKey + "\\InprocServer32"),
            (std::vector<std::string>{"", "ThreadingModel"}));
  EXPECT_TRUE(platform::registry::ValueNames(Root::ClassesRoot, kControlKey + "\\Control").empty());

  ASSERT_EQ(Call("DllUnregisterServer"), platform::com::S_OK);
  // Each key must be gone, not just emptied, including the whole type library key.
  for (const std::string& key : {kControlKey, kPageKey, std::string("QUANDEL.QuandelCtrl.1"), kTypeLibKey}) {
    EXPECT_FALSE(platform::registry::KeyExists(Root::ClassesRoot, key)) << key;
  }

  // Leave the library registered for the tests that create controls.
  ASSERT_EQ(Call("DllRegisterServer"), platform::com::S_OK);
}

TEST(QuandelRegistration, ExportsExactlyTheFourEntryPoints) {
  std::set<std::string> exported;
  // nm prints an address, a type letter and a name for each defined dynamic symbol, and fscanf
  // reads those three fields until one does not match.
  const std::string command = std::string("nm -D --defined-only ") + QUANDEL_OCX;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char address[64];
  char type[8];
  char name[256];
  while (fscanf(pipe, "%63s %7s %255s", address, type, name) == 3) exported.insert(name);
  pclose(pipe);
  EXPECT_EQ(exported, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                              "DllUnregisterServer"}));
}

TEST(QuandelRegistration, GivesItsFactoryForItsClassOnlyAndUnloadsWhenNoControlLives) {
  void* library = dlopen(QUANDEL_OCX, RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(library, "DllGetClassObject"));
  auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(library, "DllCanUnloadNow"));
  ASSERT_NE(getClassObject, nullptr);
  ASSERT_NE(canUnloadNow, nullptr);

  platform::com::ClassFactory* factory = nullptr;
  // The property page is registered by this library, but its class id must still be refused, and
  // the out pointer must stay null.
  EXPECT_EQ(getClassObject(&quandel::CLSID_QuandelPropPage, &factory), platform::com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);
  ASSERT_EQ(getClassObject(&quandel::CLSID_Quandel, &factory), platform::com::S_OK);
  ASSERT_NE(factory, nullptr);

  // With no control alive this must be S_OK, S_FALSE while the hosted control in the inner scope
  // exists, and S_OK again once that control is destroyed.
  EXPECT_EQ(canUnloadNow(), platform::com::S_OK);
  {
    quandel::testing::HostedQuandel hosted(40, 20);
    EXPECT_EQ(canUnloadNow(), platform::com::S_FALSE);
  }
  EXPECT_EQ(canUnloadNow(), platform::com::S_OK);
  dlclose(library);
}

}  // namespace
