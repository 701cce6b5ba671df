// What the navigation strip does to the buttons it places: the previous-year,
// next-year and today buttons belong to the main window.
#pragma once

#include "platform/ui/geometry.h"

class CStripButton {
 public:
  virtual void MoveWindow(const platform::ui::Rect& rect) = 0;
  virtual void SetFontSize(int size) = 0;

 protected:
  ~CStripButton() = default;
};
