// Recording stand-ins for the platform services, and a whole program on the
// in-memory runtime.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "platform/services.h"
#include "tests/support/memory_runtime.h"
#include "ui/definitions.h"

namespace pavolin::testing {

// Files kept in memory; every call is written to the shared log.
class FakeFiles : public FileService {
 public:
  // The log is borrowed and must outlive this object; BasicMemoryProgram passes runtime.log, so
  // file calls interleave with window events in one sequence.
  explicit FakeFiles(std::vector<std::string>* log) : log_(log) {}
  std::string RunDirectory() override { return run_directory; }
  // Logs before answering, so even a lookup that finds nothing leaves a trace.
  bool FileExists(const std::string& path) override {
    log_->push_back("exists " + path);
    return files.count(path) > 0;
  }
  bool WriteFileBytes(const std::string& path, const Bytes& bytes) override {
    log_->push_back("write " + path);
    // With writable false the write is still logged, but it fails and any stored bytes stay as
    // they were.
    if (!writable) return false;
    files[path] = bytes;
    return true;
  }
  bool SetFileAttributes(const std::string& path, int value) override {
    log_->push_back("attributes " + path + "=" + std::to_string(value));
    // Attributes can be set only on a path already written; otherwise the call is logged, returns
    // false and attributes is unchanged.
    if (files.count(path) == 0) return false;
    attributes[path] = value;
    return true;
  }
  Bytes ReadFileBytes(const std::string& path) override {
    log_->push_back("read " + path);
    auto it = files.find(path);
    // A missing path reads as empty bytes rather than failing, so a missing file and an empty one
    // look the same to the caller.
    return it == files.end() ? Bytes{} : it->second;
  }

  // Public so a test can preset or inspect state directly: the run directory, whether writes
  // succeed, the stored files keyed by full path, and the last attribute value set per path.
  std::string run_directory = "/run/pavolin";
  bool writable = true;
  std::map<std::string, Bytes> files;
  std::map<std::string, int> attributes;

 private:
  std::vector<std::string>* log_;
};

class RecordingWebCache : public WebCacheService {
 public:
  explicit RecordingWebCache(std::vector<std::string>* log) : log_(log) {}
  // Records the selector number and does nothing else.
  void ClearWebCache(int selector) override {
    log_->push_back("clear cache " + std::to_string(selector));
  }

 private:
  std::vector<std::string>* log_;
};

// One SmtpSendMail call; the optional fields stay empty when the caller passed none.
struct SentMail {
  std::string subject, body, recipient, sender;
  std::optional<std::string> cc, bcc, attachment;
};

class RecordingSmtp : public SmtpClient {
 public:
  explicit RecordingSmtp(std::vector<std::string>* log) : log_(log) {}
  void SmtpConnect(const std::string& server, std::optional<int> port, const std::string& account,
                   const std::string& password, int wait_ms) override {
    // An absent port shows as "-"; the password is written into the log exactly as given.
    log_->push_back("smtp connect " + server + " " + (port ? std::to_string(*port) : "-") + " " +
                    account + " " + password + " " + std::to_string(wait_ms));
  }
  std::string SmtpSendMail(const std::string& subject, const std::string& body,
                           const std::string& recipient, const std::optional<std::string>& cc,
                           const std::optional<std::string>& bcc, const std::string& sender,
                           const std::optional<std::string>& attachment) override {
    log_->push_back("smtp send");
    // Field order follows SentMail's declaration, where sender comes before cc, unlike the
    // parameter order.
    mails.push_back({subject, body, recipient, sender, cc, bcc, attachment});
    // Every send reports the same result, whatever it was given.
    return "sent";
  }
  std::vector<SentMail> mails;

 private:
  std::vector<std::string>* log_;
};

struct AttachCall {
  std::string library_path;
  bool null_skin = false;
  Bytes skin;
  std::int32_t length = 0;
  std::string text;
  std::int32_t reserved1 = 0, reserved2 = 0, reserved3 = 0;
};

class RecordingSkinKit : public SkinKit {
 public:
  explicit RecordingSkinKit(std::vector<std::string>* log) : log_(log) {}
  std::int32_t AttachRes(const std::string& library_path, const std::uint8_t* skin,
                         std::int32_t length, const char* text, std::int32_t reserved1,
                         std::int32_t reserved2, std::int32_t reserved3) override {
    // Only the length reaches the shared log; the full arguments are kept in calls.
    log_->push_back("attach " + std::to_string(length));
    AttachCall call;
    call.library_path = library_path;
    // A null pointer is kept as a flag, since an empty skin alone could not tell null from zero
    // length.
    call.null_skin = skin == nullptr;
    // Bytes are copied only for a non-null pointer and positive length, so a negative length
    // leaves skin empty while length keeps the raw value.
    if (skin != nullptr && length > 0) call.skin.assign(skin, skin + length);
    call.length = length;
    // "<null>" stands in for a null text pointer so the call can still be stored in a std::string.
    call.text = text == nullptr ? "<null>" : text;
    call.reserved1 = reserved1;
    call.reserved2 = reserved2;
    call.reserved3 = reserved3;
    calls.push_back(call);
    // Every attach reports 0.
    return 0;
  }
  std::vector<AttachCall> calls;

 private:
  std::vector<std::string>* log_;
};

// Settings of a test build: password "letmein", seven distinct tokens.
BuildSettings TestSettings();

// Services of a test's own in the place of the recording ones; null keeps those.
struct MemoryOptions {
  // When set, the program's context is given this service in place of the matching recorder, which
  // is still built.
  FileService* files = nullptr;
  SkinKit* skin_kit = nullptr;
};

// The whole program on an in-memory runtime (MemoryRuntime or a subclass that
// logs more), with recording services that all write into runtime.log.
template <typename Runtime>
struct BasicMemoryProgram {
  // Members are built in declaration order: runtime exists before the recorders take &runtime.log,
  // and every service exists before context is built from them; reordering the fields would hand
  // out references to unbuilt objects.
  explicit BasicMemoryProgram(const MemoryOptions& options = {})
      : runtime(AllWindowDefinitions()),
        files(&runtime.log),
        web_cache(&runtime.log),
        smtp(&runtime.log),
        skin_kit(&runtime.log),
        settings(TestSettings()),
        context{runtime, options.files ? *options.files : files,          web_cache,
                smtp,    options.skin_kit ? *options.skin_kit : skin_kit, settings},
        handlers(AllHandlers()) {
    // Done in the body, once handlers and context both exist, since the runtime is given pointers
    // to each.
    runtime.Attach(&handlers, &context);
  }
  Runtime runtime;
  FakeFiles files;
  RecordingWebCache web_cache;
  RecordingSmtp smtp;
  RecordingSkinKit skin_kit;
  BuildSettings settings;
  Context context;
  HandlerTable handlers;
};

using MemoryProgram = BasicMemoryProgram<MemoryRuntime>;

}  // namespace pavolin::testing
