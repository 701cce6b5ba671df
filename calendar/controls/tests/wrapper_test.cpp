// Each wrapper method reaches the control by the right dispatch id with a
// value of the right type, checked against a control that records calls.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "calendar/controls/brovik.h"
#include "calendar/controls/feldora.h"
#include "calendar/controls/lintaro.h"
#include "calendar/controls/pelmora.h"
#include "calendar/controls/quandel.h"

namespace {

using platform::com::Color;
using platform::com::ComError;
using platform::com::DispId;
using platform::com::Variant;

// Answers reads from `values` and records writes in `written`.
class FakeControl final : public platform::com::Control {
 public:
  // The map of answers is moved into the fake; `written` stays owned by the test, so that vector
  // must outlive the fake and the wrapper holding it.
  explicit FakeControl(std::map<DispId, Variant> values, std::vector<std::pair<DispId, Variant>>* written)
      : values_(std::move(values)), written_(written) {}
  QWidget* Widget() override { return nullptr; }
  // A known id returns its stored variant unchanged; an unknown one throws DISP_E_MEMBERNOTFOUND,
  // which is how the tests check a read of an id the fake never got.
  Variant GetProperty(DispId id) override {
    auto it = values_.find(id);
    if (it == values_.end()) throw ComError(platform::com::DISP_E_MEMBERNOTFOUND, "no such property");
    return it->second;
  }
  // Writes are only appended in order and never stored in the map, so a read after a write still
  // returns the original answer.
  void SetProperty(DispId id, const Variant& value) override { written_->emplace_back(id, value); }
  void ShowPropertyPage() override {}

 private:
  std::map<DispId, Variant> values_;
  std::vector<std::pair<DispId, Variant>>* written_;
};

// Builds a wrapper around a new fake; the wrapper takes ownership of the fake through the
// unique_ptr.
template <class Wrapper>
Wrapper Make(std::vector<std::pair<DispId, Variant>>* written, std::map<DispId, Variant> values = {}) {
  return Wrapper(std::make_unique<FakeControl>(std::move(values), written));
}

// One row: call runs a single wrapper setter on a fresh fake, and id and value are the one write
// that setter must produce.
struct WriteCase {
  const char* name;
  std::function<void(std::vector<std::pair<DispId, Variant>>*)> call;
  DispId id;
  Variant value;
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const WriteCase& row, std::ostream* out) { *out << row.name; }

class WrapperWrites : public ::testing::TestWithParam<WriteCase> {};

// Exactly one write is expected, so a setter that writes twice or not at all fails the size check.
TEST_P(WrapperWrites, ReachTheDispatchIdWithTheRightType) {
  std::vector<std::pair<DispId, Variant>> written;
  GetParam().call(&written);
  // ASSERT, so written[0] is never read from an empty vector.
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].first, GetParam().id);
  EXPECT_EQ(written[0].second, GetParam().value);
}

using W = std::vector<std::pair<DispId, Variant>>*;
using S = std::string;

// Ids start again at 1 for each control. SetRange sends both dates as one string: "12132003" and
// "12319999" arrive at id 4 as "1213200312319999". SetBackColor({0x12, 0x34, 0x56}) must arrive at
// id -501 as Color 0x00563412, the first component in the lowest byte and the top byte zero. Sizes
// are expected as std::int32_t values.
INSTANTIATE_TEST_SUITE_P(
    Table, WrapperWrites,
    ::testing::Values(
        WriteCase{"pelmora_tooltip_text", [](W w) { Make<CPelmora>(w).SetToolTipText("Remind"); }, 1, S("Remind")},
        WriteCase{"pelmora_show_tooltip", [](W w) { Make<CPelmora>(w).SetShowToolTip(true); }, 2, true},
        WriteCase{"pelmora_highlite", [](W w) { Make<CPelmora>(w).SetHighlite(true); }, 3, true},
        WriteCase{"pelmora_xp_theme", [](W w) { Make<CPelmora>(w).SetXPTheme(false); }, 4, false},
        WriteCase{"pelmora_font_size", [](W w) { Make<CPelmora>(w).SetFontSize(16); }, 5, std::int32_t{16}},
        WriteCase{"pelmora_reminder_time", [](W w) { Make<CPelmora>(w).SetReminderTime("01d15m"); }, 6, S("01d15m")},
        WriteCase{"pelmora_droped_down", [](W w) { Make<CPelmora>(w).SetDropedDown(false); }, 7, false},
        WriteCase{"quandel_graphic_image", [](W w) { Make<CQuandel>(w).SetGraphicImage("Today"); }, 1, S("Today")},
        WriteCase{"quandel_show_tooltip", [](W w) { Make<CQuandel>(w).SetShowToolTip(true); }, 2, true},
        WriteCase{"quandel_tooltip_text", [](W w) { Make<CQuandel>(w).SetToolTipText("Next year"); }, 3, S("Next year")},
        WriteCase{"quandel_font_size", [](W w) { Make<CQuandel>(w).SetFontSize(13); }, 4, std::int32_t{13}},
        WriteCase{"feldora_font_height", [](W w) { Make<CFeldora>(w).SetFontHeight(16); }, 2, std::int32_t{16}},
        WriteCase{"feldora_date_text", [](W w) { Make<CFeldora>(w).SetDateText("12132003"); }, 3, S("12132003")},
        WriteCase{"feldora_range", [](W w) { Make<CFeldora>(w).SetRange("12132003", "12319999"); }, 4,
                  S("1213200312319999")},
        WriteCase{"brovik_tooltip", [](W w) { Make<CBrovik>(w).SetToolTip("Event recurs 3 times"); }, 3,
                  S("Event recurs 3 times")},
        WriteCase{"brovik_on", [](W w) { Make<CBrovik>(w).SetOn(true); }, 6, true},
        WriteCase{"brovik_back_color", [](W w) { Make<CBrovik>(w).SetBackColor({0x12, 0x34, 0x56}); }, -501,
                  Color{0x00563412}},
        WriteCase{"lintaro_font_height", [](W w) { Make<CLintaro>(w).SetFontHeight(13); }, 4, std::int32_t{13}}),
    [](const auto& row) { return std::string(row.param.name); });

