// Mouse, events, properties, tooltip and property page of a hosted control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "controls/quandel/quandel_ids.h"
#include "controls/quandel/tests/quandel_fixture.h"
#include "platform/com/host.h"

namespace {

using platform::com::DispId;
using platform::com::Variant;
using quandel::testing::At;
using quandel::testing::HostedQuandel;
using quandel::testing::kControlId;
using quandel::testing::PressedFace;
using Events = std::vector<std::pair<int, DispId>>;

// Exactly one Click from the hosted control and nothing else.
const Events kOneClick{{kControlId, quandel::DISPID_Click}};

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
 public:
  // Counts Paint events through an event filter and returns false, so the widget still receives
  // and handles them.
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint ? 1 : 0;
    return false;
  }
};

// A left press shows the pressed face; it stays while the cursor leaves and returns. A release
// outside fires nothing and restores the plain face.
TEST(QuandelMouse, PressedFaceHoldsOffTheControlAndAReleaseOutsideDoesNotClick) {
  HostedQuandel hosted(40, 20);
  hosted.Hover({10, 10});
  QTest::mousePress(hosted.Window(), Qt::LeftButton, {}, hosted.InWindow(10, 10));
  // Pixel (3,10) lies inside the frame and left of any image, so it shows the fill colour.
  EXPECT_EQ(At(hosted.Render(), 3, 10), PressedFace());
  QTest::mouseMove(hosted.Window(), hosted.InWindow(50, 10));
  EXPECT_EQ(At(hosted.Render(), 3, 10), PressedFace());
  QTest::mouseMove(hosted.Window(), hosted.InWindow(12, 10));
  EXPECT_EQ(At(hosted.Render(), 3, 10), PressedFace());
  QTest::mouseMove(hosted.Window(), hosted.InWindow(50, 10));
  QTest::mouseRelease(hosted.Window(), Qt::LeftButton, {}, hosted.InWindow(50, 10));
  EXPECT_TRUE(hosted.Events().empty());
  // With the cursor outside after the release, neither the hover frame nor the pressed fill
  // remains.
  EXPECT_EQ(At(hosted.Render(), 3, 10), quandel::testing::Face());
}

// QTest's double click gives press, release, double-click press and release; only one Click and
// one DblClick may result.
TEST(QuandelMouse, DoubleClickFiresOneClickThenOneDblClick) {
  HostedQuandel hosted(40, 20);
  hosted.Hover({10, 10});
  QTest::mouseDClick(hosted.Window(), Qt::LeftButton, {}, hosted.InWindow(10, 10));
  EXPECT_EQ(hosted.Events(), (Events{{kControlId, quandel::DISPID_Click}, {kControlId, quandel::DISPID_DblClick}}));
}

class ButtonClick : public testing::TestWithParam<Qt::MouseButton> {};

// Left, middle and right buttons each click, but only the left one shows the pressed face.
TEST_P(ButtonClick, ClicksAndOnlyTheLeftButtonPressesTheFace) {
  HostedQuandel hosted(40, 20);
  hosted.Hover({10, 10});
  QTest::mousePress(hosted.Window(), GetParam(), {}, hosted.InWindow(10, 10));
  EXPECT_EQ(At(hosted.Render(), 3, 10) == PressedFace(), GetParam() == Qt::LeftButton);
  QTest::mouseRelease(hosted.Window(), GetParam(), {}, hosted.InWindow(10, 10));
  EXPECT_EQ(hosted.Events(), kOneClick);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonClick, testing::Values(Qt::LeftButton, Qt::MiddleButton, Qt::RightButton));

TEST(QuandelFontSize, TheCurrentSizeDoesNotRepaintAndANewOneDoes) {
  HostedQuandel hosted(60, 24, {{"GraphicImage", std::string("Today")}});
  // Flushes pending paints before counting starts, so the count covers only what the property
  // writes cause.
  QApplication::processEvents();
  PaintCounter counter(hosted.Widget());
  // 13 is the default font height (see the Property cases), so writing it again must not repaint.
  hosted.Control().SetProperty(quandel::DISPID_FontSize, std::int32_t{13});
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  hosted.Control().SetProperty(quandel::DISPID_FontSize, std::int32_t{16});
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  EXPECT_EQ(hosted.Control().GetProperty(quandel::DISPID_FontSize), Variant{std::int32_t{16}});
}

// The property's dispatch id, its value before any write, and the value written back.
struct PropertyCase {
  DispId id;
  Variant initial;
  Variant written;
};

// Lets gtest print a case by its dispatch id.
void PrintTo(const PropertyCase& c, std::ostream* out) { *out << "dispatch id " << c.id; }

