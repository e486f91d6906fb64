// English: every text of the Japanese table, for players who do not read
// Japanese (--language en).
#include "game/texts.h"

// Holds the English wording of the game's messages as constant data, each entry tying a Text
// identifier to one string. Many strings are printf formats, so the wording fixes the number,
// order and types of the arguments that the printing code has to pass. Some entries are whole
// lines that end in \n, while others are fragments meant to be joined with other entries. The
// Japanese table has the same identifiers with the same conversions in the same order, which lets
// one call serve both languages.
const TextTable ENGLISH_TEXTS = {{
    {Text::SIDE_QUESTION, "Do you move first? (1: yes, as black / -1: no, as white) "},
    {Text::BLACK_PROMPT, "(%d) Your move as black: row and column? "},
    {Text::WHITE_PROMPT, "(%d) Your move as white: row and column? "},
    {Text::BOOK_MOVE, "(%d) From the opening book I play %d %d\n"},
    {Text::SEARCHED_MOVE, "(%d) I play %d %d "},
    {Text::COMPUTER_PASSES, "(%d) I cannot move and pass\n\n"},
    {Text::HUMAN_WON, "You win!\n"},
    {Text::HUMAN_LOST, "You lose.\n"},
    {Text::GAME_DRAWN, "A draw.\n"},
    {Text::RESULT, "Final count: black %d, white %d\n"},
    {Text::TYPE_A_WORD, "Type any word to close"},
    {Text::RECORD_CANNOT_OPEN,
     "othello: cannot open the record file %s; the game is played without a record\n"},
    {Text::RECORD_CANNOT_WRITE,
     "othello: cannot write to the record file %s; this game is not recorded\n"},
    {Text::RECORD_IS_BOOK, "othello: the record file %s is the opening book itself\n"},
    {Text::RECORD_IS_LOG, "othello: the record file %s is the game's own log.dat\n"},
    {Text::RECORD_IS_FOLDER, "othello: the record file %s is a folder\n"},
    {Text::RECORD_IS_WEIGHTS, "othello: the record file %s is the weights file weights.dat\n"},
    {Text::RECORD_IS_SETTINGS, "othello: the record file %s is the settings file\n"},
    {Text::RECORD_IS_STRONG_BOOK,
     "othello: the record file %s is the learned levels' book strong_book.dat\n"},
    {Text::RECORD_NOT_REGULAR, "othello: the record file %s is not a regular file\n"},
    {Text::RECORD_IS_SYMBOLIC_LINK,
     "othello: the record file %s is a symbolic link; the game does not write through one\n"},
    {Text::RECORD_HAS_OTHER_NAMES,
     "othello: the record file %s has other names (hard links); the game does not write it\n"},

    {Text::BOOK_LINE_VALUE, "Book line %d, value %c%c\n"},
    {Text::BOOK_FILE_ERROR, "File Open Error\n"},
    {Text::BOOK_ENDED, "The opening book has no more moves.\n"},
    {Text::FILE_MISSING, "(%s is missing)\n"},
    {Text::FILE_NOT_REGULAR, "(%s is not a regular file)\n"},
    {Text::FILE_IN_USE, "(%s is in use by another game in this folder)\n"},
    {Text::FILE_NOT_WRITABLE, "(%s cannot be written in this folder)\n"},
    {Text::FILE_NOT_READABLE, "(%s cannot be read)\n"},
    {Text::FILE_TOO_LARGE, "(%s is larger than %s)\n"},
    {Text::FILE_LINKED, "(%s is a link; the game does not write through it)\n"},

    {Text::REMARK_WINNING, "\"I can see victory.\"\n"},
    {Text::REMARK_SEES_THE_WAY, "\"I see it... I see the way to win!\"\n"},
    {Text::REMARK_TEASING, "\"Isn't it time you got serious?\"\n"},
    {Text::REMARK_AHEAD, "\"I'm ahead, you know.\"\n"},
    {Text::REMARK_AHEAD_A_LITTLE, "\"Not hoping to catch up in the endgame, are you?\"\n"},
    {Text::REMARK_EVEN, "\"So far we're even.\"\n"},
    {Text::REMARK_BEHIND_A_LITTLE, "\"You play rather well, don't you?\"\n"},
    {Text::REMARK_BEHIND, "\"I'm behind... drat!\"\n"},
    {Text::REMARK_LOSING_LIKELY, "\"Hmm, I may lose this.\"\n"},
    {Text::REMARK_LOSING_PERHAPS, "\"Is it hopeless already?\"\n"},
    {Text::REMARK_LOST, "\"It looks like I have lost.\"\n"},
    {Text::FORECAST_WIN, "I expect to win by %lld\n"},
    {Text::FORECAST_LOSS, "I expect to lose by %lld\n"},
    {Text::FORECAST_DRAW, "I expect a draw\n"},

    {Text::ASSIST_NOT_A_MOVE,
     "Type the row and the column (3 4 or 34) or the square's name (d3)\n"},
    {Text::ASSIST_ONE_ANSWER_PER_LINE, "Type one move (or one of u, h, q) per line\n"},
    {Text::ASSIST_NUMBER_OFF_BOARD, "Rows and columns run from 0 to 7\n"},
    {Text::ASSIST_NAME_OFF_BOARD, "Squares are named a1 to h8\n"},
    {Text::ASSIST_SQUARE_TAKEN, "That square is already taken\n"},
    {Text::ASSIST_NOTHING_TURNS, "A disc there would not turn any disc over\n"},
    {Text::ASSIST_SIDES_BLACK, "You are black (○), the computer is white (●). "},
    {Text::ASSIST_SIDES_WHITE, "You are white (●), the computer is black (○). "},
    {Text::ASSIST_KEYS,
     "・ marks where you may move; u takes your move back, h gives a hint, q resigns\n"},
    {Text::ASSIST_COMPUTER_MOVE, "The computer played row %d column %d (%s)  "},
    {Text::ASSIST_COUNTS, "Discs: black (○) %d, white (●) %d\n"},
    {Text::ASSIST_PLAYER_PASSES, "You have no move and pass\n"},
    {Text::ASSIST_HINT, "Hint: row %d column %d (%s) looks good"},
    {Text::ASSIST_NOTHING_TO_TAKE_BACK, "There is no move to take back yet\n"},
    {Text::ASSIST_TAKEN_BACK, "Your last move was taken back\n"},
    {Text::ASSIST_RESIGNED, "You resigned\n"},

    {Text::HELP_HELP, "print this help and exit"},
    {Text::HELP_VERSION, "print the name and version and exit"},
    {Text::HELP_NO_CONFIG, "read no settings file (see \"Settings file\" below)"},
    {Text::HELP_GLYPH_WIDTH,
     "how wide the terminal draws the board's frame and discs\n"
     "(1 or 2 columns); the terminal is not asked"},
    {Text::HELP_ASSIST,
     "mark where you may move with ・ and say why an answer\n"
     "is refused. A move is 3 4, 34 or d3.\n"
     "u take back, h hint, q resign"},
    {Text::HELP_RECORD,
     "when the game ends, append its moves, counts, players,\n"
     "how it ended and the date to FILE (not the book,\n"
     "log.dat or a folder)"},
    {Text::HELP_TRANSCRIPT,
     "when the game ends, append it to FILE as a GGF game,\n"
     "as other programs exchange games"},
    {Text::HELP_LEVEL, "the computer's strength: 1 to 10, 3 unless given"},
    {Text::HELP_VARIETY,
     "levels 6 to 10 open with any book move within N discs\n"
     "of the best: 0 always plays the best, a larger N\n"
     "varies the games more (unless given, 4 discs at level 6\n"
     "down to 1 at level 10)"},
    {Text::HELP_THREADS, "threads for levels 6 to 10: the cores (a review: 1)"},
    {Text::HELP_LANGUAGE, "ja: Japanese (the default), en: English"},
    {Text::HELP_CONTINUE,
     "take up the last unfinished game in FILE (ended by\n"
     "Ctrl-D, or resigned) with the same sides and level;\n"
     "when it ends, its line is appended to FILE"},
    {Text::HELP_REVIEW,
     "review game N of FILE (the last unless given) or a\n"
     "move string such as f5d6c3: what each move lost\n"
     "and the best move instead"},
    {Text::HELP_ANALYSE,
     "every legal move of a position (64 squares X, O\n"
     "or - from a1 to h8, then X or O to move) with\n"
     "its value and best line at the level's depth"},
    {Text::HELP_GTP,
     "no game: be the engine of a board program (GUI),\n"
     "speaking GTP on standard input and output; --level\n"
     "sets its strength, and the GUI's clock, if it sends\n"
     "one, how long levels 6-10 think on a move (see\n"
     "\"Playing from a GUI\" in README)"},
    {Text::HELP_NBOARD, "the same with the NBoard protocol"},
    {Text::USAGE_INTRODUCTION,
     "Usage: %s [options]\n\n"
     "Othello on the console: you play the computer on the 8×8 board.\n"
     "First answer whether you move first (1, black ○) or second (-1, white ●);\n"
     "on your turn type the row and the column (each 0 to 7), separated by a\n"
     "blank or a line break.\n\n"
     "Options:\n"},
    {Text::USAGE_LEVELS_HEADING,
     "\nLevels (--level):\n  level book  midgame     late game          solved to the end\n"},
    {Text::USAGE_LEVEL_LINE, "  %-4d  %s  %-10d  %2d (from move %d)  from move %d%s\n"},
    {Text::USAGE_LEVEL_WITH_BOOK, "yes "},
    {Text::USAGE_LEVEL_WITHOUT_BOOK, "no  "},
    {Text::USAGE_LEVEL_DEFAULT, " (the default)"},
    {Text::USAGE_LEARNED_LEVELS,
     "  6 to 10 use a learned evaluation (the weights file weights.dat) and, instead\n"
     "  of AAA.dat, a book of their own (strong_book.dat)\n"},
    {Text::USAGE_FILES,
     "\nFiles (in the current folder):\n"
     "  AAA.dat  the opening book, only read. When the folder has none, the book\n"
     "           installed with the game is read; when there is neither, the\n"
     "           game prints File Open Error and searches from then on.\n"
     "  log.dat  the game's record: its moves while the book is in use, in the\n"
     "           book's notation, written anew at the computer's first move.\n\n"
     "Settings file:\n"
     "  options for every game, one \"long-name = value\" per line\n"
     "  (e.g. assist = on, level = 4, record = games.txt; lines that begin with #\n"
     "  are comments). Read from ~/.config/othello/othello.conf (or\n"
     "  othello/othello.conf under XDG_CONFIG_HOME when it is set); on Windows\n"
     "  from othello.conf beside othello.exe and from\n"
     "  %APPDATA%\\othello\\othello.conf (the latter wins). The command line wins\n"
     "  over both; --no-config reads none.\n\n"
     "Quitting: press Ctrl-D while the game waits for input (on Windows Ctrl-Z,\n"
     "then Enter). With --assist, q at your move resigns. --continue takes the\n"
     "game up again.\n"},
    {Text::ERROR_TAKES_NO_VALUE, "option %s takes no value"},
    {Text::ERROR_NEEDS_VALUE, "option %s needs a value %s"},
    {Text::ERROR_BAD_VALUE, "option %s cannot take the value %s"},
    {Text::ERROR_UNKNOWN_OPTION, "unknown option: %s"},
    {Text::ERROR_EXTRA_ARGUMENT, "unexpected argument: %s"},
    {Text::ERROR_SEE_HELP, " (%s --help shows the usage)"},
    {Text::ERROR_UNKNOWN_SETTING, "unknown setting: %s"},
    {Text::ERROR_COMMAND_LINE_ONLY, "%s can only be given on the command line"},
    {Text::ERROR_BAD_SETTING_VALUE, "%s cannot take the value %s"},
    {Text::ERROR_SWITCH_VALUES, " (on or off)"},
    {Text::ERROR_NOT_A_SETTING_LINE, "not of the form \"option = value\""},

    {Text::REFUSED_AT_LINE, "othello: %s:%d: %s\n"},
    {Text::REFUSED_FILE, "othello: %s: %s\n"},
    {Text::CUT_LINE_LEFT_OUT,
     "othello: %s:%d: the last line is cut short; the %d games before it are read\n"},
    {Text::REFUSED_GGF_GAME, "othello: %s: GGF game %d: %s\n"},
    {Text::READ_NO_FILE, "cannot open the file"},
    {Text::READ_TOO_LARGE, "the file is too large (at most %s)"},
    {Text::READ_EMPTY_FILE, "the file is empty; it holds no game"},
    {Text::READ_EMPTY_LINE, "an empty line"},
    {Text::READ_NO_LINE_END, "the line is cut short (it has no line end)"},
    {Text::READ_NOT_A_SQUARE, "move %d, %s, is not a square's name (a1 to h8)"},
    {Text::READ_HALF_MOVE, "the moves are cut short (move %d has only one letter)"},
    {Text::READ_ILLEGAL_MOVE, "move %d, %s, cannot be played"},
    {Text::READ_MOVES_AFTER_END, "move %d, %s, comes after the game is over"},
    {Text::READ_NO_COUNTS, "the disc counts (black-white) are missing"},
    {Text::READ_BAD_COUNTS, "the disc counts %s do not match the moves (%d-%d)"},
    {Text::READ_NOT_A_FIELD, "%s is not a field of the form name=value"},
    {Text::READ_UNKNOWN_FIELD, "unknown field: %s"},
    {Text::READ_FIELD_TWICE, "the field %s= is given twice"},
    {Text::READ_MISSING_FIELD, "the field %s= is missing"},
    {Text::READ_BAD_VALUE, "the field %s= cannot take the value %s"},
    {Text::READ_PLAYERS, "one of black and white must be player, the other computer:N"},
    {Text::READ_RESIGNED_BY_COMPUTER, "the side that resigned is the computer's"},
    {Text::READ_FINISHED_GOES_ON, "end=finished, but the game can still go on"},
    {Text::READ_OVER_BUT_OPEN, "end=%s, but the game is over in this position"},
    {Text::READ_NOT_MOVES, "neither a record file nor a move string (such as f5d6c3)"},
    {Text::READ_BAD_GGF, "not a GGF game of legal moves"},
    {Text::READ_GGF_OTHER_START, "the game starts from another position than the usual one"},

    {Text::NOTHING_TO_CONTINUE,
     "othello: %s: no game to take up (end=unfinished, or resigned)\n"},
    {Text::NO_SUCH_GAME, "othello: %s: there is no game %s (the file holds %d)\n"},
    {Text::CONTINUE_WITH, "othello: --continue cannot be used with %s\n"},
    {Text::REVIEW_WITH, "othello: --review cannot be used with %s\n"},
    {Text::PROTOCOL_WITH, "othello: %s cannot be used with %s\n"},

    {Text::CONTINUING,
     "Taking up the game in %s (line %d) from move %d. You are %s, the computer plays at "
     "level %d\n"},
    {Text::BLACK_DISC, "black (○)"},
    {Text::WHITE_DISC, "white (●)"},

    {Text::ASSIST_HINT_BEST, "Hint: row %d column %d (%s) is the best move"},
    {Text::HINT_WIN, "; you win by %d with best play"},
    {Text::HINT_LOSS, "; you still lose by %d with best play"},
    {Text::HINT_DRAW, "; it is a draw with best play"},
    {Text::HINT_EXPECTED_WIN, "; the computer expects you to win by about %d"},
    {Text::HINT_EXPECTED_LOSS, "; the computer expects you to lose by about %d"},
    {Text::HINT_EXPECTED_DRAW, "; the computer expects an even game"},
    {Text::HINT_FROM_BOOK, " (from the book)"},
    {Text::HINT_LINE, "Best line: %s\n"},
    {Text::LINE_PASS, "pass"},
    {Text::WEIGHTS_UNUSABLE, "othello: level %d cannot use its weights file %s: %s\n"},
    {Text::WEIGHTS_MISSING, "no such file"},
    {Text::DATA_FILE_LOOKED_IN,
     " (looked for it as %s; start the game in a folder that holds it, as make play does in "
     "play/)"},
    {Text::WEIGHTS_NOT_REGULAR_FILE, "not a regular file"},
    {Text::WEIGHTS_UNREADABLE, "it cannot be read"},
    {Text::WEIGHTS_TRUNCATED, "it is cut short"},
    {Text::WEIGHTS_BAD_HEADER, "not a weights file"},
    {Text::WEIGHTS_BAD_VERSION, "written in another format version"},
    {Text::WEIGHTS_BAD_LAYOUT, "made for another evaluation"},
    {Text::WEIGHTS_BAD_CHECKSUM, "damaged (its checksum does not match)"},
    {Text::STRONG_BOOK_UNUSABLE, "othello: level %d plays without its book %s: %s\n"},
    {Text::STRONG_BOOK_BAD_HEADER, "not a book file"},

    {Text::REVIEW_TITLE_FILE, "Review of %s, game %d: %d moves, discs %d-%d\n"},
    {Text::REVIEW_TITLE_MOVES, "Review of the moves: %d moves, discs %d-%d\n"},
    {Text::REVIEW_PLAYER,
     "Your moves (%s) are reviewed; the computer's are listed too. A value is the final disc "
     "margin for %s after the move; a loss is how far the move let it fall for its side\n"},
    {Text::REVIEW_BOTH,
     "Both sides' moves are reviewed. A value is the final disc margin for %s after the move; "
     "a loss is how far the move let it fall for its side\n"},
    {Text::REVIEW_START, "Before the first move the value is %s\n"},
    {Text::REVIEW_HEADER, "move  side     played    best    loss   value  how\n"},
    {Text::REVIEW_ROW, "%4d  %s    %s        %s      %4s  %6s  %s\n"},
    {Text::REVIEW_BLACK, "black"},
    {Text::REVIEW_WHITE, "white"},
    {Text::REVIEW_EXACT, "solved"},
    {Text::REVIEW_ESTIMATE, "%d moves deep"},
    {Text::REVIEW_BOOK, "from the book"},
    {Text::REVIEW_PROGRESS, "\rReviewing... move %d/%d"},
    {Text::REVIEW_TOTAL, "Discs lost in all: %s\n"},
    {Text::REVIEW_TOTAL_SIDE, "%s %d"},
    {Text::REVIEW_COSTLIEST, "Costliest moves: %s\n"},
    {Text::REVIEW_COSTLY_MOVE, "move %d %s (best %s, loses %d)"},
    {Text::REVIEW_NO_LOSS, "none"},
    {Text::REVIEW_TURNED, "The turning point: %s (%s)\n"},
    {Text::REVIEW_TURN_WHY, "this move turned a %s into a %s"},
    {Text::REVIEW_TURN_COSTLIEST, "the outcome did not change; this is the costliest move"},
    {Text::REVIEW_NO_TURN, "The turning point: no move lost a disc\n"},
    {Text::REVIEW_MISTAKES, "\nThe mistakes on the board before them (・ the better move):\n"},
    {Text::REVIEW_MISTAKE,
     "Move %d: %s played %s and lost %d; better was %s (row %d column %d), best line %s\n"},
    {Text::REVIEW_WIN, "win"},
    {Text::REVIEW_DRAW, "draw"},
    {Text::REVIEW_LOSS, "loss"},
    {Text::REVIEW_CHART_TITLE,
     "\nThe value move by move (the final disc margin for %s; * after each move, X a costly "
     "move, - the line of 0, a draw; under the chart + every tenth move)\n"},
    {Text::REVIEW_CHART_AXIS, "move"},
    {Text::REVIEW_LIST_SEPARATOR, ", "},
    {Text::ANALYSE_TITLE, "The position with %s to move, %d empty squares, at level %d\n"},
    {Text::ANALYSE_HEADER, "move  value  best line (how)\n"},
    {Text::ANALYSE_ROW, "%-4s  %5s  %s  (%s)\n"},
    {Text::ANALYSE_POINTS, "points, %d moves deep"},
    {Text::ANALYSE_GAME_OVER, "The game is over: black %d, white %d\n"},
    {Text::ANALYSE_PASS, "%s has no move and passes; %s moves\n"},
    {Text::ANALYSE_NOT_A_POSITION,
     "othello: --analyse: \"%s\" is no position: 64 squares X, O or - from a1 to h8, then X or O "
     "to move\n"},
    {Text::ANALYSE_WITH, "othello: --analyse cannot be used with %s\n"},
}};
