// The Setup wizard: pages, navigation, layout and painting. The work of
// each page is the installation library's; this window shows it.
#include "setup/wizard/setup_wizard_dlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <iterator>

#include "calendar/resources/program_icon.h"
#include "platform/shell/system_restart.h"
#include "platform/ui/message_box.h"
#include "setup/checks.h"
#include "setup/install_db_driver.h"
#include "setup/installed_state.h"
#include "setup/setup_names.h"
#include "setup/uninstall_sequence.h"
#include "setup/wizard/directory_tree_dlg.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// The window has this fixed size, set in OnInitDialog, and every position below is in pixels
// measured from it.
constexpr int kWidth = 505;
constexpr int kHeight = 393;
constexpr int kContentLeft = 20;
constexpr int kContentTop = 70;
// 505 - 2 * 20 = 465 pixels, so full-width page controls keep a 20-pixel margin on both sides.
constexpr int kContentWidth = kWidth - 2 * kContentLeft;
// Height of the white header band that paintEvent fills; the upper etched line is drawn at this y.
constexpr int kBandHeight = 48;
// "/TavloCalendar", the part of the installation directory the user does not choose.
constexpr std::size_t kProductFolderLength = 14;
// The license is read in pieces of this many bytes.
constexpr std::size_t kLicenseChunk = 4096;

// Text colour of the three message labels, set through their palette in CreatePageControls.
const QColor kRed(255, 0, 0);
// Upper, dark pixel row of each two-row etched line; the row below it is white.
const QColor kEtchDark(160, 160, 160);

// The title paintEvent draws in the header band: the product name followed by the version label.
std::string ProductTitle() { return std::string("TavloCalendar\u2122 ") + setup::kVersionLabel; }

// The agreement text, read in pieces; empty when the file is missing.
std::string ReadLicense(const fs::path& file) {
  // A missing file leaves the stream failed, so the loop below appends nothing and the empty
  // result is what AgreementPage treats as a read error.
  std::ifstream in(file, std::ios::binary);
  std::string text;
  // The last read is short and fails, but gcount() still holds its byte count, so the tail is
  // appended before the loop ends. Example: 5000 bytes arrive as 4096 and then 904.
  char chunk[kLicenseChunk];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
  return text;
}

// Width of a control that starts at `left` and stops 20 pixels from the right edge. Example: left
// 40 gives 505 - 40 - 20 = 445.
int ContentWidthFrom(int left) { return kWidth - left - kContentLeft; }

}  // namespace

// Only the arguments are stored here; the controls are made in OnInitDialog, which DoModal calls.
CSetupWizardDlg::CSetupWizardDlg(fs::path sourceDirectory, std::string osName, QWidget* parent)
    : QDialog(parent), source_(std::move(sourceDirectory)), osName_(std::move(osName)) {
  // The window and each control carry their numeric id as the object name, which is how SetText
  // and the tests find them with findChild.
  setObjectName(QString::number(IDD_SETUP_WIZARD));
  setWindowTitle("TavloCalendar\u2122 Setup");
}

CSetupWizardDlg::~CSetupWizardDlg() = default;

// The welcome page's detection runs before exec(). When WelcomePage returns false (the
// installation is in use), exec() never runs and -1 is returned.
int CSetupWizardDlg::DoModal() {
  if (!OnInitDialog()) return -1;
  return exec();
}

// The order matters: ApplyFonts sets the font on the children that exist at that point, and
// PlaceButtons needs the buttons and the icon, so both steps follow the creation calls.
bool CSetupWizardDlg::OnInitDialog() {
  setFixedSize(kWidth, kHeight);
  setWindowIcon(ProgramIcon());
  CreateButtons();
  CreatePageControls();
  ApplyFonts();
  PlaceButtons();
  // Centred on the screen: the wizard has no owner window.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Moves the top-left corner to the screen centre minus half the window size, which puts the
    // window's centre there.
    move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
  }
  page_ = 0;
  return WelcomePage();
}