class Property : public testing::TestWithParam<PropertyCase> {};

TEST_P(Property, StartsAtItsDefaultAndReadsBackWhatWasWritten) {
  HostedQuandel hosted(40, 20);
  EXPECT_EQ(hosted.Control().GetProperty(GetParam().id), GetParam().initial);
  hosted.Control().SetProperty(GetParam().id, GetParam().written);
  EXPECT_EQ(hosted.Control().GetProperty(GetParam().id), GetParam().written);
  // An empty Variant is the wrong type for every property, so each setter refuses it.
  EXPECT_THROW(hosted.Control().SetProperty(GetParam().id, Variant{}), platform::com::ComError);
}

INSTANTIATE_TEST_SUITE_P(
    ByDispId, Property,
    testing::Values(PropertyCase{quandel::DISPID_GraphicImage, std::string("None"), std::string("today")},
                    PropertyCase{quandel::DISPID_ShowToolTip, false, true},
                    PropertyCase{quandel::DISPID_ToolTipText, std::string(), std::string("Next year")},
                    PropertyCase{quandel::DISPID_FontSize, std::int32_t{13}, std::int32_t{9}}));

TEST(QuandelProperties, UnknownIdsAndWronglyTypedStoredDataAreRefused) {
  HostedQuandel hosted(40, 20);
  // 5 lies past the last dispatch id and 0 before the first; both are unknown.
  EXPECT_THROW(hosted.Control().GetProperty(5), platform::com::ComError);
  EXPECT_THROW(hosted.Control().SetProperty(0, std::int32_t{1}), platform::com::ComError);
  quandel::testing::EnsureRegistered();
  QDialog host;
  // ShowToolTip stored as a string fails FromBag, so creating the control throws.
  const platform::com::ControlSite site{&host, 1, {0, 0, 40, 20}, {{"ShowToolTip", std::string("yes")}}, nullptr};
  EXPECT_THROW(platform::com::CreateControl(quandel::CLSID_Quandel, site), platform::com::ComError);
}

// The tip a tooltip request over the control brings up; empty for none.
QString ToolTipShown(HostedQuandel& hosted) {
  // The request is sent straight to the widget; a tip counts only if the control accepted it and
  // one is visible.
  const QPoint local(5, 5);
  QHelpEvent request(QEvent::ToolTip, local, hosted.Widget().mapToGlobal(local));
  QApplication::sendEvent(&hosted.Widget(), &request);
  return request.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(QuandelToolTip, ShowsTheStoredTextOnlyWhileSwitchedOn) {
  HostedQuandel hosted(40, 20, {{"ShowToolTip", true}, {"ToolTipText", std::string("Previous year")}});
  EXPECT_EQ(ToolTipShown(hosted), "Previous year");
  hosted.Control().SetProperty(quandel::DISPID_ToolTipText, std::string("Back"));
  EXPECT_EQ(ToolTipShown(hosted), "Back");
  hosted.Control().SetProperty(quandel::DISPID_ShowToolTip, false);
  EXPECT_EQ(ToolTipShown(hosted), "");
}

TEST(QuandelPropertyPage, ShowsThePropertiesAndAppliesThemOnOk) {
  HostedQuandel hosted(40, 20, {{"GraphicImage", std::string("Left arrow")}});
  std::string shownImage;
  // The zero-delay timer fires inside ShowPropertyPage's modal loop. It reads the loaded image,
  // edits all three fields by object name, then accepts.
  QTimer::singleShot(0, [&] {
    QWidget* frame = QApplication::activeModalWidget();
    ASSERT_NE(frame, nullptr);
    auto* image = frame->findChild<QComboBox*>("201");
    auto* show = frame->findChild<QCheckBox*>("202");
    auto* text = frame->findChild<QLineEdit*>("203");
    ASSERT_TRUE(image && show && text);
    shownImage = image->currentText().toStdString();
    // "Up arrow" is not a listed item; the editable combo takes it anyway.
    image->setEditText("Up arrow");
    show->setChecked(true);
    text->setText("Today's date");
    static_cast<QDialog*>(frame)->accept();
  });
  hosted.Control().ShowPropertyPage();
  // shownImage was captured inside the dialog, proving LoadFrom filled the combo.
  EXPECT_EQ(shownImage, "Left arrow");
  EXPECT_EQ(hosted.Control().GetProperty(quandel::DISPID_GraphicImage), Variant{std::string("Up arrow")});
  EXPECT_EQ(hosted.Control().GetProperty(quandel::DISPID_ShowToolTip), Variant{true});
  EXPECT_EQ(hosted.Control().GetProperty(quandel::DISPID_ToolTipText), Variant{std::string("Today's date")});
}

}  // namespace
