# The everyday commands. CMake does the building in build/ (build-sanitize/ for the sanitizer run).
BUILD     ?= build
SANITIZE  ?= build-sanitize
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES  := g++ cmake make libgtest-dev tmux
# The fuzz targets: clang's libFuzzer, each target run for FUZZ_SECONDS, in build-fuzz/.
FUZZ         ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := g++ cmake make clang-14 libclang-rt-14-dev

.PHONY: all configure test test-sanitize fuzz run run-stockroll run-readreg run-readslip bench clean format deps

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD)

# Installs what a fresh Debian machine lacks (as root), or names it (otherwise).
deps:
	@tools/ensure-packages $(PACKAGES)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@test -f $(SANITIZE)/CMakeCache.txt || cmake -S . -B $(SANITIZE) -DSHELFMARK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz:
	@tools/ensure-packages $(FUZZ_PACKAGES)
	@test -f $(FUZZ)/CMakeCache.txt || CXX=clang++-14 cmake -S . -B $(FUZZ) -DSHELFMARK_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets
	tests/fuzz/run $(FUZZ) $(FUZZ_SECONDS)

run: all
	$(BUILD)/bin/bookslip

run-stockroll: all
	$(BUILD)/bin/stockroll

run-readreg: all
	$(BUILD)/bin/readreg

run-readslip: all
	$(BUILD)/bin/readslip

bench: all
	bench/run

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ)
