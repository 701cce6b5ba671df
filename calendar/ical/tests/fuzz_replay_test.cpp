// The import's saved fuzz corpus, replayed under the sanitizers: no crash,
// no broken plan, no file that takes long.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// A file that never ends is what this catches; speed is bench/'s. On a
// quiet machine the whole corpus plans in about two seconds under the
// sanitizers and its slowest file in 0.4 s, so the guard is some eighty
// times that file.
constexpr auto kHangGuard = std::chrono::seconds(30);

TEST(IcalImportCorpus, EveryFilePlansWithinBounds) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(TAVLO_FUZZ_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto start = std::chrono::steady_clock::now();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 20);
}

}  // namespace
