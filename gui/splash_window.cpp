/*
 * Builds the splash as a dialog whose title bar shows the caption but no window buttons. It has a
 * cyan background and three stacked labels: a large centred title, a centred subtitle and a
 * right-aligned version line. The dialog is sized once to its contents and centred on the primary
 * screen.
 */
#include "gui/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "gui/qt_text.h"

namespace kotobi::gui {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(Q(kSplashCaption));
  // A plain QWidget paints its palette's Window colour only with auto fill on; without it the cyan
  // would not show.
  setAutoFillBackground(true);
  QPalette cyan = palette();
  cyan.setColor(QPalette::Window, QColor(0xc0, 0xff, 0xff));
  setPalette(cyan);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 30, 40, 30);
  auto* title = new QLabel(Q(kSplashTitle));
  title->setFont(JapaneseFont(u"ＭＳ Ｐゴシック", 36));
  title->setAlignment(Qt::AlignCenter);
  auto* subtitle = new QLabel(Q(kSplashSubtitle));
  subtitle->setFont(JapaneseFont(u"ＭＳ Ｐゴシック", 12));
  subtitle->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(Q(kSplashVersion));
  version->setFont(JapaneseFont(u"ＭＳ Ｐゴシック", 10));
  version->setAlignment(Qt::AlignRight);
  layout->addWidget(title);
  layout->addSpacing(12);
  layout->addWidget(subtitle);
  layout->addSpacing(18);
  layout->addWidget(version);
  adjustSize();
  // Fixing the size just laid out by adjustSize stops the splash from being resized.
  setFixedSize(size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The window is centred using its own final rect. Without a primary screen it stays wherever
    // Qt places it.
    move(screen->availableGeometry().center() - rect().center());
  }
}

}  // namespace kotobi::gui
