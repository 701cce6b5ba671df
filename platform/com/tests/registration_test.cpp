/*
 * Registers a sample control library into an empty private store and compares the whole classes
 * root, as sorted rows, with a table written out by hand. Further tests check that registering
 * twice changes nothing and that removal leaves only the empty container keys while sparing other
 * versions and classes. Each bad input or unreadable store must fail with the code of its step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/registration.h"
#include "platform/com/tests/com_testing.h"
#include "platform/registry/registry.h"

namespace {

using namespace platform::com;
using com_testing::Entry;
namespace reg = platform::registry;

// The GUIDs appear again as literal text in ExpectedEntries, so the test also checks the text the
// registration code derives from them.
const Guid kLib{0x557FD5A5, 0xEC1A, 0x4244, {0xA9, 0x45, 0xA4, 0x1D, 0xB3, 0x60, 0x79, 0x7A}};
const Guid kClass{0xF8C67CC0, 0xF9C1, 0x49C5, {0xA6, 0x97, 0x1A, 0x67, 0x88, 0xBE, 0x1E, 0x08}};
const Guid kPage{0xC44C0809, 0xEE94, 0x43AF, {0xB3, 0xF8, 0xBE, 0x73, 0x12, 0xAB, 0x43, 0x93}};
const Guid kDispatch{0xA3C289FB, 0x248C, 0x4FAD, {0xB1, 0x2D, 0x95, 0x9C, 0x8C, 0x80, 0xD5, 0x01}};
const Guid kEvents{0xB5DEEC03, 0x0212, 0x4F25, {0xB7, 0xA5, 0x86, 0xD2, 0x0C, 0x64, 0xB0, 0x18}};

// flags stays at its default 2, which the table expects as the FLAGS text "2".
const TypeLibInfo kTypeLib{kLib,
                           "1.0",
                           "409",
                           "Quandel ActiveX Control module",
                           "Quandel.hlp",
                           {{kDispatch, "_DQuandel"}, {kEvents, "_DQuandelEvents"}}};
// Aggregate order: clsid, userTypeName, progId, miscStatus, version, propertyPageClsid,
// propertyPageName.
const ControlClassInfo kControl{kClass, "Quandel Control", "QUANDEL.QuandelCtrl.1", "131473",
                                "1.0",  kPage,             "Quandel Property Page"};
// The space in the path checks that the path is stored verbatim, unquoted, in win32,
// InprocServer32 and ToolboxBitmap32.
const std::string kPath = "/opt/Tavlo Calendar/Quandel.ocx";

// Row builders matching what ClassesRootEntries produces for a key and for a value.
Entry Key(std::string key) { return {std::move(key), "", "", false}; }
Entry Value(std::string key, std::string name, std::string value) {
  return {std::move(key), std::move(name), std::move(value), true};
}

// What registering the library above must leave under HKEY_CLASSES_ROOT of
// an empty store, and nothing else.
std::vector<Entry> ExpectedEntries() {
  const std::string lib = "TypeLib\\{557FD5A5-EC1A-4244-A945-A41DB360797A}";
  const std::string ver = lib + "\\1.0";
  const std::string proxy = "{00020420-0000-0000-C000-000000000046}";
  const std::string libText = "{557FD5A5-EC1A-4244-A945-A41DB360797A}";
  const std::string cls = "CLSID\\{F8C67CC0-F9C1-49C5-A697-1A6788BE1E08}";
  const std::string page = "CLSID\\{C44C0809-EE94-43AF-B3F8-BE7312AB4393}";
  // Intermediate keys such as TypeLib, CLSID and the locale key 409 get rows of their own because
  // ClassesRootEntries lists every key, valued or not.
  std::vector<Entry> rows = {
      Key("TypeLib"),
      Key(lib),
      Key(ver),
      Value(ver, "", "Quandel ActiveX Control module"),
      Key(ver + "\\409"),
      Key(ver + "\\409\\win32"),
      Value(ver + "\\409\\win32", "", kPath),
      Key(ver + "\\FLAGS"),
      Value(ver + "\\FLAGS", "", "2"),
      Key(ver + "\\HELPDIR"),
      Value(ver + "\\HELPDIR", "", "/opt/Tavlo Calendar"),
      Key("Interface"),
      Key("CLSID"),
      Key(cls),
      Value(cls, "", "Quandel Control"),
      Key(cls + "\\ProgID"),
      Value(cls + "\\ProgID", "", "QUANDEL.QuandelCtrl.1"),
      Key(cls + "\\InprocServer32"),
      Value(cls + "\\InprocServer32", "", kPath),
      Value(cls + "\\InprocServer32", "ThreadingModel", "Apartment"),
      Key(cls + "\\ToolboxBitmap32"),
      Value(cls + "\\ToolboxBitmap32", "", kPath + ", 1"),
      Key(cls + "\\MiscStatus"),
      Value(cls + "\\MiscStatus", "", "0"),
      Key(cls + "\\MiscStatus\\1"),
      Value(cls + "\\MiscStatus\\1", "", "131473"),
      Key(cls + "\\Control"),
      Key(cls + "\\TypeLib"),
      Value(cls + "\\TypeLib", "", libText),
      Key(cls + "\\Version"),
      Value(cls + "\\Version", "", "1.0"),
      Key("QUANDEL.QuandelCtrl.1"),
      Value("QUANDEL.QuandelCtrl.1", "", "Quandel Control"),
      Key("QUANDEL.QuandelCtrl.1\\CLSID"),
      Value("QUANDEL.QuandelCtrl.1\\CLSID", "", "{F8C67CC0-F9C1-49C5-A697-1A6788BE1E08}"),
      Key(page),
      Value(page, "", "Quandel Property Page"),
      Key(page + "\\InprocServer32"),
      Value(page + "\\InprocServer32", "", kPath),
      Value(page + "\\InprocServer32", "ThreadingModel", "Apartment"),
  };
  // Each interface adds nine rows: four keys, four default values and the named Version value
  // under TypeLib.
  for (const auto& [iid, name] : {std::pair{std::string("{A3C289FB-248C-4FAD-B12D-959C8C80D501}"), "_DQuandel"},
                                  std::pair{std::string("{B5DEEC03-0212-4F25-B7A5-86D20C64B018}"), "_DQuandelEvents"}}) {
    const std::string key = "Interface\\" + iid;
    rows.insert(rows.end(), {Key(key), Value(key, "", name), Key(key + "\\ProxyStubClsid"),
                             Value(key + "\\ProxyStubClsid", "", proxy), Key(key + "\\ProxyStubClsid32"),
                             Value(key + "\\ProxyStubClsid32", "", proxy), Key(key + "\\TypeLib"),
                             Value(key + "\\TypeLib", "", libText), Value(key + "\\TypeLib", "Version", "1.0")});
  }
  // Sorted with the same ordering as ClassesRootEntries, so the two vectors can be compared with
  // ==.
  std::sort(rows.begin(), rows.end());
  return rows;
}

class RegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!prefix_.Ok()) FAIL() << "no temporary prefix";
  }
  com_testing::TempPrefix prefix_;
};

TEST_F(RegistrationTest, RegisteringWritesExactlyTheTableEntries) {
  ASSERT_EQ(RegisterControlLibrary(kTypeLib, kControl, kPath), S_OK);
  const std::vector<Entry> actual = com_testing::ClassesRootEntries();
  const std::vector<Entry> expected = ExpectedEntries();
  // Row by row first, so a difference names the row.
  for (const Entry& row : expected) {
    EXPECT_NE(std::find(actual.begin(), actual.end(), row), actual.end()) << "missing " << row.key << " [" << row.name << "]";
  }
  for (const Entry& row : actual) {
    EXPECT_NE(std::find(expected.begin(), expected.end(), row), expected.end())
        << "unexpected " << row.key << " [" << row.name << "] = " << row.value;
  }
  // The full comparison also catches a duplicated row, which both membership loops would let pass.
  EXPECT_EQ(actual, expected);
}

TEST_F(RegistrationTest, RegisteringTwiceChangesNothing) {
  ASSERT_EQ(RegisterControlLibrary(kTypeLib, kControl, kPath), S_OK);
  ASSERT_EQ(RegisterControlLibrary(kTypeLib, kControl, kPath), S_OK);
  // The store after two runs must equal the single-run table: no row added, none duplicated.
  EXPECT_EQ(com_testing::ClassesRootEntries(), ExpectedEntries());
}

TEST_F(RegistrationTest, UnregisteringLeavesOnlyTheEmptyContainers) {
  ASSERT_EQ(RegisterControlLibrary(kTypeLib, kControl, kPath), S_OK);
  ASSERT_EQ(UnregisterControlLibrary(kTypeLib, kControl), S_OK);
  // The container keys stay because removal deletes only keys below them; TypeLib\{L} goes because
  // its only version was removed.
  EXPECT_EQ(com_testing::ClassesRootEntries(), (std::vector<Entry>{Key("CLSID"), Key("Interface"), Key("TypeLib")}));
}

TEST_F(RegistrationTest, UnregisteringKeepsOtherVersionsAndClasses) {
  TypeLibInfo older = kTypeLib;
  // A second version with no interfaces, so removing 1.0 must delete only the 1.0 subtree and
  // leave TypeLib\{L} in place for 0.9.
  older.version = "0.9";
  older.interfaces.clear();
  ASSERT_EQ(RegisterControlLibrary(older, kControl, kPath), S_OK);
  ASSERT_EQ(RegisterControlLibrary(kTypeLib, kControl, kPath), S_OK);
  // An unrelated class under CLSID that removal must not touch.
  reg::SetString(reg::Root::ClassesRoot, "CLSID\\{00000000-0000-0000-0000-000000000001}", "", "Other");
  ASSERT_EQ(UnregisterControlLibrary(kTypeLib, kControl), S_OK);
  EXPECT_TRUE(reg::KeyExists(reg::Root::ClassesRoot, "TypeLib\\{557FD5A5-EC1A-4244-A945-A41DB360797A}\\0.9"));
  EXPECT_FALSE(reg::KeyExists(reg::Root::ClassesRoot, "TypeLib\\{557FD5A5-EC1A-4244-A945-A41DB360797A}\\1.0"));
  EXPECT_EQ(reg::GetString(reg::Root::ClassesRoot, "CLSID\\{00000000-0000-0000-0000-000000000001}", ""), "Other");
}

TEST_F(RegistrationTest, UnregisteringWhatIsNotThereSucceeds) {
  // On an empty store every key to delete is already absent, which is no failure.
  EXPECT_EQ(UnregisterControlLibrary(kTypeLib, kControl), S_OK);
}

TEST_F(RegistrationTest, AStoreThatCannotBeReadFailsAtTheTypeLibrary) {
  // A directory where the store file belongs: no read or write succeeds,
  // whoever runs the test.
  std::filesystem::create_directories(reg::StorePath(reg::Root::ClassesRoot));
  // Both directions fail at the first step, before any class key is tried.
  EXPECT_EQ(RegisterControlLibrary(kTypeLib, kControl, kPath), SELFREG_E_TYPELIB);
  EXPECT_EQ(UnregisterControlLibrary(kTypeLib, kControl), SELFREG_E_TYPELIB);
}

TEST_F(RegistrationTest, AClassThatCannotBeWrittenFailsAtTheClass) {
  ControlClassInfo broken = kControl;
  // An empty progId and one holding a backslash are refused by the class check after the
  // type-library step has succeeded.
  broken.progId = "";
  EXPECT_EQ(RegisterControlLibrary(kTypeLib, broken, kPath), SELFREG_E_CLASS);
  broken.progId = "QUANDEL\\QuandelCtrl";
  EXPECT_EQ(RegisterControlLibrary(kTypeLib, broken, kPath), SELFREG_E_CLASS);
  // Removal refuses the same progId with the class code once the type-library removal has
  // succeeded.
  EXPECT_EQ(UnregisterControlLibrary(kTypeLib, broken), SELFREG_E_CLASS);
}

TEST_F(RegistrationTest, NoLibraryPathFailsAtTheTypeLibrary) {
  EXPECT_EQ(RegisterControlLibrary(kTypeLib, kControl, ""), SELFREG_E_TYPELIB);
  // The empty path is refused before any write, so not even the container keys appear.
  EXPECT_EQ(com_testing::ClassesRootEntries(), std::vector<Entry>{});
}

}  // namespace
