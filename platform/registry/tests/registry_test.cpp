/*
 * Drives the registry API end to end against files in a private folder per case, with
 * TAVLO_PREFIX, XDG_DATA_HOME, XDG_CONFIG_HOME and HOME each pointing at its own subfolder. Cases
 * cover case-insensitive names, the default value, dword and string types, subtree deletion, the
 * ClassesRoot mapping, seeding of missing stores, the prefix fallbacks and CanWrite. They also
 * cover rejected paths, escaping round-trips, damaged stores, a simulated crash before the rename,
 * concurrent writer processes and the modes of new files.
 */
#include "platform/registry/registry.h"

#include "platform/registry/atomic_file.h"
#include "platform/testing/files.h"
#include "platform/testing/private_environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace platform::registry;

using platform_testing::ScopedEnv;
using platform_testing::Slurp;
using platform_testing::Spit;

namespace {

// Each case gets its own prefix, data, config and home folders.
class RegistryTest : public ::testing::Test {
 protected:
  ~RegistryTest() override {
    // The rename hook is a single process-wide pointer, so it is cleared here to keep it from
    // reaching later cases.
    platform::SetBeforeRenameHookForTests(nullptr);
  }

  // With TAVLO_PREFIX set below, this is the path StorePath gives for LocalMachine and
  // ClassesRoot.
  fs::path Machine() const { return dir_ / "prefix" / "HKEY_LOCAL_MACHINE.txt"; }

