// 日本語: the game's own texts, and its default language.
#include "game/texts.h"

// Supplies the Japanese wording for the same Text identifiers as the English table, again as pure
// data. The sentences are built so that their printf conversions come in the same order as in
// English, since the formats use no numbered arguments. Whole lines, prompts and joinable
// fragments keep the same roles in both languages, so the printing code need not know which table
// it reads. What differs is punctuation, spacing and the width of the characters on the screen.
const TextTable JAPANESE_TEXTS = {{
    {Text::SIDE_QUESTION, "先手／後手（1/-1）"},
    {Text::BLACK_PROMPT, "(%d)次は黒の番です　縦/横 を入力 "},
    {Text::WHITE_PROMPT, "(%d)次は白の番です　縦/横 を入力 "},
    {Text::BOOK_MOVE, "(%d)定石通りです 打った箇所 %d %d\n"},
    {Text::SEARCHED_MOVE, "(%d) 打った個所 %d %d "},
    {Text::COMPUTER_PASSES, "(%d) コンピュータはパスです\n\n"},
    {Text::HUMAN_WON, "あなたの勝ちです!!\n"},
    {Text::HUMAN_LOST, "あなたの負けです..\n"},
    {Text::GAME_DRAWN, "引き分けです\n"},
    {Text::RESULT, "ゲーム結果は %d vs %d \n"},
    {Text::TYPE_A_WORD, "何か入力して下さい"},
    {Text::RECORD_CANNOT_OPEN, "othello: 記録ファイル %s を開けません。記録せずに対局します\n"},
    {Text::RECORD_CANNOT_WRITE,
     "othello: 記録ファイル %s に書き込めません。この対局は記録されていません\n"},
    {Text::RECORD_IS_BOOK, "othello: 記録ファイル %s は定石ファイルと同じファイルです\n"},
    {Text::RECORD_IS_LOG, "othello: 記録ファイル %s は対局の記録 log.dat と同じファイルです\n"},
    {Text::RECORD_IS_FOLDER, "othello: 記録ファイル %s はフォルダです\n"},
    {Text::RECORD_IS_WEIGHTS, "othello: 記録ファイル %s は評価ファイル weights.dat と同じファイルです\n"},
    {Text::RECORD_IS_SETTINGS, "othello: 記録ファイル %s は設定ファイルと同じファイルです\n"},
    {Text::RECORD_IS_STRONG_BOOK,
     "othello: 記録ファイル %s は定石ファイル strong_book.dat と同じファイルです\n"},
    {Text::RECORD_NOT_REGULAR, "othello: 記録ファイル %s は普通のファイルではありません\n"},
    {Text::RECORD_IS_SYMBOLIC_LINK,
     "othello: 記録ファイル %s はシンボリックリンクです。リンクの先には書きません\n"},
    {Text::RECORD_HAS_OTHER_NAMES,
     "othello: 記録ファイル %s には別の名前（ハードリンク）があります。書きません\n"},

    {Text::BOOK_LINE_VALUE, "評価値は %d: %c%c \n"},
    {Text::BOOK_FILE_ERROR, "File Open Error\n"},
    {Text::BOOK_ENDED, "定石は終了しました ..\n"},
    {Text::FILE_MISSING, "（%s が見つかりません）\n"},
    {Text::FILE_NOT_REGULAR, "（%s は普通のファイルではありません）\n"},
    {Text::FILE_IN_USE, "（%s はこのフォルダの別の対局が使っています）\n"},
    {Text::FILE_NOT_WRITABLE, "（%s をこのフォルダに書けません）\n"},
    {Text::FILE_NOT_READABLE, "（%s を読めません）\n"},
    {Text::FILE_TOO_LARGE, "（%s は %s を超えています）\n"},
    {Text::FILE_LINKED, "（%s はリンクです。リンクの先には書きません）\n"},

    {Text::REMARK_WINNING, "「勝利が見えました。」\n"},
    {Text::REMARK_SEES_THE_WAY, "「見える……手が見える!!」\n"},
    {Text::REMARK_TEASING, "「そろそろ本気だしてくださいよ～」\n"},
    {Text::REMARK_AHEAD, "「有利なんだな、これが。」\n"},
    {Text::REMARK_AHEAD_A_LITTLE, "「終盤で挽回出来るなんて考えてない？」\n"},
    {Text::REMARK_EVEN, "「今のところは互角ですね。」\n"},
    {Text::REMARK_BEHIND_A_LITTLE, "「なかなか良い手を打ちますねぇ。」\n"},
    {Text::REMARK_BEHIND, "「不利です…、くっ！」\n"},
    {Text::REMARK_LOSING_LIKELY, "「むぅ、負けそうです。」\n"},
    {Text::REMARK_LOSING_PERHAPS, "「もう、ダメなのか…？」\n"},
    {Text::REMARK_LOST, "「敗戦のようです。」\n"},
    {Text::FORECAST_WIN, "私の %lld 石勝ち見込み\n"},
    {Text::FORECAST_LOSS, "私の %lld 石負け見込み\n"},
    {Text::FORECAST_DRAW, "引き分けになる見こみ\n"},

    {Text::ASSIST_NOT_A_MOVE, "縦と横の番号（3 4 か 34）か、マスの名前（d3）を入力してください\n"},
    {Text::ASSIST_ONE_ANSWER_PER_LINE, "一行に一手（か u、h、q の一つ）だけ入力してください\n"},
    {Text::ASSIST_NUMBER_OFF_BOARD, "番号は 0 から 7 までです\n"},
    {Text::ASSIST_NAME_OFF_BOARD, "マスの名前は a1 から h8 までです\n"},
    {Text::ASSIST_SQUARE_TAKEN, "そこにはもう石があります\n"},
    {Text::ASSIST_NOTHING_TURNS, "そこに打っても裏返る石がありません\n"},
    {Text::ASSIST_SIDES_BLACK, "あなたは黒（○）、コンピュータは白（●）です。"},
    {Text::ASSIST_SIDES_WHITE, "あなたは白（●）、コンピュータは黒（○）です。"},
    {Text::ASSIST_KEYS, "・ が打てる場所、u で一手戻し、h でヒント、q で投了です\n"},
    {Text::ASSIST_COMPUTER_MOVE, "コンピュータの手は 縦 %d 横 %d（%s）　"},
    {Text::ASSIST_COUNTS, "石の数 黒（○）%d 白（●）%d\n"},
    {Text::ASSIST_PLAYER_PASSES, "あなたは打てる場所がないのでパスです\n"},
    {Text::ASSIST_HINT, "ヒント: 縦 %d 横 %d（%s）がよさそうです"},
    {Text::ASSIST_NOTHING_TO_TAKE_BACK, "戻せる手がまだありません\n"},
    {Text::ASSIST_TAKEN_BACK, "あなたの手を一つ戻しました\n"},
    {Text::ASSIST_RESIGNED, "投了しました\n"},

    {Text::HELP_HELP, "この説明を表示して終わります"},
    {Text::HELP_VERSION, "名前と版を表示して終わります"},
    {Text::HELP_NO_CONFIG, "設定ファイルを読みません（下の「設定ファイル」）"},
    {Text::HELP_GLYPH_WIDTH, "盤の枠と石を端末が描く幅（1 か 2 桁）。\n端末に問い合わせません"},
    {Text::HELP_ASSIST,
     "打てる場所を ・ で示し、通らない答えの理由を\n"
     "言います。手は 3 4、34、d3 のどれでも。\n"
     "u 一手戻し、h ヒント、q 投了"},
    {Text::HELP_RECORD,
     "対局が終わると、手順、石の数、手番、終わり方、\n"
     "日時を FILE に一行書き足します（定石ファイル、\n"
     "log.dat、フォルダは使えません）"},
    {Text::HELP_TRANSCRIPT,
     "対局が終わると、ほかのプログラムとやりとりする GGF の\n"
     "形で FILE に書き足します"},
    {Text::HELP_LEVEL, "コンピュータの強さ 1～10（ふだんは 3。下の表）"},
    {Text::HELP_VARIETY,
     "強さ 6～10 の序盤に、最善から N 石以内の定石の手から\n"
     "選びます。0 でいつも最善、大きいほど対局が変わります\n"
     "（ふだんは強さ 6 の 4 から強さ 10 の 1 まで）"},
    {Text::HELP_THREADS, "レベル 6～10 のスレッド数（既定はコア数、review は 1）"},
    {Text::HELP_LANGUAGE, "表示の言葉: ja 日本語（ふだん）、en 英語"},
    {Text::HELP_CONTINUE,
     "FILE の最後の打ちかけ（Ctrl-D で終えたか投了した）\n"
     "対局を、同じ手番と強さで続けます。終わると\n"
     "その対局の行を FILE に書き足します"},
    {Text::HELP_REVIEW,
     "FILE の N 局目（ふだんは最後）か、f5d6c3 のような\n"
     "手の並びを検討し、各手の損と最善手を示します"},
    {Text::HELP_ANALYSE,
     "局面（a1 から h8 の 64 マスを X、O、- で、次に手番の\n"
     "X か O）の打てる手すべてを、強さの深さで読んだ値と\n"
     "最善の手順とともに示します"},
    {Text::HELP_GTP,
     "対局せず、盤のプログラム（GUI）の思考エンジンとして\n"
     "標準入出力で GTP を話します。強さは --level で、\n"
     "GUI が持ち時間を送ればレベル 6-10 の一手の考慮時間は\n"
     "それに従います（README の「Playing from a GUI」）"},
    {Text::HELP_NBOARD, "同じく NBoard プロトコルで"},
    {Text::USAGE_INTRODUCTION,
     "使い方: %s [オプション]\n\n"
     "あなたとコンピュータが 8×8 の盤で対局する、コンソールのオセロです。\n"
     "始めに先手（1、黒 ○）か後手（-1、白 ●）かを答え、自分の番には\n"
     "縦と横の番号（それぞれ 0 から 7）を空白か改行で区切って入力します。\n\n"
     "オプション:\n"},
    {Text::USAGE_LEVELS_HEADING,
     "\n強さ（--level）:\n  強さ  定石  中盤の深さ  終盤の深さ         最後まで読み切り\n"},
    {Text::USAGE_LEVEL_LINE, "  %-4d  %s  %-10d  %2d（%d 手目から）  %d 手目から%s\n"},
    {Text::USAGE_LEVEL_WITH_BOOK, "あり"},
    {Text::USAGE_LEVEL_WITHOUT_BOOK, "なし"},
    {Text::USAGE_LEVEL_DEFAULT, "（ふだん）"},
    {Text::USAGE_LEARNED_LEVELS, "  6～10 は学習した評価（評価ファイル weights.dat）と、AAA.dat ではなく\n"
     "  専用の定石（strong_book.dat）で打ちます\n"},
    {Text::USAGE_FILES,
     "\nファイル（今いるフォルダ）:\n"
     "  AAA.dat  定石ファイル。読むだけです。ここになければ、ゲームと一緒に\n"
     "           インストールされた定石を読みます。どちらもないときは\n"
     "           File Open Error と表示し、その後は探索だけで打ちます。\n"
     "  log.dat  対局の記録。定石を使っている間の手を定石の書き方で書きます。\n"
     "           コンピュータの最初の手で新しく作り直します。\n\n"
     "設定ファイル:\n"
     "  毎回使うオプションを、一行に一つ「長い名前 = 値」で書いておけます\n"
     "  （例: assist = on、level = 4、record = games.txt。# で始まる行は注釈）。\n"
     "  読む場所は ~/.config/othello/othello.conf（XDG_CONFIG_HOME があれば\n"
     "  その下の othello/othello.conf）、Windows では othello.exe と同じフォルダの\n"
     "  othello.conf と %APPDATA%\\othello\\othello.conf（後のほうが勝ちます）。\n"
     "  コマンドラインはどれよりも勝ちます。--no-config で読みません。\n\n"
     "終わり方: 入力を待っているときに Ctrl-D（Windows では Ctrl-Z のあと\n"
     "Enter）を押すと、そこで終わります。--assist では手番で q と答えると\n"
     "投了です。続きは --continue で打てます。\n"},
    {Text::ERROR_TAKES_NO_VALUE, "オプション %s は値を取りません"},
    {Text::ERROR_NEEDS_VALUE, "オプション %s には値 %s が要ります"},
    {Text::ERROR_BAD_VALUE, "オプション %s の値 %s は使えません"},
    {Text::ERROR_UNKNOWN_OPTION, "知らないオプションです: %s"},
    {Text::ERROR_EXTRA_ARGUMENT, "余分な引数です: %s"},
    {Text::ERROR_SEE_HELP, "（使い方は %s --help で表示します）"},
    {Text::ERROR_UNKNOWN_SETTING, "知らない設定です: %s"},
    {Text::ERROR_COMMAND_LINE_ONLY, "%s はコマンドラインだけのオプションです"},
    {Text::ERROR_BAD_SETTING_VALUE, "%s の値 %s は使えません"},
    {Text::ERROR_SWITCH_VALUES, "（on か off）"},
    {Text::ERROR_NOT_A_SETTING_LINE, "「オプション = 値」の形ではありません"},

    {Text::REFUSED_AT_LINE, "othello: %s:%d: %s\n"},
    {Text::REFUSED_FILE, "othello: %s: %s\n"},
    {Text::CUT_LINE_LEFT_OUT,
     "othello: %s:%d: 最後の行が途中で切れています。その前の %d 局を読みます\n"},
    {Text::REFUSED_GGF_GAME, "othello: %s: GGF の %d 局目: %s\n"},
    {Text::READ_NO_FILE, "ファイルを開けません"},
    {Text::READ_TOO_LARGE, "ファイルが大きすぎます（%s まで）"},
    {Text::READ_EMPTY_FILE, "空のファイルです。対局の記録がありません"},
    {Text::READ_EMPTY_LINE, "空の行です"},
    {Text::READ_NO_LINE_END, "行が途中で切れています（行末がありません）"},
    {Text::READ_NOT_A_SQUARE, "%d 手目の %s はマスの名前（a1 から h8）ではありません"},
    {Text::READ_HALF_MOVE, "手の並びが途中で切れています（%d 手目が一文字だけです）"},
    {Text::READ_ILLEGAL_MOVE, "%d 手目の %s は打てない手です"},
    {Text::READ_MOVES_AFTER_END, "%d 手目の %s は対局が終わった後の手です"},
    {Text::READ_NO_COUNTS, "石の数（黒-白）がありません"},
    {Text::READ_BAD_COUNTS, "石の数 %s が手の並びの結果（%d-%d）と合いません"},
    {Text::READ_NOT_A_FIELD, "%s は「名前=値」の形の項目ではありません"},
    {Text::READ_UNKNOWN_FIELD, "知らない項目です: %s"},
    {Text::READ_FIELD_TWICE, "項目 %s= が二度あります"},
    {Text::READ_MISSING_FIELD, "項目 %s= がありません"},
    {Text::READ_BAD_VALUE, "項目 %s= の値 %s は使えません"},
    {Text::READ_PLAYERS, "黒と白の一方が player、他方が computer:N でなければなりません"},
    {Text::READ_RESIGNED_BY_COMPUTER, "投了したのはコンピュータの色です"},
    {Text::READ_FINISHED_GOES_ON, "end=finished ですが、この局面はまだ打てます"},
    {Text::READ_OVER_BUT_OPEN, "end=%s ですが、この局面で対局は終わっています"},
    {Text::READ_NOT_MOVES, "記録ファイルでも手の並び（f5d6c3 など）でもありません"},
    {Text::READ_BAD_GGF, "正しい手の GGF の対局ではありません"},
    {Text::READ_GGF_OTHER_START, "ふつうの初期配置から始まる対局ではありません"},

    {Text::NOTHING_TO_CONTINUE, "othello: %s: 続きから打てる対局（end=unfinished か投了）がありません\n"},
    {Text::NO_SUCH_GAME, "othello: %s: %s 局目はありません（%d 局まで）\n"},
    {Text::CONTINUE_WITH, "othello: --continue は %s と一緒には使えません\n"},
    {Text::REVIEW_WITH, "othello: --review は %s と一緒には使えません\n"},
    {Text::PROTOCOL_WITH, "othello: %s は %s と一緒には使えません\n"},

    {Text::CONTINUING, "%s の %d 行目の対局を %d 手目から続けます。あなたは%s、コンピュータは強さ %d です\n"},
    {Text::BLACK_DISC, "黒（○）"},
    {Text::WHITE_DISC, "白（●）"},

    {Text::ASSIST_HINT_BEST, "ヒント: 縦 %d 横 %d（%s）が最善手です"},
    {Text::HINT_WIN, "。最善を尽くせば %d 石勝ちです"},
    {Text::HINT_LOSS, "。最善を尽くしても %d 石負けです"},
    {Text::HINT_DRAW, "。最善を尽くせば引き分けです"},
    {Text::HINT_EXPECTED_WIN, "。コンピュータの読みでは %d 石ほどの勝ちの見込みです"},
    {Text::HINT_EXPECTED_LOSS, "。コンピュータの読みでは %d 石ほどの負けの見込みです"},
    {Text::HINT_EXPECTED_DRAW, "。コンピュータの読みでは互角です"},
    {Text::HINT_FROM_BOOK, "（定石）"},
    {Text::HINT_LINE, "最善の手順: %s\n"},
    {Text::LINE_PASS, "パス"},
    {Text::WEIGHTS_UNUSABLE, "othello: レベル %d の評価ファイル %s を使えません: %s\n"},
    {Text::WEIGHTS_MISSING, "ファイルがありません"},
    {Text::DATA_FILE_LOOKED_IN,
     "（探した場所: %s。このファイルのあるフォルダで起動してください。make play では play/ "
     "です）"},
    {Text::WEIGHTS_NOT_REGULAR_FILE, "普通のファイルではありません"},
    {Text::WEIGHTS_UNREADABLE, "読めません"},
    {Text::WEIGHTS_TRUNCATED, "途中で切れています"},
    {Text::WEIGHTS_BAD_HEADER, "評価ファイルの形式ではありません"},
    {Text::WEIGHTS_BAD_VERSION, "形式の版が違います"},
    {Text::WEIGHTS_BAD_LAYOUT, "別の評価関数のものです"},
    {Text::WEIGHTS_BAD_CHECKSUM, "壊れています（チェックサムが合いません）"},
    {Text::STRONG_BOOK_UNUSABLE, "othello: レベル %d は定石ファイル %s を使わずに打ちます: %s\n"},
    {Text::STRONG_BOOK_BAD_HEADER, "定石ファイルの形式ではありません"},

    {Text::REVIEW_TITLE_FILE, "%s の %d 局目の検討: %d 手、石の数 %d-%d\n"},
    {Text::REVIEW_TITLE_MOVES, "手の並びの検討: %d 手、石の数 %d-%d\n"},
    {Text::REVIEW_PLAYER,
     "あなたの手（%s）を調べます。コンピュータの手も並べます。値は手を打った後の%sから見た最後の石差、"
     "損はその手で打った側の値が下がった分です\n"},
    {Text::REVIEW_BOTH,
     "両方の手を調べます。値は手を打った後の%sから見た最後の石差、損はその手で打った側の値が下がった分です\n"},
    {Text::REVIEW_START, "最初の手の前の値は %s です\n"},
    {Text::REVIEW_HEADER, "  手  色    打った手  最善手   損      値  調べ方\n"},
    {Text::REVIEW_ROW, "%4d  %s    %s        %s      %4s  %6s  %s\n"},
    {Text::REVIEW_BLACK, "黒"},
    {Text::REVIEW_WHITE, "白"},
    {Text::REVIEW_EXACT, "完全読み"},
    {Text::REVIEW_ESTIMATE, "%d 手読み"},
    {Text::REVIEW_BOOK, "定石"},
    {Text::REVIEW_PROGRESS, "\r検討中… %d/%d 手"},
    {Text::REVIEW_TOTAL, "損した石の合計: %s\n"},
    {Text::REVIEW_TOTAL_SIDE, "%s %d 石"},
    {Text::REVIEW_COSTLIEST, "損の大きな手: %s\n"},
    {Text::REVIEW_COSTLY_MOVE, "%d 手目 %s（最善 %s、%d 石損）"},
    {Text::REVIEW_NO_LOSS, "なし"},
    {Text::REVIEW_TURNED, "勝負の分かれ目: %s（%s）\n"},
    {Text::REVIEW_TURN_WHY, "この手で見込みが%sから%sに変わりました"},
    {Text::REVIEW_TURN_COSTLIEST, "見込みは変わらず、いちばん損の大きな手です"},
    {Text::REVIEW_NO_TURN, "勝負の分かれ目: 石を損した手がありません\n"},
    {Text::REVIEW_MISTAKES, "\n損をした手とその前の盤（・ がよかった手）:\n"},
    {Text::REVIEW_MISTAKE,
     "%d 手目: %sは %s に打って %d 石損、よかったのは %s（縦 %d 横 %d）、最善の手順 %s\n"},
    {Text::REVIEW_WIN, "勝ち"},
    {Text::REVIEW_DRAW, "引き分け"},
    {Text::REVIEW_LOSS, "負け"},
    {Text::REVIEW_CHART_TITLE,
     "\n値の移り変わり（%s から見た最後の石差、* 手を打った後の値、X 損をした手、- 石差 0（引き分け）の線、"
     "下の + は 10 手ごと）\n"},
    {Text::REVIEW_CHART_AXIS, "手"},
    {Text::REVIEW_LIST_SEPARATOR, "、"},
    {Text::ANALYSE_TITLE, "%sの番の局面、空きマス %d、強さ %d で読みます\n"},
    {Text::ANALYSE_HEADER, "手       値  最善の手順（調べ方）\n"},
    {Text::ANALYSE_ROW, "%-4s  %5s  %s（%s）\n"},
    {Text::ANALYSE_POINTS, "%d 手読みの点数"},
    {Text::ANALYSE_GAME_OVER, "対局は終わっています: 黒 %d、白 %d\n"},
    {Text::ANALYSE_PASS, "%sは打てる手がないのでパス、%sの番です\n"},
    {Text::ANALYSE_NOT_A_POSITION,
     "othello: --analyse: \"%s\" は局面ではありません: a1 から h8 の 64 マスを X、O、- で、"
     "次に手番の X か O を書いて下さい\n"},
    {Text::ANALYSE_WITH, "othello: --analyse は %s と一緒には使えません\n"},
}};
