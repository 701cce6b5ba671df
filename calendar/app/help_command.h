// The help command: the help file of the installation, at its contents or at
// the page of the window that asks.
#pragma once

#include <string>

class QWidget;

// Pages of the help file.
namespace help_page {
inline constexpr const char* kEvents = "events.html";
inline constexpr const char* kRecurrence = "recurrence.html";
inline constexpr const char* kFind = "find.html";
inline constexpr const char* kBackup = "backup.html";
inline constexpr const char* kPassword = "password.html";
inline constexpr const char* kPrinting = "printing.html";
}  // namespace help_page

// Opens the installed help file in the help viewer at the page, or at its
// contents when the page is empty, or tells the user, in a message box with
// the window's caption, that it cannot be found.
void ShowHelp(const std::string& caption, const std::string& page = {});

// F1 and Ctrl+H anywhere in the window open its page of the help file, with
// its caption on the message when there is none. Lives as long as the window.
void AttachHelpPage(QWidget& window, std::string page);
