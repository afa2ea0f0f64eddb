/*
 * Reads what the X server and window manager hold about a widget's top-level window over a
 * separate xcb connection, opened on first use and kept for the process. Every query sends a
 * request and then blocks for its reply, and xcb allocates each reply with malloc, which Owned
 * hands to free. ReadWindowManagerView gathers the frame geometry, the allowed actions, the size
 * hints and the Motif hints. The smaller functions read a text property, the state atoms, and the
 * stacking order on the root. Most entry points return an empty or false result when the
 * connection failed or the widget is null.
 */
#include "tests/support/qt/window_manager.h"

#include <xcb/xcb.h>

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace pavolin::testing {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> Owned(T* reply) {
  return Reply<T>(reply, &std::free);
}

xcb_connection_t* Connection() {
  // DISPLAY chooses the server. xcb_connect returns an error-flagged connection instead of null on
  // failure, hence the has_error checks before use.
  static xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  return connection;
}

xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = Connection();
  auto reply = Owned(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : XCB_ATOM_NONE;
}

QString AtomName(xcb_atom_t atom) {
  xcb_connection_t* c = Connection();
  auto reply = Owned(xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
  if (!reply) return {};
  // The name is not NUL-terminated, so its length is passed.
  return QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                             xcb_get_atom_name_name_length(reply.get()));
}

// The 32-bit items of a property, or none when it is missing.
std::vector<std::uint32_t> Property32(xcb_window_t window, xcb_atom_t property) {
  xcb_connection_t* c = Connection();
  auto reply = Owned(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
  // A missing property has format 0, and 8- or 16-bit data is not read, so both give an empty
  // list.
  if (!reply || reply->format != 32) return {};
  const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // The value length is in bytes, so a 12-byte value gives three items.
  return std::vector<std::uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

// The child of the root window that holds this window: the manager's frame,
// or the window itself while it has none.
xcb_window_t OutermostWindow(xcb_window_t window) {
  xcb_connection_t* c = Connection();
  for (;;) {
    auto tree = Owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    // Stops at the window whose parent is the root. A failed query, such as for a destroyed
    // window, returns the window reached so far.
    if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return window;
    window = tree->parent;
  }
}

// Motif's rule: with the "all" bit set, the other bits name what is left out.
bool Asked(bool given, std::uint32_t bits, std::uint32_t bit) {
  constexpr std::uint32_t kAll = 1;
  if (!given) return true;
  // Not given means the manager decides, which counts as asked. For example, bits 1|8 with the all
  // bit leave out minimise, while bits 8 alone ask for it.
  return (bits & kAll) ? (bits & bit) == 0 : (bits & bit) != 0;
}

}  // namespace

WindowManagerView ReadWindowManagerView(QWidget* window) {
  WindowManagerView view;
  xcb_connection_t* c = Connection();
  if (c == nullptr || xcb_connection_has_error(c) || window == nullptr) return view;
  // winId creates a native window for the widget if it has none yet.
  const auto client = static_cast<xcb_window_t>(window->winId());

  const xcb_window_t outer = OutermostWindow(client);
  // Only a reparented window has a frame. Otherwise frame stays an empty QRect.
  if (outer != client) {
    auto geometry = Owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr));
    if (geometry) {
      // The reported size leaves out the border on both sides: width 800 with border 1 gives 802.
      const int border = 2 * geometry->border_width;
      view.frame =
          QRect(geometry->x, geometry->y, geometry->width + border, geometry->height + border);
    }
  }

  static const QString kActionPrefix = QStringLiteral("_NET_WM_ACTION_");
  for (std::uint32_t atom : Property32(client, Atom("_NET_WM_ALLOWED_ACTIONS"))) {
    QString name = AtomName(atom);
    // "_NET_WM_ACTION_CLOSE" becomes "CLOSE", while names without the prefix are kept whole.
    if (name.startsWith(kActionPrefix)) name.remove(0, kActionPrefix.size());
    view.allowed_actions << name;
  }

  // flags, x, y, width, height, min width, min height, max width, max height, ...
  const std::vector<std::uint32_t> hints = Property32(client, XCB_ATOM_WM_NORMAL_HINTS);
  constexpr std::uint32_t kMinSize = 1 << 4, kMaxSize = 1 << 5;
  // ICCCM bits PMinSize (16) and PMaxSize (32) say whether items 5–8 hold real bounds. Fewer than
  // nine items leave both sizes empty.
  if (hints.size() >= 9) {
    if (hints[0] & kMinSize) view.min_size = QSize(int(hints[5]), int(hints[6]));
    if (hints[0] & kMaxSize) view.max_size = QSize(int(hints[7]), int(hints[8]));
  }

  // flags, functions, decorations, input mode, status
  const std::vector<std::uint32_t> motif = Property32(client, Atom("_MOTIF_WM_HINTS"));
  // Flags, functions and decorations are needed, and any later items are ignored.
  if (motif.size() >= 3) {
    constexpr std::uint32_t kFunctionsGiven = 1, kDecorationsGiven = 2;
    constexpr std::uint32_t kFunctionMinimise = 8, kFunctionMaximise = 16, kFunctionClose = 32;
    constexpr std::uint32_t kDecorationMinimise = 32, kDecorationMaximise = 64;
    const bool functions = motif[0] & kFunctionsGiven;
    const bool decorations = motif[0] & kDecorationsGiven;
    view.asks_minimise = Asked(functions, motif[1], kFunctionMinimise) &&
                         Asked(decorations, motif[2], kDecorationMinimise);
    view.asks_maximise = Asked(functions, motif[1], kFunctionMaximise) &&
                         Asked(decorations, motif[2], kDecorationMaximise);
    // Close is judged by its function bit alone, since no decoration bit is checked for it.
    view.asks_close = Asked(functions, motif[1], kFunctionClose);
  }
  return view;
}

std::optional<QString> WindowText(const QWidget* window, const char* property) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || xcb_connection_has_error(c) || window == nullptr) return std::nullopt;
  const auto client = static_cast<xcb_window_t>(window->winId());
  auto reply = Owned(xcb_get_property_reply(
      c, xcb_get_property(c, 0, client, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
      nullptr));
  if (!reply || reply->format != 8) return std::nullopt;
  const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         xcb_get_property_value_length(reply.get()));
  if (reply->type == XCB_ATOM_STRING) return QString::fromLatin1(bytes);
  // Any other type, such as COMPOUND_TEXT, gives nothing.
  if (reply->type == Atom("UTF8_STRING")) return QString::fromUtf8(bytes);
  return std::nullopt;
}

QStringList WindowStates(const QWidget* window) {
  QStringList names;
  if (window == nullptr) return names;
  for (std::uint32_t atom :
       Property32(static_cast<xcb_window_t>(window->winId()), Atom("_NET_WM_STATE"))) {
    names << AtomName(atom);
  }
  return names;
}

bool StackedAbove(const QWidget* upper, const QWidget* lower) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || xcb_connection_has_error(c) || upper == nullptr || lower == nullptr) {
    return false;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  // EWMH orders this list from bottom to top, so a later position means higher. Client window ids
  // are compared, not frames.
  const std::vector<std::uint32_t> stacking = Property32(root, Atom("_NET_CLIENT_LIST_STACKING"));
  const auto up = std::find(stacking.begin(), stacking.end(), upper->winId());
  const auto low = std::find(stacking.begin(), stacking.end(), lower->winId());
  // False when either window is absent from the list.
  return up != stacking.end() && low != stacking.end() && up > low;
}

}  // namespace pavolin::testing