// Every button gets autoDefault off so that only Next, made the default below, answers Return.
// Change and Restart are created here but shown only by the pages that Place them.
void CSetupWizardDlg::CreateButtons() {
  auto make = [this](int id, const char* text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
  };
  back_ = make(IDC_BACK, "< Back");
  next_ = make(IDC_NEXT, "Next >");
  next_->setDefault(true);
  cancel_ = make(IDC_CANCEL, "Cancel");
  change_ = make(IDC_CHANGE, "Change...");
  restart_ = make(IDC_RESTART, "Restart Computer");
  connect(back_, &QPushButton::clicked, this, &CSetupWizardDlg::OnBack);
  connect(next_, &QPushButton::clicked, this, &CSetupWizardDlg::OnNext);
  connect(cancel_, &QPushButton::clicked, this, &CSetupWizardDlg::OnCancel);
  connect(change_, &QPushButton::clicked, this, &CSetupWizardDlg::OnChange);
  connect(restart_, &QPushButton::clicked, this, &CSetupWizardDlg::OnRestart);
}

// Every page control is created once, here. Each page first hides them all with HidePageControls
// and then shows only what it passes to Place.
void CSetupWizardDlg::CreatePageControls() {
  // Labels wrap and sit top-left; passing `red` gives the label the red text palette used for
  // warnings.
  auto label = [this](int id, bool red) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::number(id));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (red) {
      QPalette palette = l->palette();
      palette.setColor(QPalette::WindowText, kRed);
      l->setPalette(palette);
    }
    return l;
  };
  auto radio = [this](int id, const char* text) {
    auto* r = new QRadioButton(text, this);
    r->setObjectName(QString::number(id));
    // Each radio is checked and cleared by the page's own rules.
    r->setAutoExclusive(false);
    return r;
  };
  text_ = label(IDC_PAGE_TEXT, false);
  message1_ = label(IDC_MESSAGE_1, true);
  message2_ = label(IDC_MESSAGE_2, true);
  message3_ = label(IDC_MESSAGE_3, true);

  agreement_ = new QPlainTextEdit(this);
  agreement_->setObjectName(QString::number(IDC_AGREEMENT));
  agreement_->setReadOnly(true);
  agreement_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  agreement_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  accept_ = radio(IDC_ACCEPT, "I accept the terms in the License Agreement");
  // The handler checks the radio again on every click, so a second click cannot clear it, and it
  // opens the way on with Next.
  connect(accept_, &QRadioButton::clicked, this, [this] {
    accept_->setChecked(true);
    next_->setEnabled(true);
  });
  continueUninstall_ = radio(IDC_CONTINUE_UNINSTALL, "Continue uninstall");
  // Works like the accept radio: one click checks it for good and enables Next on the warning
  // page.
  connect(continueUninstall_, &QRadioButton::clicked, this, [this] {
    continueUninstall_->setChecked(true);
    next_->setEnabled(true);
  });
  keepDatabaseRadio_ = radio(IDC_KEEP_DATABASE, "Use old database file from previous installation");
  // The keep radio goes through OnKeepDatabase, which may refuse the choice and leave the radio
  // unchecked.
  connect(keepDatabaseRadio_, &QRadioButton::clicked, this, &CSetupWizardDlg::OnKeepDatabase);
  newDatabaseRadio_ = radio(IDC_NEW_DATABASE, "Create new database file");
  connect(newDatabaseRadio_, &QRadioButton::clicked, this, &CSetupWizardDlg::OnNewDatabase);

  // The directory shows as one sunken, vertically centred line; the full path is set as its
  // tooltip whenever it changes.
  directoryText_ = label(IDC_DIRECTORY, false);
  directoryText_->setWordWrap(false);
  directoryText_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  directoryText_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

  progress_ = new QProgressBar(this);
  progress_->setObjectName(QString::number(IDC_PROGRESS));
  // Progress values from the installation library arrive as percents through Progress().
  progress_->setRange(0, 100);
  progress_->setTextVisible(false);

  // The icon label fills its own background white so it blends into the header band painted in
  // paintEvent.
  icon_ = new QLabel(this);
  icon_->setObjectName(QString::number(IDC_HEADER_ICON));
  icon_->setPixmap(ProgramIcon().pixmap(32, 32));
  icon_->setAutoFillBackground(true);
  QPalette white = icon_->palette();
  white.setColor(QPalette::Window, Qt::white);
  icon_->setPalette(white);
}

