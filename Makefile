# The everyday commands. CMake does the building in build/; the sanitizer runs in build-sanitize/
# and build-tsan/, the fuzz targets in build-fuzz/.
BUILD     ?= build
SANITIZE  ?= build-sanitize
TSAN      ?= build-tsan
FUZZ      ?= build-fuzz
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
# Building needs only BUILD_PACKAGES (Cairo, fontconfig and the DejaVu fonts are for the PDF
# printer destination, libarchive for the launcher's backups, YAZ for shelfmark-marc's MARC
# records); the tests add TEST_PACKAGES (GoogleTest, tmux for the end-to-end tests,
# poppler-utils to read the PDFs back, cups-daemon and cups-client for a print spooler of the
# test's own); fuzzing, clang-tidy and the format check add the rest.
BUILD_PACKAGES := g++ cmake make pkg-config libcairo2-dev fonts-dejavu-core libarchive-dev \
                  libyaz-dev
TEST_PACKAGES  := $(BUILD_PACKAGES) libgtest-dev tmux poppler-utils cups-daemon cups-client
# The test of the installation reads the manual pages back and checks the desktop entry.
TEST_PACKAGES  += man-db groff-base desktop-file-utils
# The export's records read back by two MARC readers that are not our own.
TEST_PACKAGES  += yaz libmarc-record-perl libmarc-xml-perl
FUZZ_PACKAGES  := $(BUILD_PACKAGES) clang-14 libclang-rt-14-dev
TIDY_PACKAGES  := $(TEST_PACKAGES) clang-tidy
FORMAT_PACKAGES := clang-format
PROGRAMS  := bookslip stockroll readreg readslip prn2pdf shelfmark shelfmark-marc

# Packages are installed (as root, with apt-get) only by `make deps` and by the two commands a
# fresh machine is told to run, `make run` (and the other run targets) and `make test`; every
# other target names what is missing and stops. A target's setting holds for what it builds.
PACKAGES := tools/ensure-packages --check
deps quiet-programs test: PACKAGES := tools/ensure-packages

# What every test build is configured with: GoogleTest required, so that its absence fails
# instead of testing nothing, and warnings as errors, so that none lands (a user's own build
# keeps SHELFMARK_WERROR off).
TEST_OPTIONS := -DSHELFMARK_REQUIRE_TESTS=ON -DSHELFMARK_WERROR=ON

# The ThreadSanitizer build is optimised a little and keeps line tables only (-O1 -g1): all its
# reports need, in about half the build time of -O2 -g. (AddressSanitizer's stays at -O0, which
# builds faster than its -O1.)
TSAN_BUILD := -DSHELFMARK_SANITIZE_THREAD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
              "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1"
ASAN_BUILD := -DSHELFMARK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
# The test binaries; the sanitizer builds make only these.
TEST_TARGETS := unit_tests scenario_tests fault_tests launcher_tests marc_tests

# The sanitizers' settings for every run under them:
#   detect_leaks=1: LeakSanitizer reports memory never freed; tools/lsan.supp names the one
#     library allowed to keep its memory to the end.
#   print_stacktrace=1: an undefined behaviour is reported with its whole stack (the build
#     already makes each one fail its test).
#   halt_on_error=1: ThreadSanitizer fails the test at its first race, before a torn value
#     leads it elsewhere; second_deadlock_stack=1 shows both stacks of a lock-order inversion.
ASAN_ENV := ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
            UBSAN_OPTIONS=print_stacktrace=1
TSAN_ENV := TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"

.PHONY: all configure programs deps test test-sanitize test-tsan test-faults fuzz tidy \
        format format-check programs quiet-programs run run-stockroll run-readreg run-readslip bench clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@$(PACKAGES) $(BUILD_PACKAGES)
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD)

# Every package any target here uses.
deps:
	@$(PACKAGES) $(sort $(TIDY_PACKAGES) $(FUZZ_PACKAGES) $(FORMAT_PACKAGES))

