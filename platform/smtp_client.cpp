#include "platform/smtp_client.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <random>
#include <string_view>

#include "platform/ascii.h"

namespace pavolin {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// While libcurl blocks for a reply (after the final dot, at QUIT) it looks at
// the progress callback only once a second, and a transfer that ran into the
// deadline still says QUIT. So the dialogue ends this long before the limit:
// a second of waiting for that QUIT, and a little for closing.
constexpr milliseconds kClosingAllowance{1200};
// Once the server has taken the mail, its reply to QUIT is not worth holding
// the caller for: the wait ends at libcurl's first look at the callback after
// this, within a second, and a prompt reply still gets through.
constexpr milliseconds kGoodbyeWait{500};

// Labels of letters, digits and inner hyphens: a name that cannot change the
// meaning of the address it is put into.
bool IsDomainName(std::string_view name, bool needs_dot) {
  if (name.empty() || name.size() > 253) return false;
  if (needs_dot && name.find('.') == std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('.', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view label = name.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return false;
    }
    for (char ch : label) {
      if (!IsAsciiAlnum(ch) && ch != '-') return false;
    }
    start = end + 1;
  }
  return true;
}

// local@domain with a dot-atom local part and no quoting, comments, blanks,
// brackets or line breaks: safe as it stands in MAIL FROM, RCPT TO or a header.
bool IsPlainMailAddress(std::string_view address) {
  if (address.size() > 254) return false;
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at != address.rfind('@')) return false;
  const std::string_view local = address.substr(0, at);
  if (local.size() > 64 || local.front() == '.' || local.back() == '.' ||
      local.find("..") != std::string_view::npos) {
    return false;
  }
  constexpr std::string_view kAtextSymbols = "!#$%&'*+-/=?^_`{|}~.";
  for (char ch : local) {
    if (!IsAsciiAlnum(ch) && kAtextSymbols.find(ch) == std::string_view::npos) return false;
  }
  return IsDomainName(address.substr(at + 1), true);
}

std::string Base64(std::string_view bytes) {
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// RFC 2047 encoded words of at most 75 characters, cut between UTF-8
// characters and folded onto lines of their own.
std::string EncodedWords(std::string_view text) {
  constexpr std::size_t kChunk = 45;  // 60 base64 characters + 12 of framing
  std::string out;
  while (!text.empty()) {
    std::size_t size = std::min(kChunk, text.size());
    while (size < text.size() && size > 0 &&
           (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) {
      --size;
    }
    if (size == 0) size = std::min(kChunk, text.size());
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(text.substr(0, size)) + "?=";
    text.remove_prefix(size);
  }
  return out;
}

// Every line break as CRLF, the form mail is sent in: libcurl's dot-stuffing
// then sees every line start, and no bare CR or LF reaches the server.
std::string WithCrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Day and month names are spelled out here: strftime would follow the
// user's locale, and mail dates are always in English.
std::string DateHeader() {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  char line[64];
  std::snprintf(line, sizeof line, "Date: %s, %02d %s %04d %02d:%02d:%02d +0000",
                kDays[utc.tm_wday % 7], utc.tm_mday, kMonths[utc.tm_mon % 12], utc.tm_year + 1900,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return line;
}

std::string MessageIdHeader(std::string_view account) {
  std::random_device random;
  std::string id;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 4; ++i) {  // 128 random bits
    const unsigned value = random();
    for (int shift = 0; shift < 32; shift += 8) {
      id += kHex[(value >> (shift + 4)) & 15];
      id += kHex[(value >> shift) & 15];
    }
  }
  return "Message-ID: <" + id + "@" + std::string(account.substr(account.find('@') + 1)) + ">";
}

std::size_t DiscardResponse(char* /*data*/, std::size_t size, std::size_t count, void* /*user*/) {
  return size * count;
}

void InitCurlOnce() {
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)done;
}

}  // namespace

struct CurlSmtpClient::Session {
  ~Session() {
    if (handle == nullptr) return;
    // A connection still kept here never carried a mail. libcurl's cleanup
    // would say QUIT to it where neither the callback nor the deadline
    // reaches, so it is cut instead.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(handle, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
        socket != CURL_SOCKET_BAD) {
#ifdef _WIN32
      shutdown(socket, SD_BOTH);
#else
      shutdown(socket, SHUT_RDWR);
#endif
    }
    curl_easy_cleanup(handle);
    curl_mime_free(mime);
    curl_slist_free_all(headers);
    curl_slist_free_all(recipients);
  }

  long RemainingMs() const {
    return static_cast<long>(
        std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count());
  }

  static int OnProgress(void* user, curl_off_t /*dltotal*/, curl_off_t /*dlnow*/,
                        curl_off_t /*ultotal*/, curl_off_t /*ulnow*/) {
    const Session& session = *static_cast<const Session*>(user);
    const Clock::time_point now = Clock::now();
    const bool goodbye_over = session.answered_at && now - *session.answered_at >= kGoodbyeWait;
    return now >= session.deadline || goodbye_over ? 1 : 0;
  }

  // Every reply line the server sends. The reply to the mail itself is the
  // first complete reply after "354".
  static std::size_t OnReplyLine(char* data, std::size_t size, std::size_t count, void* user) {
    Session& session = *static_cast<Session*>(user);
    const std::string_view line(data, size * count);
    const bool last_of_reply = line.size() >= 3 && (line.size() == 3 || line[3] != '-');
    if (last_of_reply) {
      if (session.awaiting_answer && !session.answered_at) {
        session.answered_at = Clock::now();
        session.accepted = line[0] == '2';
      }
      session.awaiting_answer = line.substr(0, 3) == "354";
    }
    return size * count;
  }

  CURL* handle = nullptr;
  bool logged_in = false;
  std::string account;
  // One SmtpConnect and the SmtpSendMail after it end their dialogue by then.
  Clock::time_point deadline;
  bool awaiting_answer = false;
  std::optional<Clock::time_point> answered_at;
  bool accepted = false;
  curl_mime* mime = nullptr;
  curl_slist* headers = nullptr;
  curl_slist* recipients = nullptr;
};