// Only the controls that exist now get font_, so the folder chooser opened later receives it
// explicitly in OnChange. titleFont_ is used only by paintEvent.
void CSetupWizardDlg::ApplyFonts() {
  font_ = ui::Font({"Tahoma", 13, ui::kWeightLight, ui::FontQuality::ClearType});
  titleFont_ = ui::Font({"Tahoma", 22, ui::kWeightLight, ui::FontQuality::ClearType});
  for (QWidget* child : findChildren<QWidget*>()) child->setFont(font_.Qt());
}

// y = 393 - 33 = 360 puts the buttons below the lower etched line at 393 - 47 = 346. The icon sits
// at x = 505 - 72 = 433 in the header.
void CSetupWizardDlg::PlaceButtons() {
  const int y = kHeight - 33;
  back_->setGeometry(243, y, 75, 23);
  next_->setGeometry(322, y, 75, 23);
  cancel_->setGeometry(408, y, 75, 23);
  icon_->setGeometry(kWidth - 72, 8, 32, 32);
}

// Setting the geometry and showing the control together is what makes it belong to the current
// page.
void CSetupWizardDlg::Place(QWidget* control, int x, int y, int width, int height) {
  control->setGeometry(x, y, width, height);
  control->show();
}

// When no label carries the id, nothing happens.
void CSetupWizardDlg::SetText(int id, const std::string& text) {
  if (auto* label = findChild<QLabel*>(QString::number(id))) label->setText(QString::fromStdString(text));
}

// Back, Next and Cancel are left alone here; only ShowRunning hides them. Clearing the continue
// radio means that coming back to the warning page requires choosing it again.
void CSetupWizardDlg::HidePageControls() {
  for (QWidget* control : std::initializer_list<QWidget*>{
           text_, agreement_, accept_, directoryText_, change_, progress_, message1_, message2_, message3_,
           continueUninstall_, restart_, keepDatabaseRadio_, newDatabaseRadio_}) {
    control->hide();
  }
  continueUninstall_->setChecked(false);
}

// repaint() paints at once. The install and uninstall work runs inside a button handler without
// returning to the event loop, so a new page must be painted this way before that work starts.
void CSetupWizardDlg::Redraw() { repaint(); }

// ---- Pages ----

void CSetupWizardDlg::ShowPage() {
  // In uninstall mode, page 0 is the welcome page, page 1 the warning and any later index the
  // uninstall itself.
  if (mode_ == setup::SetupMode::Uninstall) {
    switch (page_) {
      case 0: WelcomePage(); return;
      case 1: WarningPage(); return;
      default: UninstallPage(); return;
    }
  }
  // When installing or reinstalling, page 3 is the database choice on a reinstall and the
  // directory otherwise; any index from 4 up runs LastPage.
  switch (page_) {
    case 0: WelcomePage(); return;
    case 1: ChecksPage(); return;
    case 2: AgreementPage(); return;
    case 3:
      if (mode_ == setup::SetupMode::Reinstall) {
        DatabasePage();
      } else {
        DirectoryPage();
      }
      return;
    default: LastPage(); return;
  }
}