// Each getter must read its own id and turn the answer into the wrapper's return type; `written`
// is needed only to build the fake and stays empty.
TEST(WrapperReads, PelmoraReadsEachProperty) {
  std::vector<std::pair<DispId, Variant>> written;
  const auto pelmora = Make<CPelmora>(&written, {{1, S("tip")},
                                                 {2, true},
                                                 {3, false},
                                                 {4, true},
                                                 {5, std::int32_t{20}},
                                                 {6, S("90d05m")},
                                                 {7, true}});
  EXPECT_EQ(pelmora.GetToolTipText(), "tip");
  EXPECT_TRUE(pelmora.GetShowToolTip());
  EXPECT_FALSE(pelmora.GetHighlite());
  EXPECT_TRUE(pelmora.GetXPTheme());
  EXPECT_EQ(pelmora.GetFontSize(), 20);
  EXPECT_EQ(pelmora.GetReminderTime(), "90d05m");
  EXPECT_TRUE(pelmora.GetDropedDown());
}

TEST(WrapperReads, QuandelReadsEachProperty) {
  std::vector<std::pair<DispId, Variant>> written;
  const auto quandel =
      Make<CQuandel>(&written, {{1, S("Left arrow")}, {2, true}, {3, S("Previous year")}, {4, std::int32_t{13}}});
  EXPECT_EQ(quandel.GetGraphicImage(), "Left arrow");
  EXPECT_TRUE(quandel.GetShowToolTip());
  EXPECT_EQ(quandel.GetToolTipText(), "Previous year");
  EXPECT_EQ(quandel.GetFontSize(), 13);
}

// Only the ids the date getters read are answered: text at 3, the open flag at 5 and year, month
// and day at 6, 7 and 8.
TEST(WrapperReads, FeldoraReadsDateOpenFlagAndParts) {
  std::vector<std::pair<DispId, Variant>> written;
  const auto feldora = Make<CFeldora>(&written, {{3, S("12132003")},
                                                 {5, false},
                                                 {6, std::int32_t{2003}},
                                                 {7, std::int32_t{12}},
                                                 {8, std::int32_t{13}}});
  EXPECT_EQ(feldora.GetDateText(), "12132003");
  EXPECT_FALSE(feldora.IsCalendarOpen());
  EXPECT_EQ(feldora.GetYear(), 2003);
  EXPECT_EQ(feldora.GetMonth(), 12);
  EXPECT_EQ(feldora.GetDay(), 13);
}

// Id 5 answers an integer where a flag is read, id 6 a string where a year is read, and id 7 is
// missing, so the fake itself throws; each case must surface as ComError.
TEST(WrapperReads, AnAnswerOfAnotherTypeIsAnError) {
  std::vector<std::pair<DispId, Variant>> written;
  const auto feldora = Make<CFeldora>(&written, {{5, std::int32_t{1}}, {6, S("2003")}});
  EXPECT_THROW(feldora.IsCalendarOpen(), ComError);
  EXPECT_THROW(feldora.GetYear(), ComError);
  EXPECT_THROW(feldora.GetMonth(), ComError);  // not there at all
}

// The wrapper constants must equal the ids each control fires its events with; both click events
// share -600.
TEST(WrapperReads, TheEventIdsAreTheControlsOwn) {
  EXPECT_EQ(CPelmora::kCloseUp, 1);
  EXPECT_EQ(CPelmora::kReminderChanged, 2);
  EXPECT_EQ(CQuandel::kClick, -600);
  EXPECT_EQ(CFeldora::kDateChanged, 1);
  EXPECT_EQ(CFeldora::kCloseUp, 2);
  EXPECT_EQ(CBrovik::kClick, -600);
}

}  // namespace
