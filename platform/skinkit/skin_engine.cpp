/*
 * Attach checks its arguments and thread, has ParseSkin turn the bytes into a Skin, builds a
 * palette and a style sheet from it, and only then applies both to the whole QApplication before
 * it refreshes labels with links. The palette in force before the first skin is stored as an
 * application property, and every later skin is built on top of that saved palette rather than on
 * the previous skin. A skin of length 0 restores that palette and removes the style sheet. The
 * exported C function wraps Attach so that any exception becomes kSheFailed.
 */
#include "platform/skinkit/skin_engine.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QThread>
#include <QVariant>
#include <new>

#include "platform/skinkit/skin_format.h"

namespace pavolin::skinkit {
namespace {

// The palette from before the first skin, kept so that the empty skin can
// bring it back. It lives on the application rather than in this library:
// a second copy of the engine loaded from another path must find it too.
constexpr char kDefaultPaletteProperty[] = "skinkit.default_palette";

// Keeps the alpha byte; Opaque drops it for the window background, which the format always draws
// opaque.
QColor ToColor(Rgba c) { return QColor(c.r, c.g, c.b, c.a); }
QColor Opaque(Rgba c) { return QColor(c.r, c.g, c.b); }

QString Css(Rgba c) {
  // Components go out as the stored bytes, e.g. {10, 20, 30, 255} gives "rgba(10, 20, 30, 255)".
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.r).arg(c.g).arg(c.b).arg(c.a);
}

// End point in a unit box starting at (0, 0); kDown, and any value without a case, fall through to
// (0, 1), top to bottom.
QPointF GradientEnd(Direction direction) {
  switch (direction) {
    case Direction::kRight:
      return {1, 0};
    case Direction::kDiagonal:
      return {1, 1};
    case Direction::kDown:
      break;
  }
  return {0, 1};
}

// Without a gradient for the target, the role's plain colour is used; e.g. a left-to-right
// gradient gives "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0.0000 ..., stop:1.0000 ...)".
QString CssFill(const Skin& skin, GradientTarget target, ColorRole fallback) {
  const auto& gradient = skin.gradients[target];
  if (!gradient) return Css(skin.colors[fallback]);
  const QPointF end = GradientEnd(gradient->direction);
  QString css =
      QStringLiteral("qlineargradient(x1:0, y1:0, x2:%1, y2:%2").arg(end.x()).arg(end.y());
  for (const GradientStop& stop : gradient->stops) {
    css +=
        QStringLiteral(", stop:%1 %2").arg(stop.position / 255.0, 0, 'f', 4).arg(Css(stop.color));
  }
  return css + QLatin1Char(')');
}

// The combo box arrow: a dark one on light boxes, a light one on dark boxes.
QString ArrowFor(Rgba base) {
  // Luma with Rec. 709 weights: grey (128, 128, 128) scores 128 and counts as light, so it gets
  // the dark arrow; pure blue (0, 0, 255) scores about 18 and gets the light arrow.
  const bool light = 0.2126 * base.r + 0.7152 * base.g + 0.0722 * base.b >= 128;
  return light ? QStringLiteral(":/skinkit/arrow_dark.xpm")
               : QStringLiteral(":/skinkit/arrow_light.xpm");
}

QString StyleSheet(const Skin& skin) {
  const auto& c = skin.colors;
  const Shape& shape = skin.shape;
  // One outline serves buttons and boxes alike; a width of 0 leaves them without a border.
  const QString outline =
      shape.border_width == 0
          ? QStringLiteral("none")
          : QStringLiteral("%1px solid %2").arg(shape.border_width).arg(Css(c[kBorder]));
  // Each chained arg fills the lowest-numbered markers still left, so the order of the calls must
  // follow the numbering; a marker used twice, such as %6, is filled in both places.
  QString css;
  // Buttons keep almost no padding: the program's captions fill their buttons.
  css += QStringLiteral(
             "QPushButton { color: %1; background: %2; border: %3; border-radius: %4px;"
             " padding: 0px 1px; }\n"
             "QPushButton:hover { background: %5; border-color: %6; }\n"
             "QPushButton:pressed { background: %7; }\n"
             "QPushButton:focus { border-color: %6; }\n"
             "QPushButton:disabled { color: %8; }\n")
             .arg(Css(c[kButtonText]), CssFill(skin, kButtonGradient, kButton), outline)
             .arg(shape.button_radius)
             .arg(CssFill(skin, kButtonHoverGradient, kButtonHover), Css(c[kAccent]),
                  CssFill(skin, kButtonDownGradient, kButtonDown), Css(c[kDisabledText]));
  css += QStringLiteral(
             "QMenuBar { background: %1; color: %2; }\n"
             "QMenuBar::item { background: transparent; padding: 2px 8px; }\n"
             "QMenuBar::item:selected, QMenuBar::item:pressed { background: %3; color: %4; }\n"
             "QMenu { background: %5; color: %6; border: 1px solid %7; }\n"
             "QMenu::item { background: transparent; padding: 4px 24px 4px 16px; }\n"
             "QMenu::item:selected { background: %3; color: %4; }\n"
             "QMenu::item:disabled { color: %8; }\n")
             .arg(CssFill(skin, kMenuBarGradient, kMenuBar), Css(c[kMenuBarText]), Css(c[kAccent]),
                  Css(c[kAccentText]), Css(c[kMenu]), Css(c[kMenuText]), Css(c[kBorder]),
                  Css(c[kDisabledText]));
  css += QStringLiteral(
             "QLineEdit, QPlainTextEdit, QComboBox { background: %1; color: %2; border: %3;"
             " border-radius: %4px; selection-background-color: %5; selection-color: %6; }\n"
             "QLineEdit, QComboBox { padding: 0px 2px; }\n"
             "QLineEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: %5; }\n"
             "QLineEdit:disabled, QPlainTextEdit:disabled, QComboBox:disabled { color: %7; }\n"
             "QComboBox QLineEdit { border: none; border-radius: 0px; padding: 0px;"
             " background: transparent; }\n"
             "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right;"
             " width: 14px; border: none; background: transparent; }\n"
             "QComboBox::down-arrow { image: url(%11); width: 9px; height: 5px; }\n"
             "QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %8;"
             " selection-background-color: %5; selection-color: %6; }\n"
             "QToolTip { background: %9; color: %10; border: 1px solid %8; }\n")
             .arg(Css(c[kBase]), Css(c[kBaseText]), outline)
             .arg(shape.box_radius)
             .arg(Css(c[kAccent]), Css(c[kAccentText]), Css(c[kDisabledText]), Css(c[kBorder]),
                  Css(c[kMenu]), Css(c[kMenuText]), ArrowFor(c[kBase]));
  return css;
}

QBrush WindowBrush(const Skin& skin) {
  const QColor window = Opaque(skin.colors[kWindow]);
  if (skin.window_tile) {
    const Tile& tile = *skin.window_tile;
    // A null image means the pixels could not be allocated; throwing bad_alloc here, before
    // anything is applied, ends in kSheFailed with the look unchanged.
    QImage image(tile.width, tile.height, QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
    for (int y = 0; y < tile.height; ++y) {
      for (int x = 0; x < tile.width; ++x) {
        const Rgba c = tile.colors[tile.pixels[static_cast<std::size_t>(y) *
                                                   static_cast<std::size_t>(tile.width) +
                                               static_cast<std::size_t>(x)]];
        // Laid over the window colour, so the tile is always opaque.
        auto mix = [&](int top, int under) {
          // Alpha blend with rounding, e.g. top 255 over 0 at alpha 128 gives (32640 + 127) / 255
          // = 128.
          return (top * c.a + under * (255 - c.a) + 127) / 255;
        };
        image.setPixel(
            x, y, qRgb(mix(c.r, window.red()), mix(c.g, window.green()), mix(c.b, window.blue())));
      }
    }
    // The pixmap brush repeats the tile across the whole window background.
    return QBrush(QPixmap::fromImage(image));
  }
  if (const auto& gradient = skin.gradients[kWindowGradient]) {
    QLinearGradient fill(QPointF(0, 0), GradientEnd(gradient->direction));
    // Bounding-box mode stretches the unit end point over each widget's own rectangle, so every
    // window gets the whole gradient.
    fill.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (const GradientStop& stop : gradient->stops) {
      fill.setColorAt(stop.position / 255.0, Opaque(stop.color));
    }
    return QBrush(fill);
  }
  return QBrush(window);
}

// Roles not set here keep their values from the palette passed in, which is the saved default.
QPalette SkinPalette(const Skin& skin, QPalette palette) {
  const auto& c = skin.colors;
  const QColor button = ToColor(c[kButton]);
  auto all = [&](QPalette::ColorRole role, const QBrush& brush) {
    palette.setBrush(QPalette::All, role, brush);
  };
  all(QPalette::Window, WindowBrush(skin));
  all(QPalette::WindowText, ToColor(c[kWindowText]));
  all(QPalette::Base, ToColor(c[kBase]));
  all(QPalette::AlternateBase, ToColor(c[kBase]).darker(106));
  all(QPalette::Text, ToColor(c[kBaseText]));
  all(QPalette::Button, button);
  all(QPalette::ButtonText, ToColor(c[kButtonText]));
  all(QPalette::Light, button.lighter(150));
  all(QPalette::Midlight, button.lighter(125));
  all(QPalette::Mid, button.darker(150));
  all(QPalette::Dark, button.darker(200));
  all(QPalette::Highlight, ToColor(c[kAccent]));
  all(QPalette::HighlightedText, ToColor(c[kAccentText]));
  all(QPalette::Link, ToColor(c[kLink]));
  all(QPalette::LinkVisited, ToColor(c[kLink]));
  all(QPalette::ToolTipBase, ToColor(c[kMenu]));
  all(QPalette::ToolTipText, ToColor(c[kMenuText]));
  all(QPalette::PlaceholderText, ToColor(c[kDisabledText]));
  // Set after the roles for all groups, so disabled text keeps its own colour rather than the one
  // just given.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setBrush(QPalette::Disabled, role, ToColor(c[kDisabledText]));
  }
  return palette;
}

// Rich text takes its link colour from the palette when it is parsed, so
// labels with links get their text again to show the new link colour.
void RefreshLinks() {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* label = qobject_cast<QLabel*>(widget);
    // Plain-text labels never show links, so only rich or automatic ones are looked at.
    if (label == nullptr || label->textFormat() == Qt::PlainText) continue;
    const QString text = label->text();
    if (!text.contains(QLatin1String("<a "), Qt::CaseInsensitive)) continue;
    // Clearing first makes the next setText a real change, so the text is parsed again with the
    // new link colour.
    label->clear();
    label->setText(text);
  }
}

