// The reader's saved fuzz corpus, replayed under the sanitizers: no crash,
// no hang, and no single allocation larger than the input could justify.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// A file that never ends is what this catches; speed is bench/'s. The
// slowest file takes a fraction of a second under the sanitizers, on a
// busy machine too.
constexpr auto kHangGuard = std::chrono::seconds(30);

std::size_t largestAllocation = 0;
bool watching = false;

}  // namespace

void* operator new(std::size_t size) {
  if (watching && size > largestAllocation) largestAllocation = size;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(BackupReaderCorpus, EveryFileReadsWithinBounds) {
  namespace fs = std::filesystem;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(TAVLO_FUZZ_CORPUS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto start = std::chrono::steady_clock::now();
    largestAllocation = 0;
    watching = true;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    watching = false;
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard) << entry.path();
    // Texts are at most the input long; a UTF-8 form at most three times
    // as long, plus what strings keep in reserve.
    EXPECT_LE(largestAllocation, 4 * bytes.size() + 256) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 20);
}

}  // namespace
