#include "platform/qt/qt_window_runtime.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>
#include <limits>

#include "platform/qt/window_placement.h"
#include "ui/definitions.h"

namespace pavolin {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Message boxes and multi-line boxes take "\r\n" as one line break.
QString ForDisplay(const std::string& text) {
  QString result = Q(text);
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return result;
}

// Chromium answers some of its own "chrome:" addresses, when typed, by
// crashing or freezing the browser side, which runs inside this program
// (chrome://inducebrowsercrashforrealz, chrome://gpucrash,
// chrome://uithreadhang): no view loads an address of that scheme, also not
// behind "view-source:", which opens whatever address follows it.
void LoadAddress(QWebEngineView* view, const std::string& text) {
  const QUrl url = QUrl::fromUserInput(Q(text));
  QUrl inner = url;
  while (inner.scheme() == QLatin1String("view-source")) {
    inner = QUrl::fromUserInput(inner.path(QUrl::FullyDecoded));
  }
  if (inner.scheme() == QLatin1String("chrome")) return;
  view->setUrl(url);
}

// A pasted text is kept whole; Qt's line edits would cut it at 32767 characters.
void KeepWholeText(QLineEdit* edit) { edit->setMaxLength(std::numeric_limits<int>::max()); }

// Windows face names that definitions use, mapped to faces installed here.
void InstallFontSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  QFont::insertSubstitutions(
      QStringLiteral("楷体_GB2312"),
      {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW"),
       QStringLiteral("AR PL UKai HK"), QStringLiteral("WenQuanYi Micro Hei")});
  QFont::insertSubstitutions(QStringLiteral("黑体"), {QStringLiteral("WenQuanYi Micro Hei"),
                                                      QStringLiteral("WenQuanYi Zen Hei"),
                                                      QStringLiteral("Noto Sans CJK SC")});
  // These faces have no bold of their own, and Qt only thickens a face for
  // bold below 64 pixels unless told to; the rest countdown is bold at 96.
  if (!qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT")) {
    qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
  }
}

// Every picture box shows its picture the same way: scaled, aspect ratio
// kept, until it covers the whole box, from the box's top-left corner as the
// controls laid on it expect; what overflows the right or bottom edge is cut.
QSize CoverSize(const QSize& picture, const QSize& box) {
  if (picture.isEmpty() || box.isEmpty()) return {};
  return picture.scaled(box, Qt::KeepAspectRatioByExpanding);
}

// libjpeg fills a picture that was cut short with grey and reports success;
// a JPEG whose last scan never reaches the end marker is a broken file.
bool CutShortJpeg(const QByteArray& data) {
  if (!data.startsWith("\xff\xd8\xff")) return false;
  const qsizetype last_scan = data.lastIndexOf("\xff\xda");
  return last_scan < 0 || data.indexOf("\xff\xd9", last_scan) < 0;
}

// Decodes at the size the picture is shown, never at a size the bytes merely
// claim: a small file that says it is huge gives an empty picture. The bytes
// are read where they lie: a picture file may be as large as kLargestPicture.
QImage DecodeFitted(const QByteArray& data, const QSize& box) {
  if (CutShortJpeg(data)) return {};
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;
  if (!size.isValid() || size.isEmpty() ||
      static_cast<qint64>(size.width()) * size.height() > kMaxPixels) {
    return {};
  }
  const QSize covering = CoverSize(size, box);
  if (covering.isEmpty()) return {};
  reader.setScaledSize(covering);
  reader.setScaledClipRect(QRect(QPoint(0, 0), box));
  QImage image = reader.read();
  return image;
}

// A line still too wide breaks between characters, as Chinese text may.
QString BreakToWidth(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString current;
    for (const QChar c : line) {
      if (!current.isEmpty() && metrics.horizontalAdvance(current + c) > width) {
        lines << current;
        current.clear();
      }
      current += c;
    }
    lines << current;
  }
  return lines.join(QLatin1Char('\n'));
}