  platform_testing::PrivateEnvironment environment_{"tavlo-registry-"};
  // Members initialise in declaration order, so dir_ has to follow environment_, and the ScopedEnv
  // members that use dir_ have to follow it.
  const fs::path dir_ = environment_.Folder();
  // Separate folders, so that each fallback is seen to be taken.
  ScopedEnv prefix_{"TAVLO_PREFIX", (dir_ / "prefix").c_str()};
  // A case that unsets TAVLO_PREFIX through prefix_.Set(nullptr) can then tell the data folder
  // from the home folder by the path Prefix returns.
  ScopedEnv data_{"XDG_DATA_HOME", (dir_ / "data").c_str()};
  ScopedEnv config_{"XDG_CONFIG_HOME", (dir_ / "config").c_str()};
  ScopedEnv home_{"HOME", (dir_ / "home").c_str()};
};

constexpr auto LM = Root::LocalMachine;
constexpr auto CU = Root::CurrentUser;
constexpr auto CR = Root::ClassesRoot;

TEST_F(RegistryTest, KeyNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  SetString(LM, "SOFTWARE\\TavloCalendar", "Version", "2004");
  EXPECT_EQ(GetString(LM, "Software\\tavlocalendar", "version"), "2004");
  CreateKey(LM, "software\\TAVLOCALENDAR\\TavloCalendar Holidays");
  EXPECT_TRUE(KeyExists(LM, "SOFTWARE\\TavloCalendar\\tavlocalendar holidays"));
  // The seeded machine store also holds Classes, Microsoft and ODBC under SOFTWARE, so the case
  // only looks for its own name and does not compare the whole list.
  const auto names = SubkeyNames(LM, "software");
  EXPECT_NE(std::find(names.begin(), names.end(), "TavloCalendar"), names.end());
  EXPECT_EQ(SubkeyNames(LM, "SOFTWARE\\TavloCalendar"), std::vector<std::string>{"TavloCalendar Holidays"});

  // Put finds "Version" by its folded name and replaces only the data, so the first spelling
  // stays.
  SetString(LM, "SOFTWARE\\TavloCalendar", "VERSION", "2005");
  EXPECT_EQ(ValueNames(LM, "SOFTWARE\\TavloCalendar"), std::vector<std::string>{"Version"});
  EXPECT_EQ(GetString(LM, "SOFTWARE\\TavloCalendar", "Version"), "2005");

  EXPECT_TRUE(DeleteKey(LM, "Software\\TavloCalendar"));
  EXPECT_FALSE(KeyExists(LM, "SOFTWARE\\TavloCalendar"));
  // The key is gone, so DeleteKey returns false from its unlocked pre-check and writes nothing.
  EXPECT_FALSE(DeleteKey(LM, "Software\\TavloCalendar"));
}

TEST_F(RegistryTest, DefaultValueIsTheValueWithTheEmptyName) {
  // App Paths is part of the seed, so only the last key is new.
  const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\TavloCalendar.exe";
  CreateKey(LM, key);
  EXPECT_EQ(GetString(LM, key, ""), std::nullopt);
  SetString(LM, key, "", "/opt/tavlo/TavloCalendar.exe");
  SetString(LM, key, "Path", "/opt/tavlo/TavloCalendar.exe");
  EXPECT_EQ(GetString(LM, key, ""), "/opt/tavlo/TavloCalendar.exe");
  // Values keep their creation order, so the default value comes first here only because it was
  // set first.
  EXPECT_EQ(ValueNames(LM, key), (std::vector<std::string>{"", "Path"}));
  EXPECT_TRUE(DeleteValue(LM, key, ""));
  EXPECT_FALSE(DeleteValue(LM, key, ""));
  EXPECT_EQ(ValueNames(LM, key), std::vector<std::string>{"Path"});
}

TEST_F(RegistryTest, DwordsAndTypeMismatches) {
  // The user store starts with just "Software". Zero and 0xFFFFFFFF test both ends of the
  // eight-digit hexadecimal format.
  SetDword(CU, "Software\\X", "Zero", 0);
  SetDword(CU, "Software\\X", "Max", 0xFFFFFFFFu);
  SetString(CU, "Software\\X", "Text", "12");
  EXPECT_EQ(GetDword(CU, "Software\\X", "zero"), 0u);
  EXPECT_EQ(GetDword(CU, "Software\\X", "Max"), 0xFFFFFFFFu);
  // A value of the other type reads as nullopt, just like a missing one.
  EXPECT_EQ(GetDword(CU, "Software\\X", "Text"), std::nullopt);
  EXPECT_EQ(GetString(CU, "Software\\X", "Max"), std::nullopt);
  // The string variant differs from the stored dword, so Put counts this as a change and the type
  // is replaced.
  SetString(CU, "Software\\X", "Max", "now text");
  EXPECT_EQ(GetString(CU, "Software\\X", "Max"), "now text");
  EXPECT_EQ(GetDword(CU, "Software\\Missing", "Max"), std::nullopt);
}

TEST_F(RegistryTest, DeleteKeyTakesItsSubkeysAndNothingElse) {
  SetString(LM, "SOFTWARE\\A\\B\\C", "v", "1");
  SetString(LM, "SOFTWARE\\A\\B\\D\\E", "v", "2");
  SetString(LM, "SOFTWARE\\A\\BC", "v", "3");  // shares the prefix "B" as text
  // With plain byte order, "b c" would sort between "b" and "b\c" because a space is below a
  // backslash. DeleteKey's scan from "b" would then stop early and leave "b\c" behind. PathLess
  // gives the separator rank 0 to keep the subtree together.
  SetString(LM, "SOFTWARE\\A\\B C", "v", "4");
  SetString(LM, "SOFTWARE\\A", "v", "5");
  EXPECT_TRUE(DeleteKey(LM, "software\\a\\b"));
  EXPECT_FALSE(KeyExists(LM, "SOFTWARE\\A\\B"));
  EXPECT_FALSE(KeyExists(LM, "SOFTWARE\\A\\B\\C"));
  EXPECT_FALSE(KeyExists(LM, "SOFTWARE\\A\\B\\D\\E"));
  EXPECT_EQ(GetString(LM, "SOFTWARE\\A\\BC", "v"), "3");
  EXPECT_EQ(GetString(LM, "SOFTWARE\\A\\B C", "v"), "4");
  EXPECT_EQ(GetString(LM, "SOFTWARE\\A", "v"), "5");
  // The names follow folded-path order, so "B C" comes before "BC" because a space sorts below
  // 'c'.
  EXPECT_EQ(SubkeyNames(LM, "SOFTWARE\\A"), (std::vector<std::string>{"B C", "BC"}));
}

TEST_F(RegistryTest, EmptyKeysSurvive) {
  // Format skips a key that has subkeys but no values, so only the Leaf line is written, and
  // parsing it creates Empty again through Ensure.
  CreateKey(LM, "SOFTWARE\\Empty\\Leaf");
  CreateKey(CU, "Software\\Lone");
  EXPECT_TRUE(KeyExists(LM, "SOFTWARE\\Empty\\Leaf"));
  // The seed spelled this key "Software", and the lookup folds case.
  EXPECT_TRUE(KeyExists(CU, "SOFTWARE\\LONE"));
  EXPECT_TRUE(ValueNames(LM, "SOFTWARE\\Empty\\Leaf").empty());
}

TEST_F(RegistryTest, ClassesRootIsLocalMachineSoftwareClasses) {
  const char* clsid = "CLSID\\{1F0E3C2A-1111-4E0B-9C39-0123456789AB}";
  // ClassesRoot paths gain the prefix SOFTWARE\Classes and go to the machine store.
  SetString(CR, std::string(clsid) + "\\InprocServer32", "", "/opt/tavlo/Pelmora.ocx");
  SetString(CR, std::string(clsid) + "\\InprocServer32", "ThreadingModel", "Apartment");
  EXPECT_EQ(GetString(LM, std::string("SOFTWARE\\Classes\\") + clsid + "\\InprocServer32", ""), "/opt/tavlo/Pelmora.ocx");
  SetString(LM, "Software\\Classes\\PELMORA.PelmoraCtrl.1", "", "Pelmora Control");
  EXPECT_EQ(GetString(CR, "pelmora.pelmoractrl.1", ""), "Pelmora Control");
  // The ClassesRoot root is the seeded SOFTWARE\Classes key, so it exists before anything is
  // written.
  EXPECT_TRUE(KeyExists(CR, ""));
  EXPECT_TRUE(DeleteKey(CR, clsid));
  EXPECT_FALSE(KeyExists(LM, std::string("SOFTWARE\\Classes\\") + clsid));
  // Only the GUID subtree was deleted, so CLSID stays as an empty key and sorts before
  // "pelmora..." by its folded name.
  EXPECT_EQ(SubkeyNames(CR, ""), (std::vector<std::string>{"CLSID", "PELMORA.PelmoraCtrl.1"}));
  EXPECT_FALSE(KeyExists(CU, "Software\\Classes\\PELMORA.PelmoraCtrl.1"));
}

TEST_F(RegistryTest, RootsAreSeparateStores) {
  SetString(CU, "Software\\ODBC\\ODBC.INI\\TavloDB", "Driver", "x");
  // Each root has its own file. The user write creates only the user store, and the machine store
  // stays unwritten because reads never create it.
  EXPECT_FALSE(KeyExists(LM, "Software\\ODBC\\ODBC.INI\\TavloDB"));
  EXPECT_TRUE(fs::exists(dir_ / "prefix" / "HKEY_CURRENT_USER.txt"));
  EXPECT_FALSE(fs::exists(Machine()));
}

TEST_F(RegistryTest, RootKeyExistsButHoldsNoValues) {
  EXPECT_TRUE(KeyExists(LM, ""));
  EXPECT_THROW(SetString(LM, "", "x", "y"), RegistryError);
  // The empty-path check in DeleteKey looks at the path as given, so ClassesRoot's root is refused
  // too, although it maps to SOFTWARE\Classes.
  EXPECT_THROW(DeleteKey(CU, ""), RegistryError);
  EXPECT_THROW(DeleteKey(CR, ""), RegistryError);
  // The user seed holds only the Software key.
  EXPECT_EQ(SubkeyNames(CU, ""), std::vector<std::string>{"Software"});
}

TEST_F(RegistryTest, NewStoreIsSeededWithAFreshSystemsValues) {
  const char* currentVersion = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
  // The machine store does not exist yet, so Load returns the seed without writing anything.
  const auto programs = GetString(LM, currentVersion, "ProgramFilesDir");
  EXPECT_FALSE(fs::exists(Machine())) << "reading creates nothing";
  ASSERT_TRUE(programs);
  // The seed puts the programs folder at Prefix()/"Program Files", here inside the TAVLO_PREFIX
  // folder.
  EXPECT_EQ(fs::path(*programs), dir_ / "prefix" / "Program Files");
  EXPECT_TRUE(KeyExists(LM, std::string(currentVersion) + "\\App Paths"));
  EXPECT_TRUE(KeyExists(LM, std::string(currentVersion) + "\\Uninstall"));
  EXPECT_TRUE(KeyExists(LM, "SOFTWARE\\ODBC\\ODBCINST.INI\\Microsoft Access Driver (*.mdb)"));
  EXPECT_FALSE(KeyExists(LM, "SOFTWARE\\TavloCalendar"));
  EXPECT_FALSE(KeyExists(CU, "Software\\ODBC\\ODBC.INI\\TavloDB"));

  // Modify starts from the seed when the file is missing, so the first write keeps every seeded
  // key and value.
  SetString(LM, "SOFTWARE\\TavloCalendar", "Version", "2004");  // creates the store
  EXPECT_TRUE(fs::exists(Machine()));
  EXPECT_EQ(GetString(LM, currentVersion, "ProgramFilesDir"), programs);
  EXPECT_TRUE(KeyExists(LM, std::string(currentVersion) + "\\Uninstall"));
  // Every seeded machine key sits under SOFTWARE, so the root has exactly one subkey.
  EXPECT_EQ(SubkeyNames(LM, ""), std::vector<std::string>{"SOFTWARE"});

  std::error_code ec;
  fs::create_directories(fs::path(*programs) / "TavloCalendar", ec);
  EXPECT_FALSE(ec) << "the proposed programs folder can be made";
}

TEST_F(RegistryTest, PrefixFollowsTheEnvironmentAtEachCall) {
  EXPECT_EQ(Prefix(), dir_ / "prefix");
  SetString(LM, "SOFTWARE\\T", "v", "here");
  prefix_.Set(nullptr);
  EXPECT_EQ(Prefix(), dir_ / "data" / "TavloCalendar");
  // The store under the new prefix is missing and reads as a fresh seed, which does not hold
  // SOFTWARE\T.
  EXPECT_FALSE(KeyExists(LM, "SOFTWARE\\T"));
  // A relative XDG_DATA_HOME is not used, so the home fallback is taken.
  data_.Set("relative/ignored");
  EXPECT_EQ(Prefix(), dir_ / "home" / ".local/share/TavloCalendar");
  data_.Set(nullptr);
  EXPECT_EQ(Prefix(), dir_ / "home" / ".local/share/TavloCalendar");
  EXPECT_EQ(StorePath(CR), Prefix() / "HKEY_LOCAL_MACHINE.txt");
  prefix_.Set((dir_ / "prefix").c_str());
  // Prefix is read again at this call, so going back to the first prefix brings back the value
  // written there.
  EXPECT_EQ(GetString(LM, "SOFTWARE\\T", "v"), "here");
}

TEST_F(RegistryTest, CanWriteIsFalseWhenThePrefixCannotBeMade) {
  // The prefix folder does not exist yet, but its nearest existing ancestor is a writable folder,
  // so CanWrite is true.
  EXPECT_TRUE(CanWrite(LM));  // not made yet, but could be
  SetString(LM, "SOFTWARE\\T", "v", "1");
  EXPECT_TRUE(CanWrite(LM));
  EXPECT_TRUE(CanWrite(CR));

  Spit(dir_ / "plain-file", "not a directory");
  // Here the path runs through a regular file. Either the lookup reports an error or the nearest
  // existing ancestor is not a folder, and both make CanWrite false.
  prefix_.Set((dir_ / "plain-file" / "prefix").c_str());
  EXPECT_FALSE(CanWrite(LM));
  EXPECT_FALSE(CanWrite(CU));
  // The FileError from the failed write reaches the caller as RegistryError through Guarded.
  EXPECT_THROW(SetString(LM, "SOFTWARE\\T", "v", "1"), RegistryError);
  // ReadWholeFile treats a path through a file as absent, so the read falls back to the seed.
  EXPECT_TRUE(GetString(LM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"))
      << "reads still see a fresh system";
}

// ---- Malformed paths ----

struct BadPathCase {
  const char* label;
  const char* path;
};

// Lets googletest print a failing row by its label.
void PrintTo(const BadPathCase& row, std::ostream* out) { *out << row.label; }

class BadPathTest : public RegistryTest, public ::testing::WithParamInterface<BadPathCase> {};

// Locate validates the path before any store is opened, so every operation throws. Nothing is
// written, including through ClassesRoot, which shares the machine file.
TEST_P(BadPathTest, IsAnErrorForEveryOperation) {
  const std::string path = GetParam().path;
  EXPECT_THROW(KeyExists(LM, path), RegistryError);
  EXPECT_THROW(CreateKey(LM, path), RegistryError);
  EXPECT_THROW(DeleteKey(LM, path), RegistryError);
  EXPECT_THROW(GetString(CU, path, "v"), RegistryError);
  EXPECT_THROW(SetString(CR, path, "v", "x"), RegistryError);
  EXPECT_THROW(SetDword(LM, path, "v", 1), RegistryError);
  EXPECT_THROW(SubkeyNames(LM, path), RegistryError);
  EXPECT_FALSE(fs::exists(Machine()));
}

// The last argument names each instantiation after its label; these names must be identifiers,
// which is why the labels use underscores.
INSTANTIATE_TEST_SUITE_P(Paths, BadPathTest,
                         ::testing::Values(BadPathCase{"doubled_backslash", "SOFTWARE\\\\TavloCalendar"},
                                           BadPathCase{"leading_backslash", "\\SOFTWARE"},
                                           BadPathCase{"trailing_backslash", "SOFTWARE\\"},
                                           BadPathCase{"only_a_backslash", "\\"},
                                           BadPathCase{"tab_in_name", "SOFTWARE\\Tab\tName"},
                                           BadPathCase{"newline_in_name", "SOFTWARE\\New\nLine"}),
                         [](const auto& row) { return std::string(row.param.label); });

// ---- Strings of any content round-trip through the file ----

struct RoundTripCase {
  const char* label;
  // std::string so that a case can hold an embedded NUL byte.
  std::string text;
};

void PrintTo(const RoundTripCase& row, std::ostream* out) { *out << row.label; }

class RoundTripTest : public RegistryTest, public ::testing::WithParamInterface<RoundTripCase> {};

// The same text serves as a value and as a value name. The later "after" value shows that lines
// following the escaped text still parse, and the "empty" row sets the default value, written as
// @.
TEST_P(RoundTripTest, AsValueAndAsValueName) {
  const std::string& text = GetParam().text;
  SetString(LM, "SOFTWARE\\Round", "v", text);
  SetString(LM, "SOFTWARE\\Round", text, "named");
  SetString(LM, "SOFTWARE\\Round", "after", "still here");
  EXPECT_EQ(GetString(LM, "SOFTWARE\\Round", "v"), text);
  EXPECT_EQ(GetString(LM, "SOFTWARE\\Round", text), "named");
  EXPECT_EQ(GetString(LM, "SOFTWARE\\Round", "after"), "still here");
}

// The "controls" row gives its length, 7 (tab, 0x01, 0x7f, NUL and "end"), because a NUL would end
// a plain C string. Quote writes these bytes as \t and \xHH escapes, so a "looks_like_syntax"
// value stays on one quoted line.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTripTest,
    ::testing::Values(RoundTripCase{"empty", ""}, RoundTripCase{"newlines", "line 1\nline 2\r\n"},
                      RoundTripCase{"quotes", "say \"hi\""}, RoundTripCase{"backslashes", "C:\\x\\\\y\\"},
                      RoundTripCase{"equals", "a=b=\"c\""}, RoundTripCase{"utf8", "TavloCalendar\u2122  \u00e4\u00f6"},
                      RoundTripCase{"controls", std::string("\t\x01\x7f\0end", 7)},
                      RoundTripCase{"looks_like_syntax", "[SOFTWARE\\X]\n@=\"y\"\n\"z\"=dword:00000001"},
                      RoundTripCase{"spaces", "  padded  "}),
    [](const auto& row) { return std::string(row.param.label); });

// ---- Damaged stores ----

struct DamageCase {
  const char* label;
  // Turns the good store text into damaged text.
  std::string (*damage)(const std::string& good);
};

void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.label; }

class DamagedStoreTest : public RegistryTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsReportedAndNeverOverwritten) {
  // Two keys are written so the file exists and has a subkey to lose when the damage truncates it.
  SetString(LM, "SOFTWARE\\Keep", "a", "1");
  SetDword(LM, "SOFTWARE\\Keep\\Sub", "b", 2);
  const std::string damaged = GetParam().damage(Slurp(Machine()));
  Spit(Machine(), damaged);

