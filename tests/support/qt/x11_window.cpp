/*
 * Answers the same questions about a widget's top-level window as a person's desktop would,
 * through Qt's own X connection, so it works only on the xcb platform. Every function fetches one
 * property with a blocking request, through Property, and frees the reply with FreeReply. Window
 * ids come from the widget's QWindow, and a widget without one gives id 0. With no X11 connection,
 * every function returns its empty result or false.
 */
#include "tests/support/qt/x11_window.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pavolin::testing {
namespace {

struct FreeReply {
  // xcb allocates replies with malloc, so they are released with free.
  void operator()(void* reply) const { std::free(reply); }
};

xcb_connection_t* Connection() {
  // Null on platforms other than X11, such as Wayland or offscreen.
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : XCB_ATOM_NONE;
}

std::unique_ptr<xcb_get_property_reply_t, FreeReply> Property(xcb_connection_t* connection,
                                                              xcb_window_t window,
                                                              const char* name) {
  return std::unique_ptr<xcb_get_property_reply_t, FreeReply>(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, Atom(connection, name), XCB_ATOM_ANY, 0, 4096),
      nullptr));
}

xcb_window_t Id(const QWidget* window) {
  // A widget that has no native window yet gives 0, which names no window, so the request gets no
  // reply and callers return their empty result.
  return window->windowHandle() ? static_cast<xcb_window_t>(window->windowHandle()->winId()) : 0;
}

}  // namespace

std::optional<QString> WindowText(const QWidget* window, const char* property) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return std::nullopt;
  const auto reply = Property(connection, Id(window), property);
  // A type of NONE means the property is absent. Only 8-bit text is read.
  if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return std::nullopt;
  const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         xcb_get_property_value_length(reply.get()));
  // Every type except STRING is decoded as UTF-8.
  return reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

QStringList WindowStates(const QWidget* window) {
  QStringList names;
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return names;
  const auto reply = Property(connection, Id(window), "_NET_WM_STATE");
  if (!reply || reply->format != 32) return names;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  // The value length is in bytes: 12 bytes are three atoms.
  for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
    std::unique_ptr<xcb_get_atom_name_reply_t, FreeReply> name(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr));
    // Atoms whose name lookup fails are skipped, so the list can be shorter than the property.
    if (name) {
      names << QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                   xcb_get_atom_name_name_length(name.get()));
    }
  }
  return names;
}

bool StackedAbove(const QWidget* upper, const QWidget* lower) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto reply = Property(connection, root, "_NET_CLIENT_LIST_STACKING");
  // No list, or one not of 32-bit ids, counts as not stacked above.
  if (!reply || reply->format != 32) return false;
  const auto* begin = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  const auto* end = begin + xcb_get_property_value_length(reply.get()) / 4;
  const auto* up = std::find(begin, end, Id(upper));
  const auto* low = std::find(begin, end, Id(lower));
  // The list runs from bottom to top, so the later position is higher. It is false when either
  // window is missing.
  return up != end && low != end && up > low;
}

}  // namespace pavolin::testing