QImage DecodeResource(const QString& resource, const QSize& box) {
  QFile file(resource);
  return file.open(QIODevice::ReadOnly) ? DecodeFitted(file.readAll(), box) : QImage();
}

QString PictureKey(const QString& resource, const QSize& box) {
  return resource + QLatin1Char('@') + QString::number(box.width()) + QLatin1Char('x') +
         QString::number(box.height());
}

class PictureBox : public QWidget {
 public:
  PictureBox(QWidget* parent, std::function<void()> pressed)
      : QWidget(parent), pressed_(std::move(pressed)) {}

  void SetImage(QImage image) {
    image_ = std::move(image);
    update();
  }
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && pressed_) pressed_();
    QWidget::mousePressEvent(event);
  }

 private:
  std::function<void()> pressed_;
  QImage image_;
};

// A caption too wide for its button breaks at its blanks, and between
// characters where it must, so that all of it shows. The break is only how it
// is drawn: the caption reads back, and is announced, as it was given.
class CaptionButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

  void SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    const QFontMetrics metrics(font());
    const int room = width() - 4;
    QString shown = caption;
    if (metrics.horizontalAdvance(shown) > room) {
      shown.replace(QLatin1Char(' '), QLatin1Char('\n'));
      shown = BreakToWidth(shown, metrics, room);
    }
    setText(shown);
  }
  const QString& Caption() const { return caption_; }

 private:
  QString caption_;
};

class BrowserPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
};

}  // namespace

// A top-level window; its size in the definition is the outer size.
class RuntimeWindow : public QWidget {
 public:
  RuntimeWindow(QtWindowRuntime* runtime, WindowId id) : runtime_(runtime), id_(id) {}

  void SetLive(bool live) { live_ = live; }
  void SetOuterSize(const QSize& outer) {
    outer_ = outer;
    FitFrame();
  }
  // Once the window system has put a frame around the window, the client
  // area shrinks so that frame and all keep the defined outer size.
  void FitFrame() {
    if (outer_.isEmpty()) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize client = outer_ - frame;
    if (client != size()) {
      if (fixed_) {
        setFixedSize(client);
      } else {
        resize(client);
      }
    }
  }
  void SetFixed(bool fixed) { fixed_ = fixed; }

  // Qt would fill an empty title with the program's name; a window defined
  // without a title gets a title bar with nothing in it. A lone blank is the
  // emptiest title that window managers draw as given (openbox, for one,
  // names a window without any title "Unnamed Window").
  void SetTitle(const QString& title) {
    title_ = title;
    setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
  }
  const QString& Title() const { return title_; }

 protected:
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    Changed();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    Changed();
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Changed();
  }
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (live_) runtime_->OnUserClosed(id_);
  }

 private:
  void Changed() {
    if (!live_) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isEmpty() && frame != last_frame_) {
      last_frame_ = frame;
      if (!isMaximized() && !isMinimized() && !isFullScreen() && !fitted_once_) {
        fitted_once_ = true;
        FitFrame();
      }
    }
    runtime_->Raise(id_, "", Event::PositionChanged);
  }

  QtWindowRuntime* runtime_;
  WindowId id_;
  bool live_ = false;
  bool fixed_ = false;
  bool fitted_once_ = false;
  QSize outer_;
  QSize last_frame_;
  QString title_;
};

struct QtWindowRuntime::Loaded {
  WindowId id;
  QPointer<RuntimeWindow> window;
  QWidget* client = nullptr;
  std::map<std::string, QPointer<QObject>> controls;
  std::map<std::string, std::string> file_names;  // open-file dialogs
  std::map<std::string, Bytes> pictures;          // bytes last written to a picture box
  std::map<std::string, std::string> addresses;   // text last written to a browser
  std::map<std::string, std::string> new_window_addresses;
};

