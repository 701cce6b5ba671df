// A Quandel button as the navigation strip moves and sizes it.
#pragma once

#include "calendar/views/strip_button.h"

class CQuandel;

class CStripQuandel final : public CStripButton {
 public:
  explicit CStripQuandel(CQuandel& button) : button_(button) {}
  virtual ~CStripQuandel() = default;

  void MoveWindow(const platform::ui::Rect& rect) override;
  void SetFontSize(int size) override;

 private:
  CQuandel& button_;
};
