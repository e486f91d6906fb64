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
  ConsoleCapture(const std::string& input, ConsoleEncoding encoding) : input_(input) {
    in_ =
        input_.empty() ? std::fopen("/dev/null", "r") : fmemopen(input_.data(), input_.size(), "r");
    out_ = open_memstream(&out_data_, &out_size_);
    console_set_streams(in_, out_, encoding);
  }
  ~ConsoleCapture() {
    console_set_streams(stdin, stdout, ConsoleEncoding::UTF8);
    std::fclose(in_);
    std::fclose(out_);
    std::free(out_data_);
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
    return std::string(out_data_, out_size_);
  }

 private:
  std::string input_;
  std::FILE* in_;
  std::FILE* out_;
  char* out_data_ = nullptr;
  std::size_t out_size_ = 0;
};

#endif  // OTHELLO_TESTING_CONSOLE_CAPTURE_H_
