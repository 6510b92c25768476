// The splash window "Kotobi95": shown while the program starts, replaced by
// the main window after one second.
#pragma once

#include <QWidget>

namespace kotobi::gui {

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* parent = nullptr);
};

}  // namespace kotobi::gui
