# Entry points for a newcomer: `make demo` and `make test`. Both configure and build first.
# Every build is one of the configurations in CMakePresets.json (the ones CI builds); PRESET
# picks it (gcc, clang, sanitize, notests), and its folder is build/ or build-PRESET/.
PRESET ?= gcc
BUILD := $(if $(filter gcc,$(PRESET)),build,build-$(PRESET))
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Extra cache settings for this call, e.g. CMAKE_FLAGS="-DKELDRON_TESTS=OFF".
CMAKE_FLAGS ?=

.PHONY: all build demo test bench clean windows windows-x86_64 test-windows package fuzz \
    setup-build setup-test

all: build

# What this machine lacks of tools/packages.txt, installed before CMake runs (as root, or
# through sudo; without either the command to run is printed and make stops there).
setup-build:
	@bash tools/install_missing.sh build

setup-test:
	@bash tools/install_missing.sh build test

# Configuring every time is cheap and keeps the flags of this call in force.
build:
	cmake --preset $(PRESET) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The story on the screen; the run's whole event stream goes to $(BUILD)/keldron-demo-events.txt.
demo: setup-build
	$(MAKE) --no-print-directory build
	cd $(BUILD) && bin/keldron-sim demo

test: setup-test
	$(MAKE) --no-print-directory build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every benchmark under callgrind, each figure beside its floor or target (needs valgrind),
# then Google Benchmark times: the tables alone on the screen, what each program writes to
# standard error (the machine's description, warnings of the worlds it sets up) in a file.
bench: build
	@test -x $(BUILD)/bin/bench_hangar_step || \
	    { echo "bench_hangar_step was not built: Google Benchmark is missing" >&2; exit 1; }
	@if command -v valgrind >/dev/null; then python3 tools/bench_table.py $(BUILD)/bin; \
	else echo "valgrind is missing: no instruction tables" >&2; fi
	@for bench in bench_hangar_step bench_crew_step; do \
	    echo "== $$bench (its standard error, the host's warnings among it, in $(BUILD)/$$bench.stderr)"; \
	    $(BUILD)/bin/$$bench 2>$(BUILD)/$$bench.stderr || { cat $(BUILD)/$$bench.stderr >&2; exit 1; }; \
	done

clean:
	rm -rf $(BUILD)

# The libFuzzer targets (clang, both sanitizers) in build-fuzz/, each run for FUZZ_SECONDS on
# its corpus (seeds in fuzz/corpus/); FUZZ_TARGETS picks some (fuzz_script ...).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz:
	cmake --preset fuzz $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# After a deliberate change of the demo's output: rewrite its golden story and event stream
# (tests/app/golden/demo.txt and demo-events.txt), then review the difference with git diff.
.PHONY: golden
golden: build
	cmake --build $(BUILD) --target golden

# The same sources as 32-bit Windows DLLs and programs (mingw-w64), the add-on tree in
# build-windows/addon; test-windows runs the suites under Wine, each command in a fresh Wine
# prefix (tests/windows/with-wine.sh), and compares runs with the Linux build's.
WINDOWS_BUILD := build-windows

windows:
	cmake --preset windows-i686
	bash tests/windows/with-wine.sh cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The 64-bit variant of what goes into the add-on tree, and the program; nothing of it runs.
# (`cmake --build build-windows-x86_64` under tests/windows/with-wine.sh builds the rest too.)
WINDOWS_X86_64_TARGETS ?= KELDRONBASE2 keldron_crew_plugin keldron_sound_plugin keldron-sim

windows-x86_64:
	cmake --preset windows-x86_64
	cmake --build $(WINDOWS_BUILD)-x86_64 -j $(JOBS) --target $(WINDOWS_X86_64_TARGETS)

# The Windows runs are compared with those of the gcc build in build/.
test-windows:
	$(MAKE) build PRESET=gcc
	$(MAKE) windows
	bash tests/windows/with-wine.sh \
	    ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# The zip archives in dist/: the add-on (keldronbase2-addon-PLATFORM.zip, to unpack in a
# simulator's folder) and the headless kit (keldron-sim-kit-PLATFORM.zip: keldron-sim, its host
# library, the stand-in plug-ins, the demo), for Linux from build/ and for 32-bit Windows from
# build-windows/, binaries stripped.
DIST ?= dist
package:
	$(MAKE) build PRESET=gcc
	$(MAKE) windows
	cmake -DBUILD=build -DPLATFORM=linux -DOUT=$(DIST) -P cmake/MakePackages.cmake
	cmake -DBUILD=$(WINDOWS_BUILD) -DPLATFORM=windows-i686 -DOUT=$(DIST) -P cmake/MakePackages.cmake
