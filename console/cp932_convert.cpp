// Test helper: converts strings to CP932 with this system's converter, so
// that a test can set the Windows build's conversion beside Linux's. Reads
// UTF-8 strings separated by NUL bytes from standard input and writes each
// converted, followed by a NUL byte (CP932 has none of its own).
#include <iostream>
#include <iterator>
#include <string>

#include "console/platform.h"

int main() {
  platform_prepare_streams();
  const std::string input(std::istreambuf_iterator<char>(std::cin), {});
  std::string output;
  for (std::size_t start = 0; start < input.size();) {
    std::size_t end = input.find('\0', start);
    if (end == std::string::npos) end = input.size();
    platform_utf8_to_cp932(std::string_view(input).substr(start, end - start), output);
    output += '\0';
    start = end + 1;
  }
  std::cout.write(output.data(), static_cast<std::streamsize>(output.size()));
  return std::cout ? 0 : 1;
}
