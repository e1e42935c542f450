# The everyday commands. CMake does the building in build/ (build-sanitize/ for the sanitizer run).
BUILD     ?= build
SANITIZE  ?= build-sanitize
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
# Building needs only BUILD_PACKAGES (Cairo, fontconfig and the DejaVu fonts are for the PDF
# printer destination); the tests add TEST_PACKAGES (GoogleTest, tmux for the end-to-end tests,
# poppler-utils to read the PDFs back), which only `make test` and `make test-sanitize` ask for.
BUILD_PACKAGES := g++ cmake make pkg-config libcairo2-dev fonts-dejavu-core
TEST_PACKAGES  := libgtest-dev tmux poppler-utils
PROGRAMS  := bookslip stockroll readreg readslip prn2pdf
# The tests are configured in once GoogleTest is there; `make test` insists on them.
WITH_TESTS := -DSHELFMARK_REQUIRE_TESTS=ON

.PHONY: all configure programs test test-deps test-sanitize fuzz run run-stockroll run-readreg run-readslip bench clean format deps

# The fuzz targets: clang's libFuzzer, each target run for FUZZ_SECONDS, in build-fuzz/.
FUZZ         ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PACKAGES := $(BUILD_PACKAGES) clang-14 libclang-rt-14-dev

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD)

# Installs what a fresh Debian machine lacks (as root), or names it (otherwise).
deps:
	@tools/ensure-packages $(BUILD_PACKAGES)

test-deps:
	@tools/ensure-packages $(BUILD_PACKAGES) $(TEST_PACKAGES)

test: test-deps
	@grep -qs '^SHELFMARK_REQUIRE_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(WITH_TESTS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: test-deps
	@test -f $(SANITIZE)/CMakeCache.txt || cmake -S . -B $(SANITIZE) -DSHELFMARK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(WITH_TESTS)
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz:
	@tools/ensure-packages $(FUZZ_PACKAGES)
	@test -f $(FUZZ)/CMakeCache.txt || CXX=clang++-14 cmake -S . -B $(FUZZ) -DSHELFMARK_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets
	tests/fuzz/run $(FUZZ) $(FUZZ_SECONDS)

# The run targets build the programs only, and start one in $SHELFMARK_HOME/C (drive C:).
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

run: programs
	@tools/run-program $(abspath $(BUILD))/bin/bookslip

run-stockroll: programs
	@tools/run-program $(abspath $(BUILD))/bin/stockroll

run-readreg: programs
	@tools/run-program $(abspath $(BUILD))/bin/readreg

run-readslip: programs
	@tools/run-program $(abspath $(BUILD))/bin/readslip

bench: all
	bench/run

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ)

# Every file-system call of each program's whole scenario failing in turn (ENOSPC, EIO, EACCES,
# EROFS), and a break at every call and every key wait; in the sanitizer build, so that a memory
# fault on one of those ways out is reported too. The cases are shared out over small shards,
# $(JOBS) at a time, so that the long ones do not all fall to one.
FAULT_SHARDS = $$(($(JOBS) * 3))
.PHONY: test-faults
test-faults: test-deps
	@test -f $(SANITIZE)/CMakeCache.txt || cmake -S . -B $(SANITIZE) -DSHELFMARK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(WITH_TESTS)
	cmake --build $(SANITIZE) -j $(JOBS) --target fault_tests
	seq 0 $$(($(FAULT_SHARDS) - 1)) | ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  GTEST_TOTAL_SHARDS=$(FAULT_SHARDS) GTEST_BRIEF=1 xargs -P $(JOBS) -I{} \
	  env GTEST_SHARD_INDEX={} $(SANITIZE)/bin/fault_tests
