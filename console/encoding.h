// The encodings the console can be written in: all that a user of the
// console needs to know of the platform.
#ifndef OTHELLO_CONSOLE_ENCODING_H_
#define OTHELLO_CONSOLE_ENCODING_H_

enum class ConsoleEncoding { UTF8, CP932 };

#endif  // OTHELLO_CONSOLE_ENCODING_H_