test:
	@$(PACKAGES) $(TEST_PACKAGES)
	@tools/configure $(BUILD) $(TEST_OPTIONS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit and scenario tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@$(PACKAGES) $(TEST_PACKAGES)
	@tools/configure $(SANITIZE) $(ASAN_BUILD) $(TEST_OPTIONS)
	cmake --build $(SANITIZE) -j $(JOBS) --target $(TEST_TARGETS)
	cd $(SANITIZE) && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS)

# The unit and scenario tests, and the slice of the fault matrix, under ThreadSanitizer: the
# sort's reading, ordering and writing threads and the PDF writer's drawing thread.
test-tsan:
	@$(PACKAGES) $(TEST_PACKAGES)
	@tools/configure $(TSAN) $(TSAN_BUILD) $(TEST_OPTIONS)
	cmake --build $(TSAN) -j $(JOBS) --target $(TEST_TARGETS)
	cd $(TSAN) && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS)

# Every file-system call of each program's whole scenario failing in turn (ENOSPC, EIO, EACCES,
# EROFS), and a break at every call and every key wait; in the sanitizer build, so that a memory
# fault on one of those ways out is reported too. The cases are shared out over small shards,
# $(JOBS) at a time, so that the long ones do not all fall to one.
FAULT_SHARDS = $$(($(JOBS) * 3))
test-faults:
	@$(PACKAGES) $(TEST_PACKAGES)
	@tools/configure $(SANITIZE) $(ASAN_BUILD) $(TEST_OPTIONS)
	cmake --build $(SANITIZE) -j $(JOBS) --target fault_tests
	seq 0 $$(($(FAULT_SHARDS) - 1)) | $(ASAN_ENV) GTEST_TOTAL_SHARDS=$(FAULT_SHARDS) GTEST_BRIEF=1 \
	  xargs -P $(JOBS) -I{} env GTEST_SHARD_INDEX={} $(SANITIZE)/bin/fault_tests

# The fuzz targets: clang's libFuzzer, each target run for FUZZ_SECONDS, in build-fuzz/.
FUZZ_SECONDS ?= 60
fuzz:
	@$(PACKAGES) $(FUZZ_PACKAGES)
	@CXX=clang++-14 tools/configure $(FUZZ) -DSHELFMARK_FUZZ=ON -DSHELFMARK_WERROR=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets
	tests/fuzz/run $(FUZZ) $(FUZZ_SECONDS)

# clang-tidy (.clang-tidy) over every tracked source file, with build/'s compile_commands.json.
tidy:
	@$(PACKAGES) $(TIDY_PACKAGES)
	@tools/configure $(BUILD) $(TEST_OPTIONS)
	tools/tidy $(BUILD) $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming file and line, on any tracked source that `make format` would change.
format-check:
	@$(PACKAGES) $(FORMAT_PACKAGES)
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

# The run targets build the programs only, and start one through the launcher, which puts it in
# $SHELFMARK_HOME/C (drive C:). The build says nothing unless it fails, so that the program's
# screen follows the command at once.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

RUN_LOG = $(BUILD)/run-build.log
quiet-programs:
	@$(PACKAGES) $(BUILD_PACKAGES)
	@mkdir -p $(BUILD) && { { test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD); } && \
	  cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS); } >$(RUN_LOG) 2>&1 || \
	  { cat $(RUN_LOG); exit 1; }

run: quiet-programs
	@$(abspath $(BUILD))/bin/shelfmark bookslip

run-stockroll: quiet-programs
	@$(abspath $(BUILD))/bin/shelfmark stockroll

run-readreg: quiet-programs
	@$(abspath $(BUILD))/bin/shelfmark readreg

run-readslip: quiet-programs
	@$(abspath $(BUILD))/bin/shelfmark readslip

bench: all
	bench/run

clean:
	rm -rf $(BUILD) $(SANITIZE) $(TSAN) $(FUZZ)