  try {
    GetString(LM, "SOFTWARE\\Keep", "a");
    ADD_FAILURE() << "no error for a damaged store";
  } catch (const RegistryError& e) {
    // The error names the damaged file so the user can find it.
    EXPECT_NE(std::string(e.what()).find(Machine().string()), std::string::npos) << e.what();
  }
  // Each write parses the current file under the lock and throws before anything is written,
  // including CreateKey through ClassesRoot, which lands in the same machine file.
  EXPECT_THROW(SetString(LM, "SOFTWARE\\Other", "c", "3"), RegistryError);
  EXPECT_THROW(DeleteKey(LM, "SOFTWARE\\Keep"), RegistryError);
  EXPECT_THROW(CreateKey(CR, "CLSID"), RegistryError);
  EXPECT_EQ(Slurp(Machine()), damaged);
  SetString(CU, "Software\\Fine", "d", "4");  // the other root is unaffected
  EXPECT_EQ(GetString(CU, "Software\\Fine", "d"), "4");
}

// As an example, truncated_in_a_string cuts the text after the opening quote and digit of "1",
// leaving the line "a"="1 with no closing quote and dropping the Sub key. Unquote then reaches the
// end of the line and fails.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"empty_file", [](const std::string&) { return std::string(); }},
        DamageCase{"unknown_first_line", [](const std::string& s) { return "REGEDIT4\n" + s.substr(s.find('\n') + 1); }},
        DamageCase{"truncated_in_a_string", [](const std::string& s) { return s.substr(0, s.rfind("\"1\"") + 2); }},
        DamageCase{"garbage_line", [](const std::string& s) { return s + "this is not a value\n"; }},
        DamageCase{"bad_escape", [](const std::string& s) { return s + "\"q\"=\"\\z\"\n"; }},
        DamageCase{"short_dword", [](const std::string& s) { return s + "\"q\"=dword:12\n"; }},
        DamageCase{"unterminated_key", [](const std::string& s) { return s + "[SOFTWARE\\Broken\n"; }},
        DamageCase{"empty_segment", [](const std::string& s) { return s + "[SOFTWARE\\\\Broken]\n"; }},
        DamageCase{"duplicate_value",
                   [](const std::string& s) {
                     // Inserting the line again just before itself puts b twice in the Sub key,
                     // which Parse rejects.
                     const std::string line = "\"b\"=dword:00000002\n";
                     return std::string(s).insert(s.find(line), line);
                   }},
        DamageCase{"binary", [](const std::string& s) { return s + std::string("\0\xff\xfe", 3); }}),
    [](const auto& row) { return std::string(row.param.label); });

