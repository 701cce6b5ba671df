// The About box, laid out in pixels at run time.
#include "calendar/app/about_dlg.h"

#include <QLabel>
#include <QRect>
#include <QWidget>
#include <cstdio>
#include <optional>

#include "calendar/app/os_version.h"
#include "calendar/controls/lintaro.h"
#include "calendar/resources/dialogs.h"
#include "calendar/resources/program_icon.h"
#include "calendar/resources/resource.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_box.h"

namespace {

constexpr const char* kVersionKey = "SOFTWARE\\TavloCalendar";
constexpr int kIconSize = 32;

// The installed version, or nothing when Setup left no key for it.
std::optional<std::string> InstalledVersion() {
  namespace reg = platform::registry;
  try {
    if (!reg::KeyExists(reg::Root::LocalMachine, kVersionKey)) {
      return std::nullopt;
    }
    return reg::GetString(reg::Root::LocalMachine, kVersionKey, "Version").value_or("");
  } catch (const reg::RegistryError&) {
    return std::nullopt;
  }
}

QLabel* CentredText(QWidget* parent, int id, const std::string& text, const QFont& font) {
  auto* label = new QLabel(QString::fromStdString(text), parent);
  label->setObjectName(QString::number(id));
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  return label;
}

}  // namespace

CAboutDlg::CAboutDlg(const std::string& operatingSystemName, std::string title, QWidget* parent)
    : QDialog(parent), title_(std::move(title)) {
  setWindowTitle(WritesProductNameWithoutTradeMark(operatingSystemName) ? "TavloCalendar"
                                                                       : "About TavloCalendar\u2122");
  setWindowIcon(ProgramIcon());
}

CAboutDlg::~CAboutDlg() = default;

int CAboutDlg::DoModal() {
  if (!OnInitDialog()) {
    return -1;
  }
  return exec();
}

bool CAboutDlg::OnInitDialog() {
  const ControlResource& link = AboutLinkControl();
  try {
    link_ = std::make_unique<CLintaro>(platform::com::ControlSite{this, link.id, {}, link.stored, nullptr});
  } catch (const platform::com::ComError& error) {
    std::fprintf(stderr, "TavloCalendar: the About box cannot open: %s\n", error.what());
    return false;
  }

  const std::optional<std::string> version = InstalledVersion();
  if (!version) {
    platform::ui::ShowMessageBox("TavloCalendar version not found !", title_, platform::ui::Icon::None);
  }
  versionText_ = kAboutVersionPrefix + version.value_or("");

  auto* icon = new QLabel(this);
  icon->setObjectName(QString::number(IDC_ABOUT_ICON));
  icon->setPixmap(ProgramIcon().pixmap(kIconSize, kIconSize));
  const QFont& font = standards_.StandardFont().Qt();
  CentredText(this, IDC_ABOUT_PRODUCT, kAboutProduct, font);
  CentredText(this, IDC_ABOUT_VERSION, versionText_, font);
  CentredText(this, IDC_ABOUT_CREDIT, kAboutCredit, font);
  CentredText(this, IDC_ABOUT_NOTICE, kAboutNotice, font);
  link_->SetFontHeight(standards_.StandardFontHeight());

  resize(standards_.S(370), standards_.S(160));
  if (const QWidget* owner = parentWidget()) {
    const QRect area = owner->window()->geometry();
    move(area.center() - rect().center());
  }
  LayOut();
  return true;
}

void CAboutDlg::LayOut() {
  const int w = width();
  const int h = height();
  const int m = standards_.m();
  const int l = standards_.L();
  if (QWidget* icon = findChild<QWidget*>(QString::number(IDC_ABOUT_ICON))) {
    icon->setGeometry(m, (h - standards_.S(14) - kIconSize) / 2, kIconSize, kIconSize);
  }
  const int x = 2 * m + kIconSize;
  const int columnWidth = w - 4 * m - 2 * kIconSize;
  int y = m;
  for (const int id : {IDC_ABOUT_PRODUCT, IDC_ABOUT_VERSION, IDC_ABOUT_CREDIT, IDC_ABOUT_NOTICE}) {
    if (QWidget* text = findChild<QWidget*>(QString::number(id))) {
      text->setGeometry(x, y, columnWidth, l);
    }
    y += l;
  }
  link_->Widget()->setGeometry(x, y, columnWidth, l);
}
