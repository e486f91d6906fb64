# Two commands matter: `make play` builds and starts a game, `make test`
# builds and runs every test. The game runs in play/, where it reads its
# opening book "AAA.dat", the learned levels' "weights.dat" and their book
# "strong_book.dat", and writes
# its record "log.dat". ARGS are the game's options:
# make play ARGS="--language en --assist".
JOBS ?= 2
FUZZ_SECONDS ?= 60
SELF_PLAY_GAMES ?= 100

# The Windows build's tests run under wine, in a prefix of their own.
WINE_ENV = WINEPREFIX=$(CURDIR)/build/windows/wine WINEDEBUG=-all

.PHONY: deps play build test sanitize-test tsan-test bench bench-balanced review-bench match match-rhino book \
        strong-book fuzz \
        self-play clean windows \
        test-windows package train

build:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Only the game itself is built, quietly: its output is shown if it fails.
play:
	@echo "Building the game (the first build takes about a minute)..."
	@log=$$(mktemp) && \
	  if { cmake --preset release && cmake --build --preset release -j $(JOBS) --target othello; } \
	     >"$$log" 2>&1; then rm -f "$$log"; else cat "$$log"; rm -f "$$log"; exit 1; fi
	@mkdir -p play
	@if [ -f book/AAA.dat ]; then cp book/AAA.dat play/AAA.dat; fi
	@if [ -f learned/weights.dat ]; then cp learned/weights.dat play/weights.dat; fi
	@if [ -f learned/strong_book.dat ]; then cp learned/strong_book.dat play/strong_book.dat; fi
	@# The game ends with status 1 by design; any other status is a failure.
	@cd play && ../build/release/game/othello $(ARGS) || [ $$? -eq 1 ]

test: build
	ctest --preset release -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-test:
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

# The tests of the searches on several threads (their names hold
# "Threads") under ThreadSanitizer: about two minutes.
tsan-test:
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# othello.exe for 64-bit Windows, cross-compiled with MinGW-w64 and linked
# statically: build/windows/game/othello.exe.
windows:
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target othello

# The Windows build's own tests under wine, then othello.exe played against
# this build: whole games, input endings, the command line, CP932. A fresh
# wine prefix in build/windows/wine is booted once (about half a minute).
test-windows: build
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)
	@[ -f build/windows/wine/system.reg ] || \
	  { echo "Booting a wine prefix in build/windows/wine..."; $(WINE_ENV) wineboot -i; }
	ctest --preset windows -j $(JOBS)
	$(WINE_ENV) OTHELLO_WINDOWS_BUILD=$(CURDIR)/build/windows build/release/game/windows_play_test
	@# wine's server lingers a few seconds after its last program; wait for it.
	$(WINE_ENV) wineserver -w

# build/packages/: a Debian package (the game in /usr/games, its book, the
# manuals in English and Japanese, README and LICENSE) and a Windows zip
# (othello.exe, AAA.dat, README.txt).
package:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target othello manuals
	cd build/release && cpack
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target othello
	cd build/windows && cpack

# The searches timed on the position sets and games in bench/, next to the
# plain reference implementation, then the games at every level, then the
# balanced part (ten to fifteen minutes in all; the balanced part alone about
# four minutes of processor time).
bench:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target othello_bench
	./build/release/bench/othello_bench

# The balanced part alone: each learned level playing itself, then the
# positions of bench/balanced.txt searched to a fixed depth, which time the
# cost of a node (othello_bench --balanced-set runs those alone).
bench-balanced:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target othello_bench
	./build/release/bench/othello_bench --balanced

# Whole games reviewed as --review does them, and the exact solves that
# decide where its exact part starts (a minute or two).
review-bench:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target review_bench
	./build/release/bench/review_bench

# Each level of the computer against the one above it, and the top level
# against level 5, from 50 random openings, each side once (levels 1 to 5
# take several minutes, the learned levels an hour or more on two busy
# cores; see tools/match.cpp).
match:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target match
	./build/release/tools/match --jobs $(JOBS)

# Levels of the computer against Debian's GTP engine gtp-rhino (make deps
# installs it) at its levels, through othello --gtp and the GTP arbiter, 3
# openings each side once (about 25 minutes with one job: gtp-rhino's level
# 4 takes seconds a move near the end; its level 5, minutes, is left out).
# The table in doc/matches.md ("Against gtp-rhino") comes from this.
GTP_RHINO = /usr/games/gtp-rhino
match-rhino:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target match
	./build/release/tools/match --openings 3 --jobs $(JOBS) \
	  "gtp:$(GTP_RHINO) --level=1" 1 "gtp:$(GTP_RHINO) --level=3" 1 \
	  "gtp:$(GTP_RHINO) --level=3" 3 "gtp:$(GTP_RHINO) --level=4" 3 \
	  "gtp:$(GTP_RHINO) --level=4" 6 "gtp:$(GTP_RHINO) --level=4" 10