TEST_F(RegistryTest, HandEditedStoreIsRead) {
  // No write has happened yet in this case, so the prefix folder does not exist.
  fs::create_directories(Machine().parent_path());
  Spit(Machine(),
       "TavloCalendar registry store 1\r\n"
       "; edited by hand\r\n"
       "\r\n"
       "[SOFTWARE\\TavloCalendar]\r\n"
       "\"Version\"=\"2004\"\r\n"
       "@=\"dflt\"\r\n"
       "[SOFTWARE\\TavloCalendar\\TavloCalendar Holidays]\r\n"
       "\"1\"=\"USA Holidays.bak\"\r\n"
       "\"N\"=dword:0000002A\r\n");
  EXPECT_EQ(GetString(LM, "SOFTWARE\\TavloCalendar", "Version"), "2004");
  EXPECT_EQ(GetString(LM, "SOFTWARE\\TavloCalendar", ""), "dflt");
  EXPECT_EQ(GetString(LM, "SOFTWARE\\TavloCalendar\\TavloCalendar Holidays", "1"), "USA Holidays.bak");
  // "n" matches "N" because names fold case, and the uppercase digits 0000002A parse to 42.
  EXPECT_EQ(GetDword(LM, "SOFTWARE\\TavloCalendar\\TavloCalendar Holidays", "n"), 42u);
  // Only a missing file is seeded; an existing store is parsed as it is and not merged with the
  // seed.
  EXPECT_FALSE(KeyExists(LM, "SOFTWARE\\Microsoft")) << "an existing store is not seeded again";
}