CurlSmtpClient::CurlSmtpClient(SmtpClientOptions options) : options_(std::move(options)) {
  InitCurlOnce();
}

CurlSmtpClient::~CurlSmtpClient() = default;

void CurlSmtpClient::SmtpConnect(const std::string& server, std::optional<int> port,
                                 const std::string& account, const std::string& password,
                                 int wait_ms) {
  session_.reset();
  const int port_number = port.value_or(options_.default_port);
  if (!IsDomainName(server, false) || !IsPlainMailAddress(account) || password.empty() ||
      port_number < 1 || port_number > 65535) {
    return;
  }
  auto session = std::make_unique<Session>();
  session->account = account;
  session->deadline =
      Clock::now() +
      std::max(milliseconds(options_.total_limit_ms) - kClosingAllowance, milliseconds(1));
  session->handle = curl_easy_init();
  CURL* handle = session->handle;
  if (handle == nullptr) return;

  const long total_ms = std::max(1, options_.total_limit_ms);
  const long budget_ms = std::max(1L, session->RemainingMs());
  const long connect_ms = wait_ms > 0 ? std::min<long>(wait_ms, budget_ms) : budget_ms;
  const std::string url = "smtp://" + server + ":" + std::to_string(port_number);
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp");
  curl_easy_setopt(handle, CURLOPT_VERBOSE, 0L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Session::OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, session.get());
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Session::OnReplyLine);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, session.get());
  curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.ca_file.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, options_.ca_file.c_str());
  curl_easy_setopt(handle, CURLOPT_USERNAME, account.c_str());
  curl_easy_setopt(handle, CURLOPT_PASSWORD, password.c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connect_ms);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, budget_ms);
  curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, (total_ms + 999) / 1000);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, DiscardResponse);
  // A command without a mail proves the login; the connection stays in the
  // handle for the send.
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "NOOP");

  session->logged_in = curl_easy_perform(handle) == CURLE_OK;
  session_ = std::move(session);
}

std::string CurlSmtpClient::SmtpSendMail(const std::string& subject, const std::string& body,
                                         const std::string& recipient,
                                         const std::optional<std::string>& cc,
                                         const std::optional<std::string>& bcc,
                                         const std::string& sender,
                                         const std::optional<std::string>& attachment) {
  // Whatever happens, this send ends the connection.
  const std::unique_ptr<Session> session = std::move(session_);
  if (session == nullptr || !session->logged_in) return "not connected";
  if (cc || bcc || attachment) return "copies and attachments are not supported";
  if (!IsPlainMailAddress(recipient)) return "the recipient is not a plain mail address";
  const long remaining_ms = session->RemainingMs();
  if (remaining_ms <= 0) return "out of time";

  CURL* handle = session->handle;
  const auto add_header = [&](const std::string& line) {
    session->headers = curl_slist_append(session->headers, line.c_str());
  };
  add_header(DateHeader());
  add_header(MessageIdHeader(session->account));
  add_header("From: " + session->account);
  add_header("To: " + recipient);
  if (IsPlainMailAddress(sender)) add_header("Reply-To: " + sender);
  add_header("Subject: " + EncodedWords(subject));
  session->recipients = curl_slist_append(nullptr, ("<" + recipient + ">").c_str());

  session->mime = curl_mime_init(handle);
  curl_mimepart* part = curl_mime_addpart(session->mime);
  const std::string text = WithCrlf(body);
  curl_mime_data(part, text.data(), text.size());
  curl_mime_type(part, "text/plain; charset=UTF-8");
  curl_mime_encoder(part, "base64");

  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, static_cast<const char*>(nullptr));
  curl_easy_setopt(handle, CURLOPT_MAIL_FROM, ("<" + session->account + ">").c_str());
  curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, session->recipients);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, session->headers);
  curl_easy_setopt(handle, CURLOPT_MIMEPOST, session->mime);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, remaining_ms);
  // The connection ends inside this transfer, QUIT and all, while the
  // callbacks still watch the time.
  curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
  const CURLcode result = curl_easy_perform(handle);
  // A goodbye cut short leaves a mail the server took as sent.
  return result == CURLE_OK || session->accepted ? std::string() : curl_easy_strerror(result);
}

}  // namespace pavolin