QtWindowRuntime::QtWindowRuntime(std::vector<WindowDefinition> definitions,
                                 QtRuntimeOptions options)
    : WindowRuntime(std::move(definitions)) {
  InstallFontSubstitutions();
  QImageReader::setAllocationLimit(static_cast<int>(kLargestPicture >> 20));
  QApplication::setQuitOnLastWindowClosed(false);
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(12);
  QApplication::setFont(font);

  // The first window would otherwise load every image plugin (the menu bar's
  // own icon asks for them) and the font database itself, some 30 ms before
  // the event loop, and so before the web view can start loading its page.
  // Both are shared and thread-safe; they load here while the web engine
  // starts up below and this thread mostly waits.
  QThreadPool::globalInstance()->start([] {
    QImageReader::supportedImageFormats();
    QFontDatabase::families();
  });
  profile_ = new QWebEngineProfile(QStringLiteral("Pavolin"), this);
  if (!options.storage_path.isEmpty()) {
    profile_->setPersistentStoragePath(options.storage_path + QStringLiteral("/storage"));
    profile_->setCachePath(options.storage_path + QStringLiteral("/cache"));
  }
  WarmPictures();
}

// The side windows' pictures are big (the games corner's is 2100 x 2041):
// scale each once in the background, so that even a window's first opening
// finds its picture ready. A window opened before that decodes it itself.
void QtWindowRuntime::WarmPictures() {
  QPointer<QtWindowRuntime> self(this);
  for (WindowId id : kAllWindows) {
    const WindowDefinition* definition = Definition(id);
    if (definition == nullptr) continue;
    for (const auto& control : definition->controls) {
      if (control.kind != ControlKind::PictureBox || control.picture.empty()) continue;
      const QString resource = Q(control.picture);
      const QSize box(control.place.width, control.place.height);
      QThreadPool::globalInstance()->start([self, resource, box] {
        QImage image = DecodeResource(resource, box);
        QMetaObject::invokeMethod(qApp, [self, resource, box, image] {
          if (self) self->picture_cache_.insert(PictureKey(resource, box), image);
        });
      });
    }
  }
}

QtWindowRuntime::~QtWindowRuntime() {
  // Pages must go before the profile they live in.
  for (auto& [id, loaded] : windows_) delete loaded->window;
  windows_.clear();
}

QtWindowRuntime::Loaded* QtWindowRuntime::Find(WindowId window) const {
  auto it = windows_.find(window);
  if (it == windows_.end() || it->second->window.isNull()) return nullptr;
  return it->second.get();
}

bool QtWindowRuntime::IsLoaded(WindowId window) const { return Find(window) != nullptr; }

QWidget* QtWindowRuntime::Window(WindowId window) const {
  Loaded* loaded = Find(window);
  return loaded ? loaded->window.data() : nullptr;
}

QObject* QtWindowRuntime::Control(WindowId window, const std::string& name) const {
  Loaded* loaded = Find(window);
  if (loaded == nullptr) return nullptr;
  auto it = loaded->controls.find(name);
  return it == loaded->controls.end() ? nullptr : it->second.data();
}

QImage QtWindowRuntime::ScaledPicture(const QString& resource, const QSize& box) {
  const QString key = PictureKey(resource, box);
  auto it = picture_cache_.constFind(key);
  if (it != picture_cache_.constEnd()) return *it;
  const QImage image = DecodeResource(resource, box);
  picture_cache_.insert(key, image);
  return image;
}

void QtWindowRuntime::LoadWindow(WindowId window) {
  const WindowDefinition* definition = Definition(window);
  if (definition == nullptr) return;
  if (IsLoaded(window)) DestroyWindow(window);
  auto loaded = std::make_unique<Loaded>();
  loaded->id = window;
  Loaded& ref = *loaded;
  windows_[window] = std::move(loaded);
  Build(ref, *definition);
  Raise(window, "", Event::Created);
  Loaded* still = Find(window);
  if (still == nullptr || still != &ref) return;  // Created closed it again
  RuntimeWindow* widget = ref.window;
  widget->move(definition->place.left, definition->place.top);
  widget->show();
  widget->FitFrame();
  widget->raise();
  widget->activateWindow();
  widget->SetLive(true);
}

