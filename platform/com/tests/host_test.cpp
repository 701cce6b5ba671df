/*
 * Runs the host against the test library in its three builds, each test inside its own registry
 * prefix. A registered working library makes a control that keeps its properties. An unregistered
 * class, a missing or non-ELF file and a library without the class all fail with
 * CLASS_E_CLASSNOTAVAILABLE and a telling message. CallRegistrationExport tells a missing export
 * from a library that does not load.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <fstream>

#include "platform/com/host.h"
#include "platform/com/tests/com_testing.h"
#include "platform/com/tests/test_library_ids.h"
#include "platform/registry/registry.h"

namespace {

using namespace platform::com;
namespace reg = platform::registry;

// CreateControl reads the library path from this key; tests write it directly to point the class
// at a chosen file.
const std::string kServerKey = "CLSID\\" + com_test::kClsid.ToString() + "\\InprocServer32";

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps gtest from running the test body, so no test runs without its
    // own prefix.
    if (!prefix_.Ok()) FAIL() << "no temporary prefix";
  }
  // Expects creation of the test class to fail with the given code.
  static void ExpectCreationFails(HRESULT code, const std::string& messagePart) {
    try {
      CreateControl(com_test::kClsid, ControlSite{});
      // Reached only if CreateControl returned; any exception other than ComError escapes and
      // fails the test as well.
      ADD_FAILURE() << "the control was created";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Code(), code);
      EXPECT_NE(std::string(error.what()).find(messagePart), std::string::npos) << error.what();
    }
  }
  com_testing::TempPrefix prefix_;
};

TEST_F(HostTest, ARegisteredLibraryMakesItsControlWithTheStoredProperties) {
  ASSERT_EQ(CallRegistrationExport(COM_TEST_WORKING, "DllRegisterServer"), S_OK);
  EXPECT_EQ(reg::GetString(reg::Root::ClassesRoot, kServerKey, ""), COM_TEST_WORKING);

  ControlSite site;
  site.stored["Value"] = std::string("from the template");
  auto control = CreateControl(com_test::kClsid, site);
  ASSERT_NE(control, nullptr);
  // Property 1 starts from the site's stored "Value" rather than the control's own default.
  EXPECT_EQ(control->GetProperty(1), Variant(std::string("from the template")));
  control->SetProperty(1, std::int32_t{42});
  EXPECT_EQ(control->GetProperty(1), Variant(std::int32_t{42}));
  EXPECT_THROW(control->GetProperty(2), ComError);
}

TEST_F(HostTest, ALibraryThatMadeAControlStaysLoaded) {
  ASSERT_EQ(CallRegistrationExport(COM_TEST_WORKING, "DllRegisterServer"), S_OK);
  CreateControl(com_test::kClsid, ControlSite{}).reset();
  // RTLD_NOLOAD returns a handle only for an object already loaded and adds a reference, which the
  // dlclose below releases.
  void* handle = dlopen(COM_TEST_WORKING, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(handle, nullptr);
  if (handle) dlclose(handle);
}

TEST_F(HostTest, AnUnregisteredClassIsNotAvailable) {
  ExpectCreationFails(CLASS_E_CLASSNOTAVAILABLE, "not registered");
}

TEST_F(HostTest, AnUnregisteredLibraryNoLongerMakesControls) {
  ASSERT_EQ(CallRegistrationExport(COM_TEST_WORKING, "DllRegisterServer"), S_OK);
  ASSERT_EQ(CallRegistrationExport(COM_TEST_WORKING, "DllUnregisterServer"), S_OK);
  ExpectCreationFails(CLASS_E_CLASSNOTAVAILABLE, "not registered");
}

TEST_F(HostTest, ALibraryPathThatDoesNotLoadFailsCleanly) {
  // First a file that exists but is not a shared object, then a path with no file; both must give
  // the same code and message.
  const auto notALibrary = prefix_.Path() / "Broken.ocx";
  std::ofstream(notALibrary) << "not an ELF file\n";
  reg::SetString(reg::Root::ClassesRoot, kServerKey, "", notALibrary.string());
  ExpectCreationFails(CLASS_E_CLASSNOTAVAILABLE, "cannot load");

  reg::SetString(reg::Root::ClassesRoot, kServerKey, "", (prefix_.Path() / "Missing.ocx").string());
  ExpectCreationFails(CLASS_E_CLASSNOTAVAILABLE, "cannot load");
}

TEST_F(HostTest, ALibraryWithoutTheClassFailsCleanly) {
  // Points the class at a library that loads but refuses every class in DllGetClassObject, without
  // registering it.
  reg::SetString(reg::Root::ClassesRoot, kServerKey, "", COM_TEST_CLASSLESS);
  ExpectCreationFails(CLASS_E_CLASSNOTAVAILABLE, "has no class");
}

TEST_F(HostTest, ALibraryWithoutRegistrationExportsGivesNothing) {
  // Seeded with text so the test sees the load error cleared for a library that loads but lacks
  // the export.
  std::string loadError = "stale";
  EXPECT_EQ(CallRegistrationExport(COM_TEST_BARE, "DllRegisterServer", &loadError), std::nullopt);
  EXPECT_EQ(loadError, "");
  EXPECT_EQ(CallRegistrationExport(COM_TEST_BARE, "DllUnregisterServer"), std::nullopt);
  EXPECT_EQ(com_testing::ClassesRootEntries(), std::vector<com_testing::Entry>{});
}

TEST_F(HostTest, ALibraryThatDoesNotLoadGivesNothingAndTheLoadersText) {
  std::string loadError;
  const std::string missing = (prefix_.Path() / "Missing.ocx").string();
  EXPECT_EQ(CallRegistrationExport(missing, "DllRegisterServer", &loadError), std::nullopt);
  EXPECT_NE(loadError.find("Missing.ocx"), std::string::npos) << loadError;
}

TEST_F(HostTest, TheExportsOwnResultComesBack) {
  // The classless library registers itself like any other.
  EXPECT_EQ(CallRegistrationExport(COM_TEST_CLASSLESS, "DllRegisterServer"), S_OK);
  // A store it cannot read makes its registration fail with its own code.
  std::filesystem::remove_all(prefix_.Path());
  // A directory where the classes-root store file belongs makes every read fail, so the library's
  // own registration returns its type-library code.
  std::filesystem::create_directories(reg::StorePath(reg::Root::ClassesRoot));
  EXPECT_EQ(CallRegistrationExport(COM_TEST_CLASSLESS, "DllRegisterServer"), SELFREG_E_TYPELIB);
}

}  // namespace
