// Setup's one window (dialog 102): a wizard of pages 0 to 4 that installs,
// reinstalls or uninstalls, laid out in pixels with a white header band.
#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/font.h"
#include "setup/install_sequence.h"
#include "setup/mode_detection.h"
#include "setup/setup_observer.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// These ids double as the object names of the window and its controls, which is how controls are
// looked up.
inline constexpr int IDD_SETUP_WIZARD = 102;
inline constexpr int IDC_BACK = 1002;
inline constexpr int IDC_NEXT = 1003;
inline constexpr int IDC_CANCEL = 2;
inline constexpr int IDC_PAGE_TEXT = 1009;
inline constexpr int IDC_AGREEMENT = 1005;
inline constexpr int IDC_ACCEPT = 1008;
inline constexpr int IDC_DIRECTORY = 1029;
inline constexpr int IDC_CHANGE = 1000;
inline constexpr int IDC_PROGRESS = 1014;
inline constexpr int IDC_MESSAGE_1 = 1015;
inline constexpr int IDC_MESSAGE_2 = 1017;
inline constexpr int IDC_MESSAGE_3 = 1018;
inline constexpr int IDC_CONTINUE_UNINSTALL = 1016;
inline constexpr int IDC_RESTART = 1004;
inline constexpr int IDC_KEEP_DATABASE = 1020;
inline constexpr int IDC_NEW_DATABASE = 1021;
inline constexpr int IDC_HEADER_ICON = 1034;

// Acting as a SetupObserver lets the install, rollback and uninstall sequences report their
// progress and messages into this window.
class CSetupWizardDlg final : public QDialog, public setup::SetupObserver {
 public:
  // `sourceDirectory` is where Setup was started from; `osName` the
  // operating-system name of the shared rule.
  CSetupWizardDlg(std::filesystem::path sourceDirectory, std::string osName, QWidget* parent = nullptr);
  ~CSetupWizardDlg() override;

  // Runs the wizard; -1 when it closed before it opened (a file in use).
  int DoModal();

  setup::SetupMode Mode() const { return mode_; }
  int PageIndex() const { return page_; }
  const std::string& InstallationDirectory() const { return directory_; }
  bool Finished() const { return finished_; }

  // SetupObserver: the progress bar and message boxes.
  void Progress(int percent) override;
  void Message(const std::string& text, bool error) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool OnInitDialog();
  void CreateButtons();
  void CreatePageControls();
  void ApplyFonts();
  void PlaceButtons();

  void ShowPage();
  void HidePageControls();
  void Place(QWidget* control, int x, int y, int width, int height);
  void SetText(int id, const std::string& text);

  bool WelcomePage();
  void ChecksPage();
  void AgreementPage();
  void DirectoryPage();
  void DatabasePage();
  void LastPage();
  void WarningPage();
  void UninstallPage();

  void OnNext();
  void OnBack();
  void OnCancel();
  void OnChange();
  void OnKeepDatabase();
  void OnNewDatabase();
  void OnRestart();

  void Install();
  void RollBack(const setup::InstallRecord& record);
  void OfferRestart();
  void ShowRunning(const std::string& text);
  void ShowClosing(const std::string& text, const char* buttonText);
  void Redraw();

  std::filesystem::path source_;
  std::string osName_;
  // Set again by every run of WelcomePage's detection, and read by ShowPage, OnBack and the work
  // methods.
  setup::SetupMode mode_ = setup::SetupMode::Install;
  // Index of the current page, 0 to 4; uninstall uses only 0 to 2.
  int page_ = 0;
  // Empty until detection finds an installation or the directory page proposes one; OnChange
  // always ends it with the product folder.
  std::string directory_;
  // Only its first four characters are used, compared against the database format year.
  std::string installedVersion_;
  // Passed to the install request; set only by the two database radios.
  bool keepDatabase_ = false;
  // Set when the database page was skipped for lack of a file, so that Back from page 4 lands on
  // page 2.
  bool databasePageSkipped_ = false;
  bool ready_ = false;
  // Decides whether Cancel returns Accepted and whether Return closes the window.
  bool finished_ = false;
  bool restartNeeded_ = false;
  bool closeAtStart_ = false;

  // Built by ApplyFonts; font_ is given to child controls, titleFont_ is used only for the header
  // title.
  platform::ui::Font font_;
  platform::ui::Font titleFont_;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* change_ = nullptr;
  QPushButton* restart_ = nullptr;
  QLabel* text_ = nullptr;
  QPlainTextEdit* agreement_ = nullptr;
  QRadioButton* accept_ = nullptr;
  QLabel* directoryText_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* message1_ = nullptr;
  QLabel* message2_ = nullptr;
  QLabel* message3_ = nullptr;
  QRadioButton* continueUninstall_ = nullptr;
  QRadioButton* keepDatabaseRadio_ = nullptr;
  QRadioButton* newDatabaseRadio_ = nullptr;
  QLabel* icon_ = nullptr;
};