// ---- Crashes and concurrency ----

TEST_F(RegistryTest, CrashBeforeRenameLeavesThePreviousStore) {
  SetString(LM, "SOFTWARE\\T", "v", "old");
  const std::string before = Slurp(Machine());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The hook ends the child with status 0 right before the rename. _exit runs none of the
    // destructors the child inherited from the fixture.
    platform::SetBeforeRenameHookForTests([](const fs::path&) { ::_exit(0); });
    try {
      SetString(LM, "SOFTWARE\\T", "v", "new");
    } catch (...) {
    }
    ::_exit(1);  // the hook never ran
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Status 0 shows the hook ran; 1 would mean the write finished without reaching it.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto strays = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(Machine().parent_path())) {
      // starts_with returns a bool, which adds 0 or 1 to the count.
      n += entry.path().filename().string().starts_with("HKEY_LOCAL_MACHINE.txt.tmp-");
    }
    return n;
  };
  // The temporary file keeps the prefix HKEY_LOCAL_MACHINE.txt.tmp- and stays beside the store.
  EXPECT_EQ(strays(), 1) << "the dead writer's temporary file is left behind";
  EXPECT_EQ(Slurp(Machine()), before);
  EXPECT_EQ(GetString(LM, "SOFTWARE\\T", "v"), "old");

  // As the count below checks, the next successful write leaves no such temporary file behind.
  SetString(LM, "SOFTWARE\\T", "v", "newer");  // the next writer tidies up
  EXPECT_EQ(GetString(LM, "SOFTWARE\\T", "v"), "newer");
  EXPECT_EQ(strays(), 0);
}

