// Every text the game writes for the player, in each language it speaks.
// Each language has one table (texts_ja.cpp, texts_en.cpp) holding all its
// texts by name, so that a translator reads and writes one file; printf
// conversions (%d, %s, ...) stand in the same order in every language.
// Japanese is the default. The board's glyphs are no text: they are the same
// in every language (display.cpp).
#ifndef OTHELLO_GAME_TEXTS_H_
#define OTHELLO_GAME_TEXTS_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

enum class Language { JAPANESE, ENGLISH };

enum class Text {
  // The game.
  SIDE_QUESTION,
  BLACK_PROMPT,
  WHITE_PROMPT,
  BOOK_MOVE,
  SEARCHED_MOVE,
  COMPUTER_PASSES,
  HUMAN_WON,
  HUMAN_LOST,
  GAME_DRAWN,
  RESULT,
  TYPE_A_WORD,
  RECORD_CANNOT_OPEN,
  RECORD_CANNOT_WRITE,
  // --record FILE refused before the game starts (%s: FILE as given).
  RECORD_IS_BOOK,
  RECORD_IS_LOG,
  RECORD_IS_FOLDER,
  RECORD_IS_WEIGHTS,
  RECORD_IS_SETTINGS,
  RECORD_IS_STRONG_BOOK,
  RECORD_NOT_REGULAR,
  RECORD_IS_SYMBOLIC_LINK,
  RECORD_HAS_OTHER_NAMES,
  // The book.
  BOOK_LINE_VALUE,
  BOOK_FILE_ERROR,
  BOOK_ENDED,
  // The line after "File Open Error": the file (%s) and why it could not be used.
  FILE_MISSING,
  FILE_NOT_REGULAR,
  FILE_IN_USE,
  FILE_NOT_WRITABLE,
  FILE_NOT_READABLE,
  FILE_TOO_LARGE,  // the second %s: the largest the file may be
  FILE_LINKED,
  // The computer's remarks: from far ahead to far behind, then the forecasts.
  REMARK_WINNING,
  REMARK_SEES_THE_WAY,
  REMARK_TEASING,
  REMARK_AHEAD,
  REMARK_AHEAD_A_LITTLE,
  REMARK_EVEN,
  REMARK_BEHIND_A_LITTLE,
  REMARK_BEHIND,
  REMARK_LOSING_LIKELY,
  REMARK_LOSING_PERHAPS,
  REMARK_LOST,
  FORECAST_WIN,
  FORECAST_LOSS,
  FORECAST_DRAW,
  // --assist: why an answer at the move prompt is refused.
  ASSIST_NOT_A_MOVE,
  ASSIST_ONE_ANSWER_PER_LINE,
  ASSIST_NUMBER_OFF_BOARD,
  ASSIST_NAME_OFF_BOARD,
  ASSIST_SQUARE_TAKEN,
  ASSIST_NOTHING_TURNS,
  // --assist: the rest.
  ASSIST_SIDES_BLACK,
  ASSIST_SIDES_WHITE,
  ASSIST_KEYS,
  ASSIST_COMPUTER_MOVE,
  ASSIST_COUNTS,
  ASSIST_PLAYER_PASSES,
  ASSIST_HINT,
  ASSIST_NOTHING_TO_TAKE_BACK,
  ASSIST_TAKEN_BACK,
  ASSIST_RESIGNED,
  // The command line and the settings file.
  HELP_HELP,
  HELP_VERSION,
  HELP_NO_CONFIG,
  HELP_GLYPH_WIDTH,
  HELP_ASSIST,
  HELP_RECORD,
  HELP_TRANSCRIPT,
  HELP_LEVEL,
  HELP_VARIETY,
  HELP_THREADS,
  HELP_LANGUAGE,
  HELP_CONTINUE,
  HELP_REVIEW,
  HELP_ANALYSE,
  HELP_GTP,
  HELP_NBOARD,
  USAGE_INTRODUCTION,
  USAGE_LEVELS_HEADING,
  USAGE_LEVEL_LINE,
  USAGE_LEVEL_WITH_BOOK,
  USAGE_LEVEL_WITHOUT_BOOK,
  USAGE_LEVEL_DEFAULT,
  USAGE_LEARNED_LEVELS,
  USAGE_FILES,
  ERROR_TAKES_NO_VALUE,
  ERROR_NEEDS_VALUE,
  ERROR_BAD_VALUE,
  ERROR_UNKNOWN_OPTION,
  ERROR_EXTRA_ARGUMENT,
  ERROR_SEE_HELP,
  ERROR_UNKNOWN_SETTING,
  ERROR_COMMAND_LINE_ONLY,
  ERROR_BAD_SETTING_VALUE,
  ERROR_SWITCH_VALUES,
  ERROR_NOT_A_SETTING_LINE,
  // Why a record line, a record file or a move string is refused: the first
  // line (FILE, line N, the reason) is printed as "othello: %s:%d: %s\n".
  // CUT_LINE_LEFT_OUT: a record file read without its cut last line.
  REFUSED_AT_LINE,
  REFUSED_FILE,
  CUT_LINE_LEFT_OUT,
  // A file's GGF game N (%d) that cannot be read, and why.
  REFUSED_GGF_GAME,
  READ_NO_FILE,
  READ_TOO_LARGE,
  READ_EMPTY_FILE,
  READ_EMPTY_LINE,
  READ_NO_LINE_END,
  READ_NOT_A_SQUARE,
  READ_HALF_MOVE,
  READ_ILLEGAL_MOVE,
  READ_MOVES_AFTER_END,
  READ_NO_COUNTS,
  READ_BAD_COUNTS,
  READ_NOT_A_FIELD,
  READ_UNKNOWN_FIELD,
  READ_FIELD_TWICE,
  READ_MISSING_FIELD,
  READ_BAD_VALUE,
  READ_PLAYERS,
  READ_RESIGNED_BY_COMPUTER,
  READ_FINISHED_GOES_ON,
  READ_OVER_BUT_OPEN,
  READ_NOT_MOVES,
  // Another program's GGF game that cannot be read, or that starts from
  // another position than the usual one.
  READ_BAD_GGF,
  READ_GGF_OTHER_START,
  // --continue FILE and --review FILE[:N] refused (%s: FILE as given).
  NOTHING_TO_CONTINUE,
  NO_SUCH_GAME,  // the game's number as given (digits), the games in the file
  CONTINUE_WITH,
  REVIEW_WITH,
  // --gtp or --nboard (the first %s) with an option of the game (the second).
  PROTOCOL_WITH,
  // The line that opens a continued game.
  CONTINUING,
  BLACK_DISC,
  WHITE_DISC,
  // The hint's value: the final margin the search expects for the player.
  ASSIST_HINT_BEST,
  HINT_WIN,
  HINT_LOSS,
  HINT_DRAW,
  HINT_EXPECTED_WIN,
  HINT_EXPECTED_LOSS,
  HINT_EXPECTED_DRAW,
  // After the hint's value when the learned levels' book gave the move.
  HINT_FROM_BOOK,
  // The line after the hint: the best line from the hinted move (%s, as
  // line_text writes it), and the word a pass in a line is written as.
  HINT_LINE,
  LINE_PASS,
  // A learned level whose weights file cannot be used (%s: the reason,
  // one of the causes after it, as weights_problem_text picks them).
  WEIGHTS_UNUSABLE,
  WEIGHTS_MISSING,
  // After WEIGHTS_MISSING in either line (%s: the places looked in).
  DATA_FILE_LOOKED_IN,
  WEIGHTS_NOT_REGULAR_FILE,
  WEIGHTS_UNREADABLE,
  WEIGHTS_TRUNCATED,
  WEIGHTS_BAD_HEADER,
  WEIGHTS_BAD_VERSION,
  WEIGHTS_BAD_LAYOUT,
  WEIGHTS_BAD_CHECKSUM,
  // A learned level whose book cannot be used plays on without it (%s: the
  // reason, as strong_book_problem_text picks it).
  STRONG_BOOK_UNUSABLE,
  STRONG_BOOK_BAD_HEADER,
  // The review.
  REVIEW_TITLE_FILE,
  REVIEW_TITLE_MOVES,
  REVIEW_PLAYER,
  REVIEW_BOTH,
  // The value before the first move (%s), for the table's side.
  REVIEW_START,
  REVIEW_HEADER,
  REVIEW_ROW,
  REVIEW_BLACK,
  REVIEW_WHITE,
  REVIEW_EXACT,
  REVIEW_ESTIMATE,
  REVIEW_BOOK,
  REVIEW_PROGRESS,
  REVIEW_TOTAL,
  REVIEW_TOTAL_SIDE,
  REVIEW_COSTLIEST,
  REVIEW_COSTLY_MOVE,
  REVIEW_NO_LOSS,
  REVIEW_TURNED,
  REVIEW_TURN_WHY,
  REVIEW_TURN_COSTLIEST,
  REVIEW_NO_TURN,
  // The mistakes shown on the board: a title, then for each its number,
  // side, move, loss, the better move (its name, row and column, as the
  // board numbers them) and its line (%s, as line_text).
  REVIEW_MISTAKES,
  REVIEW_MISTAKE,
  REVIEW_WIN,
  REVIEW_DRAW,
  REVIEW_LOSS,
  REVIEW_CHART_TITLE,
  REVIEW_CHART_AXIS,
  REVIEW_LIST_SEPARATOR,
  // --analyse: the title (side to move, empty squares, level), the table's
  // heading and rows (move, value for the side to move, best line, how the
  // value was found), the way a value in points is said (the depth), and
  // the lines for a finished game (the counts) and a side that must pass.
  ANALYSE_TITLE,
  ANALYSE_HEADER,
  ANALYSE_ROW,
  ANALYSE_POINTS,
  ANALYSE_GAME_OVER,
  ANALYSE_PASS,
  // Refusals: the text given is no position; an option that cannot go with it.
  ANALYSE_NOT_A_POSITION,
  ANALYSE_WITH,
  COUNT
};

