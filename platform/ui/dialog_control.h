// A dialog's child control, named by its control id: the name by which the
// dialog finds it again and its tests reach it.
#pragma once

#include <QString>
#include <QWidget>
#include <utility>

namespace platform::ui {

template <class Widget, class... Args>
Widget* MakeControl(QWidget* parent, int id, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::number(id));
  return widget;
}

}  // namespace platform::ui
