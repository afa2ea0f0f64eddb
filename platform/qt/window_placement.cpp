#include "platform/qt/window_placement.h"

#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace pavolin {
namespace {

constexpr int kAnswerBoundMs = 1000;
constexpr std::uint32_t kIconicState = 3;  // WM_STATE as the window manager writes it

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr));
  return reply ? reply->atom : XCB_ATOM_NONE;
}

// The 32-bit values of a window property; nullopt when the property is absent.
std::optional<std::vector<std::uint32_t>> Values(xcb_connection_t* connection, xcb_window_t window,
                                                 xcb_atom_t property) {
  const auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 64);
  std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
      xcb_get_property_reply(connection, cookie, nullptr));
  if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 32) return std::nullopt;
  const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// Whether a window manager runs that announces itself, as every current one does.
bool WindowManagerRuns(xcb_connection_t* connection) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
  const auto manager = Values(connection, root, check);
  if (!manager || manager->empty()) return false;
  // A manager that ended leaves the property behind, naming a window that is gone.
  const auto own = Values(connection, (*manager)[0], check);
  return own && !own->empty() && (*own)[0] == (*manager)[0];
}

// What the window manager has made of a window.
struct ManagedState {
  bool iconic = false;
  bool maximised = false;
  bool viewable = false;

  Placement placement() const {
    if (iconic) return Placement::Minimised;
    return maximised ? Placement::Maximised : Placement::Normal;
  }
  // A window manager may mark a window iconic before it takes it off the
  // screen; until it has, a request to map it again would be lost.
  bool settled() const { return iconic != viewable; }
};

// Nothing when no window manager looks after the window.
std::optional<ManagedState> ReadManagedState(const QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || window->windowHandle() == nullptr ||
      !WindowManagerRuns(connection)) {
    return std::nullopt;
  }
  const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
  const auto wm_state = Values(connection, id, Atom(connection, "WM_STATE"));
  const auto net_state = Values(connection, id, Atom(connection, "_NET_WM_STATE"));
  const auto has = [&](const char* name) {
    if (!net_state) return false;
    const xcb_atom_t atom = Atom(connection, name);
    return std::find(net_state->begin(), net_state->end(), atom) != net_state->end();
  };
  const auto attributes_cookie = xcb_get_window_attributes(connection, id);
  std::unique_ptr<xcb_get_window_attributes_reply_t, FreeReply> attributes(
      xcb_get_window_attributes_reply(connection, attributes_cookie, nullptr));
  ManagedState state;
  state.iconic = (wm_state && !wm_state->empty() && (*wm_state)[0] == kIconicState) ||
                 has("_NET_WM_STATE_HIDDEN");
  state.maximised = has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
  state.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  return state;
}

Placement WidgetPlacement(const QWidget* window) {
  if (window->isMinimized()) return Placement::Minimised;
  if (window->isMaximized()) return Placement::Maximised;
  return Placement::Normal;
}

}  // namespace

Placement CurrentPlacement(const QWidget* window) {
  if (window->isVisible()) {
    if (const auto state = ReadManagedState(window)) return state->placement();
  }
  return WidgetPlacement(window);
}

void ApplyPlacement(QWidget* window, Placement placement) {
  switch (placement) {
    case Placement::Normal:
      window->showNormal();
      break;
    case Placement::Minimised:
      window->showMinimized();
      break;
    case Placement::Maximised:
      window->showMaximized();
      break;
  }
  if (!window->isVisible()) return;
  // The wait spins on the window manager's answer alone: handing events to
  // Qt here would run other handlers in the middle of this one.
  const QDeadlineTimer deadline(kAnswerBoundMs);
  for (;;) {
    const auto state = ReadManagedState(window);
    if (!state || (state->settled() && state->placement() == placement) || deadline.hasExpired()) {
      return;
    }
    QThread::msleep(2);
  }
}

}  // namespace pavolin