constexpr std::size_t TEXT_COUNT = static_cast<std::size_t>(Text::COUNT);

struct TextEntry {
  Text id;
  const char* text;  // UTF-8; nullptr: missing
};

// A language's table: entry k holds the text named Text(k).
using TextTable = std::array<TextEntry, TEXT_COUNT>;

extern const TextTable JAPANESE_TEXTS;
extern const TextTable ENGLISH_TEXTS;

// The language's table.
const TextTable& text_table(Language language);

// The language the game speaks from now on; Japanese until this is called.
void set_language(Language language);
Language current_language();

// The text named id in the current language.
const char* text(Text id);

// The text named id, formatted with the arguments as printf does.
std::string format_text(Text id, ...);

// Bytes read from a file made fit to stand in a message (a %s of the
// texts): a NUL byte written \0, so that it shows rather than end the text
// there, and a byte that begins no whole UTF-8 character written \xNN, so
// that no message carries half a character. Any other text is unchanged.
std::string shown(std::string_view bytes);

enum class WeightsStatus;  // learned/weights.h

// Why the weights file cannot be used, in a few words of the current
// language, for WEIGHTS_UNUSABLE; "" for a file that loaded.
const char* weights_problem_text(WeightsStatus status);
// The same for the learned levels' book, for STRONG_BOOK_UNUSABLE.
const char* strong_book_problem_text(WeightsStatus status);

#endif  // OTHELLO_GAME_TEXTS_H_
