// Texts the player reads under --assist and about --record, kept together so
// that they can be found with one grep and moved or translated as a set.
#ifndef OTHELLO_GAME_TEXTS_H_
#define OTHELLO_GAME_TEXTS_H_

// Why an answer at the move prompt is refused.
constexpr const char* TEXT_NOT_A_MOVE =
    "縦と横の番号（3 4 か 34）か、マスの名前（d3）を入力してください\n";
constexpr const char* TEXT_ONE_ANSWER_PER_LINE = "一行に一手（か u、h、q の一つ）だけ入力してください\n";
constexpr const char* TEXT_NUMBER_OFF_BOARD = "番号は 0 から 7 までです\n";
constexpr const char* TEXT_NAME_OFF_BOARD = "マスの名前は a1 から h8 までです\n";
constexpr const char* TEXT_SQUARE_TAKEN = "そこにはもう石があります\n";
constexpr const char* TEXT_NOTHING_TURNS = "そこに打っても裏返る石がありません\n";

// The line after "File Open Error": the file (%s) and why it could not be used.
constexpr const char* TEXT_FILE_MISSING = "（%s が見つかりません）\n";
constexpr const char* TEXT_FILE_NOT_REGULAR = "（%s は普通のファイルではありません）\n";
constexpr const char* TEXT_FILE_IN_USE = "（%s はこのフォルダの別の対局が使っています）\n";
constexpr const char* TEXT_FILE_NOT_WRITABLE = "（%s をこのフォルダに書けません）\n";
constexpr const char* TEXT_FILE_NOT_READABLE = "（%s を読めません）\n";

// --record FILE refused before the game starts (%s: FILE as given).
constexpr const char* TEXT_RECORD_IS_BOOK = "othello: 記録ファイル %s は定石ファイルと同じファイルです\n";
constexpr const char* TEXT_RECORD_IS_LOG = "othello: 記録ファイル %s は対局の記録 log.dat と同じファイルです\n";
constexpr const char* TEXT_RECORD_IS_FOLDER = "othello: 記録ファイル %s はフォルダです\n";

#endif  // OTHELLO_GAME_TEXTS_H_