// The mode is detected again every time page 0 is shown, so going Back to it picks up changes on
// the machine. The directory is only replaced when an installation is found, so a directory chosen
// earlier survives.
bool CSetupWizardDlg::WelcomePage() {
  HidePageControls();
  Place(text_, kContentLeft, kContentTop, kContentWidth, 150);
  back_->setEnabled(false);
  next_->setEnabled(true);
  const setup::Welcome welcome = setup::DetectMode(source_, osName_, *this);
  mode_ = welcome.mode;
  if (!welcome.caption.empty()) setWindowTitle(QString::fromStdString(welcome.caption));
  text_->setText(QString::fromStdString(welcome.text));
  next_->setEnabled(welcome.nextEnabled);
  if (!welcome.installedDirectory.empty()) directory_ = welcome.installedDirectory;
  installedVersion_ = welcome.installedVersion;
  // Before exec() the window is not yet visible, so only the false result stops it; when page 0 is
  // reached by Back, done() closes the running dialog.
  if (welcome.installationInUse) {
    Message(setup::kInUseText, false);
    if (isVisible()) done(QDialog::Rejected);
    return false;
  }
  return true;
}

// With administrator rights and the driver present, page 1 is never shown and control goes
// straight to page 2. Otherwise the reason is shown with Next disabled, leaving only Back and
// Cancel.
void CSetupWizardDlg::ChecksPage() {
  const bool rights = setup::CInstallDBDriver::HasAdministratorRights();
  if (rights && setup::CInstallDBDriver::DriverInstalled()) {
    page_ = 2;
    AgreementPage();
    return;
  }
  HidePageControls();
  message2_->setText(QString::fromStdString(rights ? setup::CInstallDBDriver::NoDriverText()
                                                   : setup::CInstallDBDriver::NoRightsText()));
  Place(message2_, kContentLeft, kContentTop, kContentWidth, 100);
  back_->setEnabled(true);
  next_->setEnabled(false);
}

// The license is read again each time the page is shown. A missing or zero-length file ends the
// wizard as Rejected after the message box.
void CSetupWizardDlg::AgreementPage() {
  const std::string license = ReadLicense(source_ / setup::kLicenseFile);
  if (license.empty()) {
    ui::ShowMessageBox("License Agreement file read error. \nApplication will be terminated.",
                       windowTitle().toStdString(), ui::Icon::Error, ui::Buttons::OkCancel);
    done(QDialog::Rejected);
    return;
  }
  HidePageControls();
  agreement_->setPlainText(QString::fromStdString(license));
  Place(agreement_, kContentLeft, kContentTop, kContentWidth, 200);
  // The agreement must be accepted again after any Back, because Next stays off until the accept
  // radio is clicked.
  accept_->setChecked(false);
  Place(accept_, kContentLeft, kContentTop + 200 + 15, 300, 15);
  back_->setEnabled(true);
  next_->setEnabled(false);
}

// d = (505 - 450) / 3 = 18, so the 370-pixel path starts at x 18 and the 80-pixel Change button at
// 2 * 18 + 370 = 406, which leaves about 19 pixels on the right.
void CSetupWizardDlg::DirectoryPage() {
  HidePageControls();
  text_->setText("TavloCalendar\u2122 will be installed in the following directory:");
  Place(text_, kContentLeft, kContentTop, kContentWidth, 40);
  const int d = (kWidth - 450) / 3;
  if (directory_.empty()) directory_ = setup::ProposedDirectory(*this);
  directoryText_->setText(QString::fromStdString(directory_));
  directoryText_->setToolTip(directoryText_->text());
  Place(directoryText_, d, kContentTop + 60, 370, 20);
  Place(change_, 2 * d + 370, kContentTop + 60, 80, 22);
  back_->setEnabled(true);
  next_->setEnabled(true);
}