int Attach(const std::uint8_t* bytes, std::int32_t length) {
  // A null pointer is accepted only with length 0, which means the reset to the default look.
  if (length < 0 || (bytes == nullptr && length != 0)) return kSheBadArguments;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Restyling is done only on the thread that owns the application.
  if (app == nullptr || QThread::currentThread() != app->thread()) return kSheNoApplication;
  // Invalid until the first skin has been applied, because nothing has been saved before that.
  const QVariant saved = app->property(kDefaultPaletteProperty);
  if (length == 0) {
    // The palette goes back while the style sheet is still in force: taking
    // the sheet away first resets the application palette behind the widgets'
    // backs, and the later palette change would then never reach them.
    if (saved.canConvert<QPalette>()) QApplication::setPalette(saved.value<QPalette>());
    // With no palette ever saved, only the sheet goes and the palette in force is left as it is.
    app->setStyleSheet(QString());
    RefreshLinks();
    return kSheOk;
  }
  Skin skin;
  const int parsed = ParseSkin(bytes, static_cast<std::size_t>(length), &skin);
  // A refusal from the parser is passed on unchanged, before anything is touched.
  if (parsed != kSheOk) return parsed;
  // Everything is built before anything changes, so a failure leaves the look alone.
  const QPalette default_palette =
      saved.canConvert<QPalette>() ? saved.value<QPalette>() : QApplication::palette();
  // Starting from the saved palette means a new skin replaces the previous one instead of building
  // on its colours.
  const QPalette palette = SkinPalette(skin, default_palette);
  const QString style_sheet = StyleSheet(skin);
  // Saved once only, so the palette from before the first skin stays the default for good.
  if (!saved.isValid()) app->setProperty(kDefaultPaletteProperty, QVariant(default_palette));
  QApplication::setPalette(palette);
  app->setStyleSheet(style_sheet);
  RefreshLinks();
  return kSheOk;
}

}  // namespace
}  // namespace pavolin::skinkit

// The text and the three integers are never read.
extern "C" SKINH_EXPORT int32_t SkinH_AttachRes(const uint8_t* skin, int32_t length,
                                                const char* /*text*/, int32_t /*reserved1*/,
                                                int32_t /*reserved2*/, int32_t /*reserved3*/) {
  // No exception may cross into a caller that only knows C.
  try {
    return pavolin::skinkit::Attach(skin, length);
  } catch (...) {
    // Exceptions that come from building the skin, such as the bad_alloc from WindowBrush, happen
    // before any palette or sheet is set.
    return kSheFailed;
  }
}
