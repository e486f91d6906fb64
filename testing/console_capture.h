// Test support: runs the console over a given input text and collects what
// it writes, restoring the standard streams afterwards.
#ifndef OTHELLO_TESTING_CONSOLE_CAPTURE_H_
#define OTHELLO_TESTING_CONSOLE_CAPTURE_H_

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"

class ConsoleCapture {
 public:
  // Temporary files rather than memory streams, which Windows lacks.
  ConsoleCapture(const std::string& input, ConsoleEncoding encoding)
      : in_(std::tmpfile()), out_(std::tmpfile()) {
    if (in_ == nullptr || out_ == nullptr) std::abort();
    std::fwrite(input.data(), 1, input.size(), in_);
    std::rewind(in_);
    console_set_streams(in_, out_, encoding);
  }
  ~ConsoleCapture() {
    console_set_streams(stdin, stdout, ConsoleEncoding::UTF8);
    std::fclose(in_);
    std::fclose(out_);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // What is still unread of the input.
  std::string rest() {
    std::string text;
    for (int c = std::getc(in_); c != EOF; c = std::getc(in_)) text += static_cast<char>(c);
    return text;
  }

  std::string output() {
    std::fflush(out_);
    const long end = std::ftell(out_);
    std::string text(static_cast<std::size_t>(end), '\0');
    std::rewind(out_);
    if (std::fread(text.data(), 1, text.size(), out_) != text.size()) std::abort();
    return text;
  }

 private:
  std::FILE* in_;
  std::FILE* out_;
};

#endif  // OTHELLO_TESTING_CONSOLE_CAPTURE_H_