TEST_F(RegistryTest, ConcurrentWritersKeepEachOthersValues) {
  constexpr int kWriters = 3, kValues = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      try {
        for (int i = 0; i < kValues; ++i) {
          SetDword(LM, "SOFTWARE\\Race", "w" + std::to_string(w) + "-" + std::to_string(i), static_cast<std::uint32_t>(i));
          // Writers 0 and 2 use ClassesRoot, so their keys also land in the machine file,
          // interleaving with the Race values; writer 1 uses the user store.
          SetString(w % 2 ? CU : CR, "Writer" + std::to_string(w), std::to_string(i), "x");
        }
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // All 75 values are present only if every read-modify-write saw the previous writer's result
  // under the lock.
  EXPECT_EQ(ValueNames(LM, "SOFTWARE\\Race").size(), static_cast<std::size_t>(kWriters * kValues));
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kValues; ++i) {
      EXPECT_EQ(GetDword(LM, "SOFTWARE\\Race", "w" + std::to_string(w) + "-" + std::to_string(i)), static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(ValueNames(w % 2 ? CU : CR, "Writer" + std::to_string(w)).size(), static_cast<std::size_t>(kValues));
  }
  // The first writer to create the machine store seeded it, and later writers parsed the file and
  // kept those values.
  EXPECT_TRUE(GetString(LM, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir")) << "seeded once, kept";
}

}  // namespace

namespace {

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  // Only the permission bits are kept; a stat failure gives 0, so a missing file fails the mode
  // checks.
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Whatever the user's umask lets through, the stores are the user's alone.
TEST_F(RegistryTest, NewStoresAreReadableByTheUserAlone) {
  // With umask 0 nothing is masked off, so the 0700 and 0600 modes must come from the code itself;
  // the old mask is restored right after the writes.
  const mode_t mask = ::umask(0);
  SetString(LM, "SOFTWARE\\TavloCalendar", "Version", "2026.1");
  SetString(CU, "Software\\TavloCalendar", "Seen", "1");
  ::umask(mask);
  // The prefix folder did not exist before these writes, so it was created here.
  EXPECT_EQ(ModeOf(dir_ / "prefix"), 0700u);
  for (const Root root : {LM, CU}) {
    const fs::path store = StorePath(root);
    SCOPED_TRACE(store);
    EXPECT_EQ(ModeOf(store), 0600u);
    // The lock file created beside each store is held to the same mode as the store.
    EXPECT_EQ(ModeOf(store.string() + ".lock"), 0600u);
  }
}

}  // namespace