// When the directory holds no database file there is nothing to choose, so the page jumps to 4 and
// records the jump; OnBack then returns from page 4 straight to the agreement.
void CSetupWizardDlg::DatabasePage() {
  if (!fs::exists(fs::path(directory_) / setup::kDatabaseFile)) {
    databasePageSkipped_ = true;
    page_ = 4;
    LastPage();
    return;
  }
  HidePageControls();
  text_->setText("Database file found from previous installation.\nChoose one of the following options:");
  Place(text_, kContentLeft, kContentTop, kContentWidth, 40);
  // keepTop = 393 / 3 + 5 = 136 and newTop = 136 + 85 = 221; each explanation label sits 25 pixels
  // below its radio.
  const int keepTop = kHeight / 3 + 5;
  const int newTop = keepTop + 20 + 65;
  // Both radios start unchecked, so Next stays disabled until one of them is clicked.
  keepDatabaseRadio_->setChecked(false);
  newDatabaseRadio_->setChecked(false);
  Place(keepDatabaseRadio_, kContentLeft, keepTop, 300, 20);
  message1_->setText(
      "This action will keep data that you created before.\nIf your data was protected by password, you must "
      "remember it to have access.");
  Place(message1_, kContentLeft + 20, keepTop + 20 + 5, ContentWidthFrom(kContentLeft + 20), 40);
  Place(newDatabaseRadio_, kContentLeft, newTop, 300, 20);
  message3_->setText("This action will delete old database file.\nNo recovery will be possible on the data that you "
                     "created before.");
  Place(message3_, kContentLeft + 20, newTop + 20 + 5, ContentWidthFrom(kContentLeft + 20), 40);
  back_->setEnabled(true);
  next_->setEnabled(false);
}

// For a new install, an unusable directory leaves the directory page on screen: no controls are
// hidden, the error is added below at y 200, and page_ goes back to 3 so that the next Next checks
// again.
void CSetupWizardDlg::LastPage() {
  if (mode_ == setup::SetupMode::Install) {
    if (const auto error = setup::DirectoryError(directory_)) {
      const int d = (kWidth - 450) / 3;
      message1_->setText(QString::fromStdString(*error));
      Place(message1_, d, 200, kWidth - 2 * d, 40);
      page_ = 3;
      return;
    }
  }
  // A shortage of free space stops on page 4 with only Back enabled; Back steps down to page 3, or
  // to 2 after a skipped database page.
  if (const auto shortage = setup::FreeSpaceShortage(directory_, mode_)) {
    HidePageControls();
    message2_->setText(QString::fromStdString(*shortage));
    Place(message2_, kContentLeft, kContentTop, kContentWidth, 100);
    back_->setEnabled(true);
    next_->setEnabled(false);
    return;
  }
  ready_ = true;
  Install();
}

// Next stays disabled until the continue radio is clicked; HidePageControls has already cleared
// that radio.
void CSetupWizardDlg::WarningPage() {
  HidePageControls();
  back_->setEnabled(true);
  next_->setEnabled(false);
  message2_->setText(
      "Uninstall Warning !\nThis action will delete all TavloCalendar\u2122 files , including database file, from "
      "this computer.\nNo recovery will be possible on the data that you might have created.");
  Place(message2_, kContentLeft, kContentTop, kContentWidth, 60);
  Place(continueUninstall_, kContentLeft, kContentTop + 60 + 20, 300, 20);
}

// The directory to remove comes from the installed state, not from source_. When none is found, an
// error box is shown and no uninstall runs.
void CSetupWizardDlg::UninstallPage() {
  ShowRunning("Uninstalling TavloCalendar\u2122...");
  const std::string directory = setup::InstalledDirectory();
  if (directory.empty()) {
    Message(setup::kNoInstallationText, true);
    return;
  }
  setup::CUninstallSequence sequence(directory, osName_, *this);
  sequence.Run();
  restartNeeded_ = sequence.RestartNeeded();
  // ShowClosing comes first so that OfferRestart can replace its text and add the Restart button.
  ShowClosing("Uninstall finished.", "Close");
  if (restartNeeded_) OfferRestart();
}

// ---- Commands ----

