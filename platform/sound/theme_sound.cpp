// Sounds of the freedesktop sound theme, played by libcanberra on its own
// thread so that the caller never waits for the sound to end.
#include <canberra.h>

#include <QApplication>

#include "platform/sound/sound.h"

namespace platform::sound {
namespace {

std::string ThemeName(const std::string& name) { return name == "ding" ? "dialog-information" : name; }

}  // namespace

struct ThemeSound::Impl {
  ca_context* context = nullptr;
  bool tried = false;

  // Made on first use: a program that never rings opens no sound device.
  ca_context* Context() {
    if (!tried) {
      tried = true;
      if (ca_context_create(&context) == CA_SUCCESS) {
        ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "TavloCalendar", CA_PROP_APPLICATION_ID,
                                "org.tavlocalendar.TavloCalendar", nullptr);
      } else {
        context = nullptr;
      }
    }
    return context;
  }
};

ThemeSound::ThemeSound() : impl_(std::make_unique<Impl>()) {}

ThemeSound::~ThemeSound() {
  if (impl_->context != nullptr) ca_context_destroy(impl_->context);
}

bool ThemeSound::PlayNamed(const std::string& name) {
  ca_context* context = impl_->Context();
  if (context == nullptr) return false;
  const std::string event = ThemeName(name);
  return ca_context_play(context, 0, CA_PROP_EVENT_ID, event.c_str(), CA_PROP_CANBERRA_CACHE_CONTROL, "volatile",
                         nullptr) == CA_SUCCESS;
}

void ThemeSound::Beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) QApplication::beep();
}

}  // namespace platform::sound
