// The built help file and its HTML pages: every page of the contents is
// compiled in and staged, nothing is left out of the contents, and no link
// or index entry leads nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks the built compiled help file and its staged HTML pages against the contents sitemap.
// Every listed page must be in the file and the staging directory, the staged pages must be
// exactly the listed ones, and each index entry and relative link must reach a page. Matches
// gathers the first capture group of every regex hit into a set, which yields the sitemap's Local
// values and the pages' href targets.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1].str());
  }
  return found;
}

std::set<std::string> SitemapPages(const char* file) {
  return Matches(ReadAll(file), std::regex(R"re(<param name="Local" value="([^"]+)">)re"));
}

std::set<std::string> StagedPages() {
  std::set<std::string> pages;
  for (const auto& entry : fs::directory_iterator(TAVLO_HELP_PAGES_DIR)) {
    if (entry.path().extension() == ".html") pages.insert(entry.path().filename().string());
  }
  return pages;
}

TEST(HelpFile, IsACompiledHelpFileOfSubstance) {
  const std::string chm = ReadAll(TAVLO_HELP_FILE);
  // A size floor of 16 KiB rejects a file that has a valid header and next to no content.
  ASSERT_GT(chm.size(), 16u * 1024);
  EXPECT_EQ(chm.substr(0, 4), "ITSF");
}

TEST(HelpFile, CompilesAndStagesEveryPageOfTheContents) {
  const std::string chm = ReadAll(TAVLO_HELP_FILE);
  const auto pages = SitemapPages(TAVLO_HELP_CONTENTS);
  ASSERT_GE(pages.size(), 11u);
  EXPECT_TRUE(pages.contains("index.html"));
  for (const auto& page : pages) {
    // A page counts as compiled in when "/" followed by its name occurs anywhere in the file's
    // bytes.
    EXPECT_NE(chm.find("/" + page), std::string::npos) << page;
    EXPECT_TRUE(fs::is_regular_file(fs::path(TAVLO_HELP_PAGES_DIR) / page)) << page;
  }
  EXPECT_NE(chm.find("/help.css"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(fs::path(TAVLO_HELP_PAGES_DIR) / "help.css"));
}

TEST(HelpFile, EveryStagedPageIsInTheContents) {
  EXPECT_EQ(StagedPages(), SitemapPages(TAVLO_HELP_CONTENTS));
}

TEST(HelpFile, IndexEntriesAndLinksLeadToPagesOfTheContents) {
  const auto pages = SitemapPages(TAVLO_HELP_CONTENTS);
  for (const auto& target : SitemapPages(TAVLO_HELP_INDEX)) {
    EXPECT_TRUE(pages.contains(target)) << "index entry to " << target;
  }
  // A target containing "#" or ":" does not match at all. A link such as "page.html#part" is
  // skipped whole rather than checked as page.html, and so are links with a scheme.
  const std::regex link(R"re(href="([^"#:]+)")re");
  for (const auto& page : StagedPages()) {
    for (const auto& target : Matches(ReadAll(fs::path(TAVLO_HELP_PAGES_DIR) / page), link)) {
      EXPECT_TRUE(fs::is_regular_file(fs::path(TAVLO_HELP_PAGES_DIR) / target)) << page << " links to " << target;
    }
  }
}

}  // namespace
