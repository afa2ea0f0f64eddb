// A top-level window of the program, built from its definition.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/window_runtime.h"

class QMenuBar;
class QVBoxLayout;

namespace pavolin {

class QtWindowRuntime;

// Its size in the definition is the outer size: frame, title bar and menu bar
// included. Its controls lie in its client area, below the menu bar.
class RuntimeWindow : public QWidget {
 public:
  RuntimeWindow(QtWindowRuntime* runtime, const WindowDefinition& definition);

  QWidget* Client() const { return client_; }
  // Made on first use; a window without menus has none.
  QMenuBar* MenuBar();

  // Until the window is live, moving, resizing and closing it raise nothing.
  void SetLive(bool live) { live_ = live; }
  void SetOuterSize(const QSize& outer);
  // Once the window system has put a frame around the window, the client
  // area shrinks so that frame and all keep the defined outer size.
  void FitFrame();

  Value GetProperty(Property property) const;
  void SetProperty(Property property, const Value& value);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetTitle(const QString& title);
  void Changed();

  QtWindowRuntime* runtime_;
  WindowId id_;
  QVBoxLayout* layout_;
  QWidget* client_;
  QMenuBar* menu_bar_ = nullptr;
  bool fixed_ = false;
  bool live_ = false;
  bool fitted_once_ = false;
  QSize outer_;
  QSize last_frame_;
  QString title_;
};

}  // namespace pavolin