void QtWindowRuntime::Build(Loaded& loaded, const WindowDefinition& definition) {
  auto* widget = new RuntimeWindow(this, definition.id);
  loaded.window = widget;
  widget->SetTitle(Q(definition.title));

  Qt::WindowFlags flags = Qt::Window;
  switch (definition.frame) {
    case FrameKind::Sizable:
    case FrameKind::Default:
      break;
    case FrameKind::FixedClose:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
    case FrameKind::FixedMinClose:
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
               Qt::WindowMinimizeButtonHint;
      break;
  }
  widget->setWindowFlags(flags);
  const bool fixed =
      definition.frame == FrameKind::FixedClose || definition.frame == FrameKind::FixedMinClose;
  widget->SetFixed(fixed);

  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QMenuBar* menu_bar = nullptr;
  auto* client = new QWidget(widget);
  layout->addWidget(client, 1);
  loaded.client = client;

  const WindowId id = definition.id;
  std::map<std::string, QMenu*> menus;

  for (const auto& control : definition.controls) {
    QWidget* parent = client;
    if (!control.parent.empty() && control.kind != ControlKind::MenuItem) {
      auto holder = loaded.controls.find(control.parent);
      if (holder != loaded.controls.end()) {
        if (auto* holder_widget = qobject_cast<QWidget*>(holder->second.data())) {
          parent = holder_widget;
        }
      }
    }
    const QRect place(control.place.left, control.place.top, control.place.width,
                      control.place.height);
    const std::string name = control.name;
    QObject* object = nullptr;
    QWidget* shown = nullptr;

    switch (control.kind) {
      case ControlKind::Button: {
        auto* button = new CaptionButton(parent);
        if (control.font) {
          QFont font(Q(control.font->family));
          if (control.font->pixel_height > 0) font.setPixelSize(control.font->pixel_height);
          font.setWeight(static_cast<QFont::Weight>(control.font->weight));
          button->setFont(font);
        }
        button->resize(place.size());
        button->SetCaption(Q(control.text));
        connect(button, &QPushButton::clicked, this,
                [this, id, name] { Raise(id, name, Event::Clicked); });
        object = shown = button;
        break;
      }
      case ControlKind::Label: {
        auto* label = new QLabel(Q(control.text), parent);
        label->setWordWrap(false);
        // A label laid over the end of an edit box (the time limit's
        // "分钟") starts its text past the box, so neither text covers the other.
        for (auto* edit : parent->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
          const QRect box = edit->geometry();
          if (box.intersects(place) && place.left() > box.left() && place.right() > box.right()) {
            label->setIndent(box.right() + 3 - place.left());
          }
        }
        if (control.transparent) {
          label->setAutoFillBackground(false);
          label->setAttribute(Qt::WA_TranslucentBackground);
        }
        object = shown = label;
        break;
      }
      case ControlKind::HyperlinkLabel: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(Q(control.link).toHtmlEscaped(), Q(control.text).toHtmlEscaped()));
        label->setOpenExternalLinks(true);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        object = shown = label;
        break;
      }
      case ControlKind::EditBox: {
        if (control.multi_line) {
          auto* edit = new QPlainTextEdit(parent);
          edit->setPlainText(ForDisplay(control.text));
          edit->setReadOnly(control.read_only);
          connect(edit, &QPlainTextEdit::textChanged, this,
                  [this, id, name] { Raise(id, name, Event::TextChanged); });
          object = shown = edit;
        } else {
          auto* edit = new QLineEdit(parent);
          KeepWholeText(edit);
          edit->setText(Q(control.text));
          // Like a native edit box, a text too long for the box shows its start.
          edit->setCursorPosition(0);
          edit->setReadOnly(control.read_only);
          if (control.masked) edit->setEchoMode(QLineEdit::Password);
          connect(edit, &QLineEdit::textChanged, this,
                  [this, id, name] { Raise(id, name, Event::TextChanged); });
          object = shown = edit;
        }
        break;
      }
      case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        KeepWholeText(combo->lineEdit());
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The text stays exactly as typed: no completion from the list, and no
        // snapping to an item that differs only in letter case.
        combo->setCompleter(nullptr);
        for (const auto& item : control.items) combo->addItem(Q(item));
        combo->setEditText(Q(control.text));
        object = shown = combo;
        break;
      }
      case ControlKind::PictureBox: {
        auto* picture =
            new PictureBox(parent, [this, id, name] { Raise(id, name, Event::LeftMousePressed); });
        if (!control.picture.empty()) {
          picture->SetImage(ScaledPicture(Q(control.picture), place.size()));
        }
        object = shown = picture;
        break;
      }
      case ControlKind::Timer: {
        auto* timer = new QTimer(widget);
        timer->setTimerType(Qt::PreciseTimer);
        if (control.timer_period > 0) timer->start(control.timer_period);
        connect(timer, &QTimer::timeout, this, [this, id, name] { Raise(id, name, Event::Tick); });
        object = timer;
        break;
      }
      case ControlKind::FileDialog: {
        // FileName names the last file chosen; before any choice, the file
        // the holding picture box's own picture came from, so that reading
        // it back after a cancelled dialog leaves the picture as it was.
        const ControlDefinition* holder = definition.Find(control.parent);
        loaded.file_names[name] = holder ? holder->picture : std::string();
        break;
      }
      case ControlKind::Browser: {
        auto* view = new QWebEngineView(parent);
        auto* page = new BrowserPage(profile_, view);
        view->setPage(page);
        const bool handles_new_windows = [&] {
          for (const auto& binding : control.bindings) {
            if (binding.event == Event::NewWindow) return true;
          }
          return false;
        }();
        // A request that is not opened in a page is dropped: no window opens.
        connect(page, &QWebEnginePage::newWindowRequested, this,
                [this, id, name, handles_new_windows](QWebEngineNewWindowRequest& request) {
                  if (!handles_new_windows) return;
                  Loaded* current = Find(id);
                  if (current == nullptr) return;
                  current->new_window_addresses[name] = S(request.requestedUrl().toString());
                  Raise(id, name, Event::NewWindow);
                  if (Loaded* after = Find(id)) after->new_window_addresses.erase(name);
                });
        loaded.addresses[name] = control.start_address;
        if (!control.start_address.empty()) {
          LoadAddress(view, control.start_address);
        }
        object = shown = view;
        break;
      }
      case ControlKind::Menu: {
        if (menu_bar == nullptr) {
          menu_bar = new QMenuBar(widget);
          layout->setMenuBar(menu_bar);
        }
        QMenu* menu = menu_bar->addMenu(Q(control.text));
        menus[name] = menu;
        object = menu;
        break;
      }
      case ControlKind::MenuItem: {
        auto menu = menus.find(control.parent);
        if (menu == menus.end()) break;
        QAction* action = menu->second->addAction(Q(control.text));
        connect(action, &QAction::triggered, this,
                [this, id, name] { Raise(id, name, Event::Selected); });
        object = action;
        break;
      }
    }
    if (shown != nullptr) {
      shown->setGeometry(place);
      if (control.cursor == Cursor::Hand) shown->setCursor(Qt::PointingHandCursor);
      if (control.text_color) {
        QPalette palette = shown->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(*control.text_color));
        shown->setPalette(palette);
      }
      if (control.font && control.kind != ControlKind::Button) {
        QFont font(Q(control.font->family));
        if (control.font->pixel_height > 0) font.setPixelSize(control.font->pixel_height);
        font.setWeight(static_cast<QFont::Weight>(control.font->weight));
        shown->setFont(font);
      }
    }
    if (object != nullptr) {
      object->setObjectName(Q(name));
      loaded.controls[name] = object;
    }
  }
  widget->SetOuterSize(QSize(definition.place.width, definition.place.height));
}

