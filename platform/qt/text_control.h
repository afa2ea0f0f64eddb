// The Text property of the control kinds that have one.
#pragma once

#include <string>

namespace pavolin {

// Each kind keeps its text its own way: a caption, a label's text, the text
// of an edit box or of a combo box's edit field.
class TextControl {
 public:
  virtual ~TextControl() = default;
  virtual std::string ReadText() const = 0;
  virtual void WriteText(const std::string& text) = 0;
};

}  // namespace pavolin
