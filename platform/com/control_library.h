// The plumbing a control library shares with every other: an instance that
// owns its window, a factory for it, and the class object of the library's
// one control class. For control libraries, which link Qt Widgets.
#pragma once

#include <QPointer>
#include <atomic>
#include <memory>
#include <string>

#include "platform/com/com.h"
#include "platform/com/registration.h"
#include "platform/ui/font.h"

namespace platform::com {

// One control instance over its window. The host window may destroy the
// window first; property access then throws ComError (E_FAIL).
template <class Window>
class WidgetControl : public Control {
 public:
  ~WidgetControl() override {
    delete window_.data();
    --LiveCount();
  }
  WidgetControl(const WidgetControl&) = delete;
  WidgetControl& operator=(const WidgetControl&) = delete;

  QWidget* Widget() override { return window_.data(); }

  // Instances alive in this library, for DllCanUnloadNow.
  static std::atomic<int>& LiveCount() {
    static std::atomic<int> count{0};
    return count;
  }

 protected:
  WidgetControl(Window* window, std::string name) : window_(window), name_(std::move(name)) { ++LiveCount(); }

  Window& Ctrl() {
    if (window_.isNull()) throw ComError(E_FAIL, name_ + ": the control window is gone");
    return *window_;
  }
  const std::string& Name() const { return name_; }

 private:
  QPointer<Window> window_;
  std::string name_;
};

// Makes instances of Object from their site, after an optional preparation
// (loading fonts, say).
template <class Object>
class ObjectFactory final : public ClassFactory {
 public:
  explicit ObjectFactory(void (*prepare)() = nullptr) : prepare_(prepare) {}
  std::unique_ptr<Control> CreateInstance(const ControlSite& site) override {
    if (prepare_) prepare_();
    return std::make_unique<Object>(site);
  }

 private:
  void (*prepare_)();
};

// What DllGetClassObject answers in a library with one control class.
inline HRESULT ServeClassObject(const Guid& ownClass, ClassFactory& factory, const Guid* clsid, ClassFactory** out) {
  if (!out) return E_FAIL;
  *out = nullptr;
  if (!clsid || *clsid != ownClass) return CLASS_E_CLASSNOTAVAILABLE;
  *out = &factory;
  return S_OK;
}

}  // namespace platform::com

// The four exports of a library whose one control class is Object, made by
// ObjectFactory after loading the standard fonts.
#define TAVLO_CONTROL_LIBRARY_EXPORTS(Object, classId, typeLib, controlClass)                            \
  TAVLO_COM_EXPORT platform::com::HRESULT DllGetClassObject(const platform::com::Guid* clsid,             \
                                                            platform::com::ClassFactory** factory) {       \
    static platform::com::ObjectFactory<Object> instance(&platform::ui::LoadStandardFonts);                \
    return platform::com::ServeClassObject(classId, instance, clsid, factory);                             \
  }                                                                                                       \
  TAVLO_COM_EXPORT platform::com::HRESULT DllCanUnloadNow() {                                              \
    return Object::LiveCount() == 0 ? platform::com::S_OK : platform::com::S_FALSE;                       \
  }                                                                                                       \
  TAVLO_COM_EXPORT platform::com::HRESULT DllRegisterServer() {                                            \
    return platform::com::RegisterControlLibrary(                                                         \
        typeLib, controlClass, platform::com::LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer))); \
  }                                                                                                       \
  TAVLO_COM_EXPORT platform::com::HRESULT DllUnregisterServer() {                                          \
    return platform::com::UnregisterControlLibrary(typeLib, controlClass);                                \
  }