void QtWindowRuntime::DestroyWindow(WindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  std::unique_ptr<Loaded> loaded = std::move(it->second);
  windows_.erase(it);
  if (loaded->window.isNull()) return;
  RuntimeWindow* widget = loaded->window;
  widget->SetLive(false);
  for (QTimer* timer : widget->findChildren<QTimer*>()) timer->stop();
  widget->hide();
  // A handler of this window may still be on the stack (its own close button).
  widget->deleteLater();
}

void QtWindowRuntime::OnUserClosed(WindowId window) {
  if (window == WindowId::MainWindow) {
    QApplication::exit(0);
    return;
  }
  DestroyWindow(window);
}

void QtWindowRuntime::ShowMessage(const std::string& text,
                                  const std::optional<std::string>& title) {
  QMessageBox box(QMessageBox::NoIcon, title ? Q(*title) : QString::fromUtf8(kProgramName),
                  ForDisplay(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  // A box without a parent window must not fall behind the program's windows.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

Value QtWindowRuntime::GetProperty(WindowId window, const std::string& target, Property property) {
  Loaded* loaded = Find(window);
  if (loaded == nullptr) return {};
  if (target.empty()) {
    QWidget* widget = loaded->window;
    switch (property) {
      case Property::Width:
        return std::int64_t{widget->frameGeometry().width()};
      case Property::Height:
        return std::int64_t{widget->frameGeometry().height()};
      case Property::Placement:
        return std::int64_t{static_cast<int>(CurrentPlacement(widget))};
      case Property::Visible:
        return widget->isVisible();
      case Property::Disabled:
        return !widget->isEnabled();
      case Property::Text:
        return S(loaded->window->Title());
      default:
        return {};
    }
  }
  if (property == Property::FileName) {
    auto it = loaded->file_names.find(target);
    return it == loaded->file_names.end() ? Value{} : Value{it->second};
  }
  QObject* object = Control(window, target);
  if (object == nullptr) return {};
  if (auto* timer = qobject_cast<QTimer*>(object)) {
    if (property == Property::TimerPeriod) {
      return std::int64_t{timer->isActive() ? timer->interval() : 0};
    }
    return {};
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return {};
  switch (property) {
    case Property::Width:
      return std::int64_t{widget->width()};
    case Property::Height:
      return std::int64_t{widget->height()};
    case Property::Visible:
      return !widget->isHidden();
    case Property::Disabled:
      return !widget->isEnabled();
    case Property::Text:
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) return S(edit->text());
      if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return S(edit->toPlainText());
      if (auto* combo = qobject_cast<QComboBox*>(widget)) return S(combo->currentText());
      if (auto* label = qobject_cast<QLabel*>(widget)) return S(label->text());
      if (auto* button = dynamic_cast<CaptionButton*>(widget)) return S(button->Caption());
      return {};
    case Property::Picture: {
      auto it = loaded->pictures.find(target);
      if (it != loaded->pictures.end()) return it->second;
      return Bytes{};
    }
    case Property::Address: {
      auto it = loaded->addresses.find(target);
      return it == loaded->addresses.end() ? Value{} : Value{it->second};
    }
    case Property::NewWindowAddress: {
      auto it = loaded->new_window_addresses.find(target);
      return it == loaded->new_window_addresses.end() ? Value{std::string()} : Value{it->second};
    }
    default:
      return {};
  }
}

void QtWindowRuntime::SetProperty(WindowId window, const std::string& target, Property property,
                                  Value value) {
  Loaded* loaded = Find(window);
  if (loaded == nullptr) return;
  if (target.empty()) {
    RuntimeWindow* widget = loaded->window;
    switch (property) {
      case Property::Width:
      case Property::Height: {
        const QSize frame = widget->frameGeometry().size() - widget->geometry().size();
        QSize outer = widget->frameGeometry().size();
        if (property == Property::Width) outer.setWidth(static_cast<int>(AsInt(value)));
        if (property == Property::Height) outer.setHeight(static_cast<int>(AsInt(value)));
        widget->SetOuterSize(outer);
        (void)frame;
        break;
      }
      case Property::Placement: {
        const std::int64_t placement = AsInt(value);
        if (placement >= 1 && placement <= 3) {
          ApplyPlacement(widget, static_cast<Placement>(placement));
        }
        break;
      }
      case Property::Visible:
        widget->setVisible(AsBool(value));
        break;
      case Property::Disabled:
        widget->setEnabled(!AsBool(value));
        break;
      case Property::Text:
        widget->SetTitle(Q(AsText(value)));
        break;
      default:
        break;
    }
    return;
  }
  if (property == Property::FileName) {
    auto it = loaded->file_names.find(target);
    if (it != loaded->file_names.end()) it->second = AsText(value);
    return;
  }
  QObject* object = Control(window, target);
  if (object == nullptr) return;
  if (auto* timer = qobject_cast<QTimer*>(object)) {
    if (property != Property::TimerPeriod) return;
    const auto period = AsInt(value);
    if (period <= 0) {
      timer->stop();
    } else {
      timer->start(static_cast<int>(std::min<std::int64_t>(period, INT32_MAX)));
    }
    return;
  }
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return;
  switch (property) {
    case Property::Width:
      widget->resize(static_cast<int>(AsInt(value)), widget->height());
      break;
    case Property::Height:
      widget->resize(widget->width(), static_cast<int>(AsInt(value)));
      break;
    case Property::Visible:
      widget->setVisible(AsBool(value));
      break;
    case Property::Disabled:
      widget->setEnabled(!AsBool(value));
      break;
    case Property::Text: {
      const std::string text = AsText(value);
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(Q(text));
        edit->setCursorPosition(0);
      } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->setPlainText(ForDisplay(text));
      } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(Q(text));
      } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(Q(text));
      } else if (auto* button = dynamic_cast<CaptionButton*>(widget)) {
        button->SetCaption(Q(text));
      }
      break;
    }
    case Property::Picture: {
      auto* picture = dynamic_cast<PictureBox*>(widget);
      if (picture == nullptr) return;
      Bytes bytes = AsBytes(std::move(value));
      picture->SetImage(
          DecodeFitted(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<qsizetype>(bytes.size())),
                       picture->size()));
      loaded->pictures[target] = std::move(bytes);
      break;
    }
    case Property::Address: {
      auto* view = qobject_cast<QWebEngineView*>(widget);
      if (view == nullptr) return;
      const std::string text = AsText(value);
      loaded->addresses[target] = text;
      if (text.empty()) return;  // an empty address leaves the page as it is
      LoadAddress(view, text);
      break;
    }
    default:
      break;
  }
}

void QtWindowRuntime::OpenFileDialog(WindowId window, const std::string& dialog) {
  Loaded* loaded = Find(window);
  if (loaded == nullptr || loaded->file_names.count(dialog) == 0) return;
  const QString chosen = QFileDialog::getOpenFileName(nullptr, QString(), QString(), QString());
  if (chosen.isEmpty()) return;  // cancelled: FileName keeps the last choice
  if (Loaded* after = Find(window)) {
    auto it = after->file_names.find(dialog);
    if (it != after->file_names.end()) it->second = S(chosen);
  }
}

void QtWindowRuntime::GoBack(WindowId window, const std::string& browser) {
  if (auto* view = qobject_cast<QWebEngineView*>(Control(window, browser))) view->back();
}

void QtWindowRuntime::GoForward(WindowId window, const std::string& browser) {
  if (auto* view = qobject_cast<QWebEngineView*>(Control(window, browser))) view->forward();
}

void QtWindowRuntime::Refresh(WindowId window, const std::string& browser) {
  if (auto* view = qobject_cast<QWebEngineView*>(Control(window, browser))) view->reload();
}

int QtWindowRuntime::Run() {
  LoadWindow(WindowId::MainWindow);
  return QApplication::exec();
}

}  // namespace pavolin
