// The three outside control libraries register and unregister themselves
// through their own exports, and the host finds them by class id.
#include <gtest/gtest.h>

#include <QWidget>

#include "calendar/controls/brovik.h"
#include "calendar/controls/feldora.h"
#include "calendar/controls/lintaro.h"
#include "controls/brovik/brovik_ids.h"
#include "controls/feldora/feldora_ids.h"
#include "controls/lintaro/lintaro_ids.h"
#include "platform/com/host.h"
#include "platform/com/tests/com_testing.h"
#include "platform/registry/registry.h"

namespace {

using platform::com::Guid;
namespace reg = platform::registry;
// Every key read below is looked up under the classes root.
constexpr auto kRoot = reg::Root::ClassesRoot;

// One row per outside control library: its display name, the file the registration exports are
// called in, and the ids it must register; the name also builds the expected descriptions, such as
// "Feldora Control" and "_DFeldora".
struct Library {
  const char* name;
  const char* path;
  Guid clsid;
  Guid page;
  Guid libid;
  Guid dispatch;
  Guid events;
  const char* progId;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const Library& row, std::ostream* out) { *out << row.name; }

// Each test gets its own TempPrefix; a fatal failure in SetUp makes gtest skip the test body, so
// no library is registered when the prefix could not be made.
class ControlLibrary : public ::testing::TestWithParam<Library> {
 protected:
  void SetUp() override {
    if (!prefix_.Ok()) FAIL() << "no temporary prefix";
  }
  // Constructed with the fixture, so it exists before SetUp checks it and lasts until the test
  // body has ended.
  com_testing::TempPrefix prefix_;
};

// Registers the library, checks each key it should write and their total count, then unregisters
// and expects only the three parent keys to be left.
TEST_P(ControlLibrary, RegistersItsTypeLibraryAndClassesAndRemovesThemAgain) {
  const Library& lib = GetParam();
  // ASSERT, so a failed registration stops the test before any lookup runs.
  ASSERT_EQ(platform::com::CallRegistrationExport(lib.path, "DllRegisterServer"), platform::com::S_OK);

  const std::string name = lib.name;
  // The empty value name used in the lookups below reads the key's default value.
  const std::string cls = "CLSID\\" + lib.clsid.ToString();
  const std::string version = "TypeLib\\" + lib.libid.ToString() + "\\1.0";
  // For the Feldora row this default value must read "Feldora Control".
  EXPECT_EQ(reg::GetString(kRoot, cls, ""), name + " Control");
  EXPECT_EQ(reg::GetString(kRoot, cls + "\\InprocServer32", ""), lib.path);
  EXPECT_EQ(reg::GetString(kRoot, cls + "\\InprocServer32", "ThreadingModel"), "Apartment");
  EXPECT_EQ(reg::GetString(kRoot, cls + "\\ProgID", ""), lib.progId);
  EXPECT_EQ(reg::GetString(kRoot, cls + "\\TypeLib", ""), lib.libid.ToString());
  EXPECT_EQ(reg::GetString(kRoot, cls + "\\MiscStatus\\1", ""), "131473");
  EXPECT_TRUE(reg::KeyExists(kRoot, cls + "\\Control"));
  // The ProgID key must point back to the same class id that the class's own ProgID subkey names.
  EXPECT_EQ(reg::GetString(kRoot, std::string(lib.progId) + "\\CLSID", ""), lib.clsid.ToString());
  EXPECT_EQ(reg::GetString(kRoot, "CLSID\\" + lib.page.ToString(), ""), name + " Property Page");
  EXPECT_EQ(reg::GetString(kRoot, version, ""), name + " ActiveX Control module");
  EXPECT_EQ(reg::GetString(kRoot, version + "\\409\\win32", ""), lib.path);
  // For the Brovik row the two interfaces must be named "_DBrovik" and "_DBrovikEvents".
  EXPECT_EQ(reg::GetString(kRoot, "Interface\\" + lib.dispatch.ToString(), ""), "_D" + name);
  EXPECT_EQ(reg::GetString(kRoot, "Interface\\" + lib.events.ToString(), ""), "_D" + name + "Events");
  // The same entries as every control library writes: nothing more.
  EXPECT_EQ(com_testing::ClassesRootEntries().size(), 58u);

  // After unregistering, the only entries left are CLSID, Interface and TypeLib, so every key the
  // library wrote beneath them must be gone.
  ASSERT_EQ(platform::com::CallRegistrationExport(lib.path, "DllUnregisterServer"), platform::com::S_OK);
  EXPECT_EQ(com_testing::ClassesRootEntries(),
            (std::vector<com_testing::Entry>{{"CLSID", "", "", false}, {"Interface", "", "", false}, {"TypeLib", "", "", false}}));
}

// DllCanUnloadNow must answer S_FALSE while a control made from the library exists and S_OK once
// the last one is destroyed.
TEST_P(ControlLibrary, CanBeUnloadedOnlyWhileNoControlLives) {
  const Library& lib = GetParam();
  ASSERT_EQ(platform::com::CallRegistrationExport(lib.path, "DllRegisterServer"), platform::com::S_OK);
  QWidget host;
  // The site gives the host widget as parent, id 1, an 80 by 20 rectangle at the origin, no stored
  // properties and no event sink.
  auto control = platform::com::CreateControl(lib.clsid, platform::com::ControlSite{&host, 1, {0, 0, 80, 20}, {}, nullptr});
  EXPECT_EQ(platform::com::CallRegistrationExport(lib.path, "DllCanUnloadNow"), platform::com::S_FALSE);
  // Destroys the only control, which is what lets the second call answer S_OK.
  control.reset();
  EXPECT_EQ(platform::com::CallRegistrationExport(lib.path, "DllCanUnloadNow"), platform::com::S_OK);
}

// Destroying the parent widget first leaves the control object alive without a window: Widget()
// must then return null and a property read must throw ComError.
TEST_P(ControlLibrary, AControlWhoseWindowWentFirstAnswersWithAnError) {
  const Library& lib = GetParam();
  ASSERT_EQ(platform::com::CallRegistrationExport(lib.path, "DllRegisterServer"), platform::com::S_OK);
  auto host = std::make_unique<QWidget>();
  auto control = platform::com::CreateControl(lib.clsid, platform::com::ControlSite{host.get(), 1, {0, 0, 80, 20}, {}, nullptr});
  host.reset();  // takes the control's window with it
  EXPECT_EQ(control->Widget(), nullptr);
  EXPECT_THROW(control->GetProperty(3), platform::com::ComError);
}

// Runs every ControlLibrary test once for each of the three libraries; the lambda names each
// instance after its row, so a run shows for example ".../Brovik".
INSTANTIATE_TEST_SUITE_P(
    Outside, ControlLibrary,
    ::testing::Values(Library{"Feldora", FELDORA_OCX, feldora::CLSID_Feldora, feldora::CLSID_FeldoraPropPage,
                              feldora::LIBID_FELDORALib, feldora::DIID__DFeldora, feldora::DIID__DFeldoraEvents,
                              feldora::kFeldoraProgId},
                      Library{"Brovik", BROVIK_OCX, brovik::CLSID_Brovik, brovik::CLSID_BrovikPropPage,
                              brovik::LIBID_BROVIKLib, brovik::DIID__DBrovik, brovik::DIID__DBrovikEvents,
                              brovik::kBrovikProgId},
                      Library{"Lintaro", LINTARO_OCX, lintaro::CLSID_Lintaro, lintaro::CLSID_LintaroPropPage,
                              lintaro::LIBID_LINTAROLib, lintaro::DIID__DLintaro, lintaro::DIID__DLintaroEvents,
                              lintaro::kLintaroProgId}),
    [](const auto& row) { return std::string(row.param.name); });

// No registration export is called in this test, so each wrapper constructor must throw ComError
// with CLASS_E_CLASSNOTAVAILABLE.
TEST(ControlHosting, AClassIdThatIsNotRegisteredMakesCreationFail) {
  com_testing::TempPrefix prefix;
  ASSERT_TRUE(prefix.Ok());
  // The site's contents do not matter: every constructor is expected to throw before using it.
  const platform::com::ControlSite site{};
  // Each lambda builds one wrapper in its own scope, so a single try block inside the loop checks
  // all three libraries in turn.
  for (const auto& create : std::vector<std::function<void()>>{[&] { CFeldora feldora(site); },
                                                               [&] { CBrovik brovik(site); },
                                                               [&] { CLintaro lintaro(site); }}) {
    try {
      create();
      // Reached only when a constructor returned; the loop still goes on to the next library.
      ADD_FAILURE() << "a control was created without its registration";
    } catch (const platform::com::ComError& error) {
      // An exception of any other type is not caught here and fails the test.
      EXPECT_EQ(error.Code(), platform::com::CLASS_E_CLASSNOTAVAILABLE);
    }
  }
}

}  // namespace
