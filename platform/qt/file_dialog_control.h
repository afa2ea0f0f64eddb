// An open-file dialog of a window, as far as it outlives one opening.
#pragma once

#include <QObject>
#include <string>

namespace pavolin {

// FileName names the last file chosen; before any choice, the file the
// holding picture box's own picture came from, so that reading it back after
// a cancelled dialog leaves the picture as it was.
class FileDialogControl : public QObject {
 public:
  FileDialogControl(QObject* parent, std::string file_name)
      : QObject(parent), file_name_(std::move(file_name)) {}

  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string file_name) { file_name_ = std::move(file_name); }

 private:
  std::string file_name_;
};

}  // namespace pavolin
