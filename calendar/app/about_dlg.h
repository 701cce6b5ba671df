// The About box (dialog 100): the program icon, the product name, the
// installed version, the credit and maker's lines and a link to the web site.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "common/resize_standards.h"

class CLintaro;

class CAboutDlg final : public QDialog {
 public:
  // The operating-system name decides the caption; the title is the
  // caption of the program's messages.
  CAboutDlg(const std::string& operatingSystemName, std::string title, QWidget* parent);
  ~CAboutDlg() override;
  CAboutDlg(const CAboutDlg&) = delete;
  CAboutDlg& operator=(const CAboutDlg&) = delete;

  // Runs the box; -1 when the hyperlink label cannot be created, and the
  // box then never opens.
  int DoModal();

  // "version " and the value Setup recorded.
  const std::string& VersionText() const { return versionText_; }

 private:
  bool OnInitDialog();
  void LayOut();

  std::string title_;
  std::string versionText_;
  CResizeStandards standards_;
  std::unique_ptr<CLintaro> link_;
};
