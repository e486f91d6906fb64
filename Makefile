# Two commands matter: `make play` builds and starts a game, `make test`
# builds and runs every test. The game runs in play/, where it reads its
# opening book "AAA.dat" and writes its record "log.dat".
JOBS ?= 2
FUZZ_SECONDS ?= 60
SELF_PLAY_GAMES ?= 100

.PHONY: deps play build test sanitize-test bench book fuzz self-play clean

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
	@# The game ends with status 1 by design; any other status is a failure.
	@cd play && ../build/release/game/othello || [ $$? -eq 1 ]

test: build
	ctest --preset release -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-test:
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

# The searches timed on the position sets and games in bench/, next to the
# plain reference implementation (about a minute).
bench:
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target othello_bench
	./build/release/bench/othello_bench

# Checks the book's source and writes AAA.dat from it.
book: build
	./build/release/tools/make_book book/openings.txt book/AAA.dat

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
# The fuzz targets need clang and its libFuzzer runtime.
deps:
	command -v tmux >/dev/null || (apt-get update && apt-get install -y tmux)
	echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' | \
	  clang++ -fsanitize=fuzzer,address,undefined -x c++ - -o /dev/null 2>/dev/null || \
	  (apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y clang libclang-rt-14-dev)