void CSetupWizardDlg::OnNext() {
  // Pages that skip ahead or stay put adjust page_ themselves, so Next only has to increment it.
  ++page_;
  ShowPage();
}

void CSetupWizardDlg::OnBack() {
  // Outside uninstall, Back from page 2 always goes to page 0, because page 1 is only shown while
  // a check fails.
  if (page_ == 2 && mode_ != setup::SetupMode::Uninstall) {
    page_ = 0;
  } else if (page_ == 4 && mode_ == setup::SetupMode::Reinstall && databasePageSkipped_) {
    page_ = 2;
  } else {
    --page_;
  }
  ShowPage();
}

// The same button serves as Cancel, Close and OK. The result is Accepted only after a successful
// install.
void CSetupWizardDlg::OnCancel() { done(finished_ ? QDialog::Accepted : QDialog::Rejected); }

// Clearing message1_ removes a directory error left by LastPage. The start folder is the directory
// without its last 14 characters; a shorter directory starts the chooser with an empty path.
void CSetupWizardDlg::OnChange() {
  message1_->clear();
  message1_->hide();
  const std::string start =
      directory_.size() >= kProductFolderLength ? directory_.substr(0, directory_.size() - kProductFolderLength) : "";
  CDirectoryTreeDlg chooser(start, this);
  chooser.setFont(font_.Qt());
  if (chooser.exec() == QDialog::Accepted && !chooser.SelectedPath().empty()) {
    // The product folder is always appended to the chosen folder, so choosing "/" gives
    // "/TavloCalendar". Cancelling or an empty choice keeps the directory as it was.
    directory_ = (fs::path(chooser.SelectedPath()) / "TavloCalendar").string();
    directoryText_->setText(QString::fromStdString(directory_));
    directoryText_->setToolTip(directoryText_->text());
  }
}

void CSetupWizardDlg::OnKeepDatabase() {
  // Compares the first four characters of the installed version as strings. Example: "2002.1"
  // gives "2002", which is below the format year, so keeping the database is refused with a
  // message and the radio is unchecked again.
  if (installedVersion_.substr(0, 4) < setup::kDatabaseFormatYear) {
    keepDatabaseRadio_->setChecked(false);
    Message(std::string("New database file must be installed for TavloCalendar version ") + setup::kVersionLabel +
                ".\nTo save your current data :\n1) Exit Setup\n2) Export events from TavloCalendar\n3) Reinstall "
                "TavloCalendar with new database file\n4) Import your events",
            false);
    return;
  }
  keepDatabaseRadio_->setChecked(true);
  newDatabaseRadio_->setChecked(false);
  next_->setEnabled(true);
  keepDatabase_ = true;
}

// A new database can always be chosen; it replaces the keep choice and enables Next.
void CSetupWizardDlg::OnNewDatabase() {
  newDatabaseRadio_->setChecked(true);
  keepDatabaseRadio_->setChecked(false);
  next_->setEnabled(true);
  keepDatabase_ = false;
}

// Restart goes ahead without asking MayRestart only when IsNineXFamily holds for osName_;
// otherwise a refusal leaves the wizard open and nothing happens.
void CSetupWizardDlg::OnRestart() {
  auto& system = platform::shell::CurrentSystemRestart();
  if (!setup::IsNineXFamily(osName_) && !system.MayRestart()) return;
  system.Restart();
  done(QDialog::Accepted);
}

// ---- Installing, rolling back, uninstalling ----

void CSetupWizardDlg::Install() {
  // All work runs synchronously here, and the progress bar is updated through Progress().
  ShowRunning(mode_ == setup::SetupMode::Reinstall ? "Reinstalling TavloCalendar\u2122..."
                                                   : "Installing TavloCalendar\u2122...");
  setup::InstallRequest request{mode_, source_, directory_, keepDatabase_, osName_};
  setup::CInstallSequence sequence(request, *this);
  // On failure, the sequence's record of what it did drives the rollback. finished_ stays false,
  // so Close returns Rejected and Return does not accept.
  if (!sequence.Run()) {
    RollBack(sequence.Record());
    return;
  }
  ShowClosing(sequence.FinishedText(), "Close");
  finished_ = true;
}

