// The small component model the controls are built on: GUIDs, a variant,
// the control interface with properties and events by dispatch id, class
// factories and the four exports of a control library. A control library is
// an ELF shared object; the host finds it through the registry by class id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/ui/geometry.h"

class QWidget;

namespace platform::com {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
inline constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200);
inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);
// A property access with an unknown dispatch id or a value of the wrong type.
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
  std::string ToString() const;
  // Accepts the braced form in either case; nullopt for anything else.
  static std::optional<Guid> Parse(std::string_view text);
  bool operator==(const Guid&) const = default;
};

// An OLE colour: 0x00BBGGRR.
struct Color {
  std::uint32_t value = 0;
  bool operator==(const Color&) const = default;
};

using Variant = std::variant<std::monostate, std::int32_t, bool, std::string, Color>;
using DispId = std::int32_t;

// Stored initial properties of a control in its host's template, by name.
using PropertyBag = std::map<std::string, Variant>;

// Thrown for an unknown dispatch id, a value of the wrong type, or a
// control that cannot be created.
class ComError : public std::runtime_error {
 public:
  ComError(HRESULT code, const std::string& message);
  HRESULT Code() const { return code_; }

 private:
  HRESULT code_;
};

// The host's event map: parameterless events by (control id, dispatch id).
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnControlEvent(int controlId, DispId event) = 0;
};

// Where and how a control is created in its host window.
struct ControlSite {
  QWidget* parent = nullptr;
  int controlId = 0;
  ui::Rect rect;
  PropertyBag stored;
  EventSink* events = nullptr;  // may be null: events then go nowhere
};

// One control instance, owned by its host; its widget is a child of the
// site's parent and is destroyed with the control.
class Control {
 public:
  virtual ~Control() = default;
  virtual QWidget* Widget() = 0;
  // Both throw ComError for an unknown id or a value of the wrong type.
  virtual Variant GetProperty(DispId id) = 0;
  virtual void SetProperty(DispId id, const Variant& value) = 0;
  // The standard "Properties" verb: runs the control's property page.
  virtual void ShowPropertyPage() = 0;
};

class ClassFactory {
 public:
  virtual ~ClassFactory() = default;
  // Throws ComError when the control cannot be made.
  virtual std::unique_ptr<Control> CreateInstance(const ControlSite& site) = 0;
};

}  // namespace platform::com

// The four exports of every control library, with C linkage. A control
// library is built with hidden symbols (tavlo_control_library) and marks
// exactly these four with TAVLO_COM_EXPORT:
//   TAVLO_COM_EXPORT platform::com::HRESULT DllRegisterServer();
#define TAVLO_COM_EXPORT extern "C" __attribute__((visibility("default")))
extern "C" {
using DllGetClassObjectFn = platform::com::HRESULT (*)(const platform::com::Guid* clsid,
                                                       platform::com::ClassFactory** factory);
using DllCanUnloadNowFn = platform::com::HRESULT (*)();
using DllRegisterServerFn = platform::com::HRESULT (*)();
using DllUnregisterServerFn = platform::com::HRESULT (*)();
}