# Grows the learned levels' book, learned/strong_book.dat, on JOBS cores:
# first until every position of the first 8 moves a player of either colour
# can reach is in it, then to STRONG_BOOK_POSITIONS positions: a batch of
# positions at a time, each written as it is done, so a stopped run goes on
# when started again and the book can grow over several sittings
# (doc/strong_book.md).
STRONG_BOOK_POSITIONS ?= 12000
strong-book:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target grow_strong_book
	./build/release/tools/grow_strong_book learned/strong_book.dat --positions $(STRONG_BOOK_POSITIONS) \
	  --jobs $(JOBS)
	./build/release/tools/grow_strong_book learned/strong_book.dat --report

# Checks the book's source and writes AAA.dat from it.
book: build
	./build/release/tools/make_book book/openings.txt book/AAA.dat

# The learned evaluation's weights made afresh from the game's own play:
# positions, exact and searched labels, a fit per stage, the held-out error
# (about an hour on two shared cores; tools/train lists its settings). Writes
# learned/weights.dat; the steps' files stay in build/train/.
#
# With TRAIN_RECORDS, a folder of game records (the shared self-play set,
# ../shared/selfplay) or files of them, every stage is fitted on their
# positions and the engine's values instead, with TRAIN_LABELS' labelled
# positions beside them (a few minutes; TRAIN_GAMES takes the first so many
# games, 0 all; doc/training.md has the command and its counts):
#   make train TRAIN_RECORDS=../shared/selfplay JOBS=2
TRAIN_RECORDS ?=
TRAIN_GAMES ?= 0
TRAIN_LABELS ?=
train: build
ifeq ($(TRAIN_RECORDS),)
	tools/train build/release build/train learned/weights.dat
else
	cp learned/weights.dat build/train_start.dat
	RECORDS="$(TRAIN_RECORDS)" RECORD_GAMES=$(TRAIN_GAMES) LABELS="$(TRAIN_LABELS)" JOBS=$(JOBS) \
	  START_WEIGHTS=build/train_start.dat tools/train build/release build/train_records learned/weights.dat
endif
	@# The learned search's cut-offs are fitted on the new weights and
	@# written into the same file: they belong to those weights.
	build/release/tools/fit_probcut --weights learned/weights.dat --games 40 --depth 8 \
	  --jobs $(JOBS) --out learned/weights.dat

# The fuzz targets (clang's libFuzzer with both sanitizers), each run for
# FUZZ_SECONDS on its seeds; any finding fails. See fuzz/run.
fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	fuzz/run $(FUZZ_SECONDS)

# SELF_PLAY_GAMES whole games against a seeded random human, both orders,
# without a book and again with the shipped one, checked move by move.
self-play: build
	build/release/tools/self_play --games $(SELF_PLAY_GAMES) --jobs $(JOBS) --seed 1
	build/release/tools/self_play --games $(SELF_PLAY_GAMES) --jobs $(JOBS) --seed 100001 \
	  --book book/AAA.dat

clean:
	rm -rf build

# The terminal test plays a game in tmux; it is skipped where tmux is missing.
# Debian's GTP engine gtp-rhino (package grhino) is the opponent of the
# protocol tests and make match-rhino; Quarry, a GTK GUI that speaks GTP,
# plays othello --gtp under a virtual X server (xvfb, whose xvfb-run needs
# xauth), driven by xdotool, in tools/quarry_game, whose screenshot xwd
# takes (x11-apps) and ImageMagick turns into a PNG.
GUI_PACKAGES = grhino quarry xvfb xauth xdotool x11-apps imagemagick
# The fuzz targets need clang and its libFuzzer runtime. The Windows build
# needs MinGW-w64, wine and GoogleTest's sources; wine takes code page 932
# from the Japanese UTF-8 locale, which is generated here.
WINDOWS_PACKAGES = g++-mingw-w64-x86-64 mingw-w64 wine wine64 googletest locales man-db
# packaging/check runs Debian's own package checker on the .deb.
PACKAGING_PACKAGES = lintian
deps:
	command -v tmux >/dev/null || (apt-get update && apt-get install -y tmux)
	dpkg -s $(WINDOWS_PACKAGES) >/dev/null 2>&1 || \
	  (apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $(WINDOWS_PACKAGES))
	dpkg -s $(PACKAGING_PACKAGES) >/dev/null 2>&1 || \
	  (apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $(PACKAGING_PACKAGES))
	dpkg -s $(GUI_PACKAGES) >/dev/null 2>&1 || \
	  (apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $(GUI_PACKAGES))
	locale -a | grep -qix 'ja_JP.utf8' || localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
	echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' | \
	  clang++ -fsanitize=fuzzer,address,undefined -x c++ - -o /dev/null 2>/dev/null || \
	  (apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y clang libclang-rt-14-dev)