// Rollback reuses the running and closing views, reporting through the same Progress and Message
// calls, and ends with an "OK" button.
void CSetupWizardDlg::RollBack(const setup::InstallRecord& record) {
  ShowRunning("Rolling back installation...");
  setup::Rollback(directory_, record, *this);
  ShowClosing(setup::RollbackFinishedText(), "OK");
}

void CSetupWizardDlg::OfferRestart() {
  // Without permission to restart, only the closing text changes and no Restart button appears.
  if (!setup::IsNineXFamily(osName_) && !platform::shell::CurrentSystemRestart().MayRestart()) {
    text_->setText("Uninstall finished.\n\n\nTo complete uninstall , please restart your computer now or later");
    return;
  }
  text_->setText(
      "Uninstall finished.\nTo complete uninstall you have to restart computer. \nPress Restart button to restart "
      "now, Close button to restart it later.");
  Place(text_, kContentLeft, kContentTop, kContentWidth, 80);
  // The Restart button is placed below the 80-pixel text, and Cancel is renamed Close so the user
  // can restart later instead.
  Place(restart_, 220, 160, 100, 23);
  cancel_->setText("Close");
}

// Hiding all three navigation buttons leaves no way to click during the work. The bar starts again
// at 0 for every run, including a rollback.
void CSetupWizardDlg::ShowRunning(const std::string& text) {
  HidePageControls();
  back_->hide();
  next_->hide();
  cancel_->hide();
  text_->setText(QString::fromStdString(text));
  Place(text_, kContentLeft, kContentTop, kContentWidth, 40);
  progress_->setValue(0);
  Place(progress_, kContentLeft, kContentTop + 40 + 10, kContentWidth, 14);
  Redraw();
}

// Cancel comes back alone, with the caption given and with focus, so it is the only way out of the
// finished page.
void CSetupWizardDlg::ShowClosing(const std::string& text, const char* buttonText) {
  text_->setText(QString::fromStdString(text));
  Place(text_, kContentLeft, kContentTop, kContentWidth, 80);
  cancel_->setText(buttonText);
  cancel_->show();
  cancel_->setFocus();
  progress_->hide();
  Redraw();
}

void CSetupWizardDlg::Progress(int percent) {
  progress_->setValue(percent);
  // Repainting at once is needed because the work never returns to the event loop while it runs.
  progress_->repaint();
}

void CSetupWizardDlg::Message(const std::string& text, bool error) {
  ui::ShowMessageBox(text, windowTitle().toStdString(), error ? ui::Icon::Error : ui::Icon::None);
}

// ---- Painting and keys ----

void CSetupWizardDlg::paintEvent(QPaintEvent*) {
  // The title is centred in the band's left 300 pixels. The two etched lines are drawn at y 48 and
  // at height - 47 = 346, each as a dark row followed by a white row.
  QPainter painter(this);
  painter.fillRect(0, 0, width(), kBandHeight, Qt::white);
  painter.setFont(titleFont_.Qt());
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 0, 300, kBandHeight), Qt::AlignCenter | Qt::TextSingleLine,
                   QString::fromStdString(ProductTitle()));
  for (const int top : {kBandHeight, height() - 47}) {
    painter.fillRect(0, top, width(), 1, kEtchDark);
    painter.fillRect(0, top + 1, width(), 1, Qt::white);
  }
}

void CSetupWizardDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // Escape is no Cancel here: the wizard closes only by its buttons.
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Once installation has finished, Return or Enter accepts the dialog; before that, QDialog's
      // handling presses the default button, Next.
      if (finished_) {
        accept();
        return;
      }
      break;
    default:
      break;
  }
  QDialog::keyPressEvent(event);
}
