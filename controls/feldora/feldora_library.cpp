// Feldora.ocx: the date picker's dispatch by id, its property page, its
// class factory and the four exports.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <atomic>

#include "controls/feldora/feldora_ctrl.h"
#include "controls/feldora/feldora_ids.h"
#include "platform/com/dispatch.h"
#include "platform/com/registration.h"
#include "platform/ui/font.h"

namespace feldora {
namespace {

using namespace platform::com;

const char kName[] = "Feldora";
std::atomic<int> liveObjects{0};

// The "Properties" verb: the shown date, the range and the font height.
void RunPropertyPage(CFeldoraCtrl& ctrl) {
  QDialog page(ctrl.window());
  page.setWindowTitle("Feldora Properties");
  auto* form = new QFormLayout(&page);
  auto* date = new QLineEdit(QString::fromStdString(ctrl.DateText()), &page);
  auto* range = new QLineEdit(QString::fromStdString(ctrl.RangeText()), &page);
  auto* height = new QSpinBox(&page);
  height->setRange(1, 99);
  height->setValue(ctrl.FontHeight());
  form->addRow("Date (MMDDYYYY)", date);
  form->addRow("Range (earliest, latest)", range);
  form->addRow("Font height", height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &page);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &page, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &page, &QDialog::reject);
  if (page.exec() != QDialog::Accepted) return;
  ctrl.SetRangeText(range->text().toStdString());
  ctrl.SetDateText(date->text().toStdString());
  ctrl.SetFontHeight(height->value());
}

class CFeldoraObject final : public Control {
 public:
  explicit CFeldoraObject(const ControlSite& site) : ctrl_(new CFeldoraCtrl(site)) { ++liveObjects; }
  ~CFeldoraObject() override {
    delete ctrl_.data();
    --liveObjects;
  }
  CFeldoraObject(const CFeldoraObject&) = delete;
  CFeldoraObject& operator=(const CFeldoraObject&) = delete;

  QWidget* Widget() override { return ctrl_.data(); }

  Variant GetProperty(DispId id) override {
    CFeldoraCtrl& c = Ctrl();
    const QDate shown = c.date();
    switch (id) {
      case DISPID_FontHeight: return std::int32_t{c.FontHeight()};
      case DISPID_DateText: return c.DateText();
      case DISPID_Range: return c.RangeText();
      case DISPID_CalendarOpen: return c.IsCalendarOpen();
      case DISPID_Year: return std::int32_t{shown.year()};
      case DISPID_Month: return std::int32_t{shown.month()};
      case DISPID_Day: return std::int32_t{shown.day()};
      default: ThrowUnknownProperty(kName, id);
    }
  }

  void SetProperty(DispId id, const Variant& value) override {
    CFeldoraCtrl& c = Ctrl();
    switch (id) {
      case DISPID_FontHeight: c.SetFontHeight(ValueAs<std::int32_t>(value, kName, id)); break;
      case DISPID_DateText: c.SetDateText(ValueAs<std::string>(value, kName, id)); break;
      case DISPID_Range: c.SetRangeText(ValueAs<std::string>(value, kName, id)); break;
      default: ThrowUnknownProperty(kName, id);  // 5 to 8 are read only
    }
  }

  void ShowPropertyPage() override { RunPropertyPage(Ctrl()); }

 private:
  CFeldoraCtrl& Ctrl() {
    if (ctrl_.isNull()) throw ComError(E_FAIL, "Feldora: the control window is gone");
    return *ctrl_;
  }

  // The host window may destroy the control window first.
  QPointer<CFeldoraCtrl> ctrl_;
};

class CFeldoraFactory final : public ClassFactory {
 public:
  std::unique_ptr<Control> CreateInstance(const ControlSite& site) override {
    platform::ui::LoadStandardFonts();
    return std::make_unique<CFeldoraObject>(site);
  }
};

const TypeLibInfo kTypeLib{LIBID_FELDORALib,
                           "1.0",
                           "409",
                           "Feldora ActiveX Control module",
                           "Feldora.hlp",
                           {{DIID__DFeldora, "_DFeldora"}, {DIID__DFeldoraEvents, "_DFeldoraEvents"}}};

const ControlClassInfo kControlClass{CLSID_Feldora,         "Feldora Control", kFeldoraProgId, "131473", "1.0",
                                     CLSID_FeldoraPropPage, "Feldora Property Page"};

}  // namespace
}  // namespace feldora

using platform::com::HRESULT;

TAVLO_COM_EXPORT HRESULT DllGetClassObject(const platform::com::Guid* clsid, platform::com::ClassFactory** factory) {
  static feldora::CFeldoraFactory instance;
  if (!factory) return platform::com::E_FAIL;
  *factory = nullptr;
  if (!clsid || *clsid != feldora::CLSID_Feldora) return platform::com::CLASS_E_CLASSNOTAVAILABLE;
  *factory = &instance;
  return platform::com::S_OK;
}

TAVLO_COM_EXPORT HRESULT DllCanUnloadNow() {
  return feldora::liveObjects == 0 ? platform::com::S_OK : platform::com::S_FALSE;
}

TAVLO_COM_EXPORT HRESULT DllRegisterServer() {
  return platform::com::RegisterControlLibrary(
      feldora::kTypeLib, feldora::kControlClass,
      platform::com::LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

TAVLO_COM_EXPORT HRESULT DllUnregisterServer() {
  return platform::com::UnregisterControlLibrary(feldora::kTypeLib, feldora::kControlClass);
}
