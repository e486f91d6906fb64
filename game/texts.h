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

// Why a record line, a record file or a move string is refused: the first
// line (FILE, line N, the reason) is printed as "othello: %s:%d: %s\n".
constexpr const char* TEXT_REFUSED_AT_LINE = "othello: %s:%d: %s\n";
constexpr const char* TEXT_REFUSED_FILE = "othello: %s: %s\n";
constexpr const char* TEXT_READ_NO_FILE = "ファイルを開けません";
constexpr const char* TEXT_READ_EMPTY_FILE = "空のファイルです。対局の記録がありません";
constexpr const char* TEXT_READ_EMPTY_LINE = "空の行です";
constexpr const char* TEXT_READ_NO_LINE_END = "行が途中で切れています（行末がありません）";
constexpr const char* TEXT_READ_NOT_A_SQUARE = "%d 手目の %s はマスの名前（a1 から h8）ではありません";
constexpr const char* TEXT_READ_HALF_MOVE = "手の並びが途中で切れています（%d 手目が一文字だけです）";
constexpr const char* TEXT_READ_ILLEGAL_MOVE = "%d 手目の %s は打てない手です";
constexpr const char* TEXT_READ_MOVES_AFTER_END = "%d 手目の %s は対局が終わった後の手です";
constexpr const char* TEXT_READ_NO_COUNTS = "石の数（黒-白）がありません";
constexpr const char* TEXT_READ_BAD_COUNTS = "石の数 %s が手の並びの結果（%d-%d）と合いません";
constexpr const char* TEXT_READ_NOT_A_FIELD = "%s は「名前=値」の形の項目ではありません";
constexpr const char* TEXT_READ_UNKNOWN_FIELD = "知らない項目です: %s";
constexpr const char* TEXT_READ_FIELD_TWICE = "項目 %s= が二度あります";
constexpr const char* TEXT_READ_MISSING_FIELD = "項目 %s= がありません";
constexpr const char* TEXT_READ_BAD_VALUE = "項目 %s= の値 %s は使えません";
constexpr const char* TEXT_READ_PLAYERS = "黒と白の一方が player、他方が computer:N でなければなりません";
constexpr const char* TEXT_READ_RESIGNED_BY_COMPUTER = "投了したのはコンピュータの色です";
constexpr const char* TEXT_READ_FINISHED_GOES_ON = "end=finished ですが、この局面はまだ打てます";
constexpr const char* TEXT_READ_OVER_BUT_OPEN = "end=%s ですが、この局面で対局は終わっています";
constexpr const char* TEXT_READ_NOT_MOVES = "記録ファイルでも手の並び（f5d6c3 など）でもありません";

// --continue FILE and --review FILE[:N] refused (%s: FILE as given).
constexpr const char* TEXT_NOTHING_TO_CONTINUE =
    "othello: %s: 続きから打てる対局（end=unfinished か投了）がありません\n";
constexpr const char* TEXT_NO_SUCH_GAME = "othello: %s: %d 局目はありません（%d 局まで）\n";
constexpr const char* TEXT_CONTINUE_WITH = "othello: --continue は %s と一緒には使えません\n";
constexpr const char* TEXT_REVIEW_WITH = "othello: --review は %s と一緒には使えません\n";

// The line that opens a continued game.
constexpr const char* TEXT_CONTINUING =
    "%s の %d 行目の対局を %d 手目から続けます。あなたは%s、コンピュータは強さ %d です\n";
constexpr const char* TEXT_BLACK_DISC = "黒（○）";
constexpr const char* TEXT_WHITE_DISC = "白（●）";

// The hint's value: the final margin the search expects for the player.
constexpr const char* TEXT_HINT_WIN = "（最後は %d 石勝ちの見込み）";
constexpr const char* TEXT_HINT_LOSS = "（最後は %d 石負けの見込み）";
constexpr const char* TEXT_HINT_DRAW = "（最後は引き分けの見込み）";

// The review.
constexpr const char* TEXT_REVIEW_TITLE_FILE = "%s の %d 局目の検討: %d 手、石の数 %d-%d\n";
constexpr const char* TEXT_REVIEW_TITLE_MOVES = "手の並びの検討: %d 手、石の数 %d-%d\n";
constexpr const char* TEXT_REVIEW_PLAYER = "あなたの手（%s）を調べます。値はその手を打った側から見た最後の石差です\n";
constexpr const char* TEXT_REVIEW_BOTH = "両方の手を調べます。値はその手を打った側から見た最後の石差です\n";
constexpr const char* TEXT_REVIEW_HEADER = "  手  色    打った手  最善手   損   最善なら  打った手で  調べ方\n";
constexpr const char* TEXT_REVIEW_ROW = "%4d  %s    %s        %s      %4s  %8s  %10s  %s\n";
constexpr const char* TEXT_REVIEW_BLACK = "黒";
constexpr const char* TEXT_REVIEW_WHITE = "白";
constexpr const char* TEXT_REVIEW_EXACT = "完全読み";
constexpr const char* TEXT_REVIEW_ESTIMATE = "%d 手読み";
constexpr const char* TEXT_REVIEW_POINTS = "強さ %d の読み（点、石差ではない）";
constexpr const char* TEXT_REVIEW_POINTS_VALUE = "%+d 点";
constexpr const char* TEXT_REVIEW_PROGRESS = "\r検討中… %d/%d 手";
constexpr const char* TEXT_REVIEW_TOTAL = "損した石の合計: %s\n";
constexpr const char* TEXT_REVIEW_TOTAL_SIDE = "%s %d 石";
constexpr const char* TEXT_REVIEW_COSTLIEST = "損の大きな手: %s\n";
constexpr const char* TEXT_REVIEW_COSTLY_MOVE = "%d 手目 %s（最善 %s、%d 石損）";
constexpr const char* TEXT_REVIEW_NO_LOSS = "なし";
constexpr const char* TEXT_REVIEW_TURNED = "勝負の分かれ目: %d 手目 %s（%s）\n";
constexpr const char* TEXT_REVIEW_TURN_WHY = "この手で見込みが%sから%sに変わりました";
constexpr const char* TEXT_REVIEW_TURN_COSTLIEST = "見込みは変わらず、いちばん損の大きな手です";
constexpr const char* TEXT_REVIEW_NO_TURN = "勝負の分かれ目: 石差で値の出た手がありません\n";
constexpr const char* TEXT_REVIEW_WIN = "勝ち";
constexpr const char* TEXT_REVIEW_DRAW = "引き分け";
constexpr const char* TEXT_REVIEW_LOSS = "負け";
constexpr const char* TEXT_REVIEW_CHART_TITLE = "\n値の移り変わり（%s から見た最後の石差、* 手を打った後の値、X 損をした手）\n";
constexpr const char* TEXT_REVIEW_CHART_AXIS = "手";

#endif  // OTHELLO_GAME_TEXTS_H_
