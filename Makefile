# The everyday commands. CMake does the building in build/ (build-sanitize/ for the sanitizer run).
BUILD     ?= build
SANITIZE  ?= build-sanitize
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES  := g++ cmake make libgtest-dev tmux

.PHONY: all configure test test-sanitize run run-stockroll run-readreg run-readslip bench clean format deps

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
	rm -rf $(BUILD) $(SANITIZE)

# Every file-system call of each program's whole scenario failing in turn (ENOSPC, EIO, EACCES,
# EROFS), and a break at every call and every key wait; in the sanitizer build, so that a memory
# fault on one of those ways out is reported too. The cases are shared out over small shards,
# $(JOBS) at a time, so that the long ones do not all fall to one.
FAULT_SHARDS = $$(($(JOBS) * 3))
.PHONY: test-faults
test-faults: deps
	@test -f $(SANITIZE)/CMakeCache.txt || cmake -S . -B $(SANITIZE) -DSHELFMARK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(SANITIZE) -j $(JOBS) --target fault_tests
	seq 0 $$(($(FAULT_SHARDS) - 1)) | ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  GTEST_TOTAL_SHARDS=$(FAULT_SHARDS) GTEST_BRIEF=1 xargs -P $(JOBS) -I{} \
	  env GTEST_SHARD_INDEX={} $(SANITIZE)/bin/fault_tests
