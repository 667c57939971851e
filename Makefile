# Entry points for a newcomer: `make demo` and `make test`. Both configure and build first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all build demo test bench clean

all: build

# Configuring every time is cheap and keeps the flags of this call in force.
build:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	$(BUILD)/bin/keldron-sim demo

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@test -x $(BUILD)/bin/bench_hangar_step || \
	    { echo "bench_hangar_step was not built: Google Benchmark is missing" >&2; exit 1; }
	$(BUILD)/bin/bench_hangar_step
	$(BUILD)/bin/bench_crew_step
	$(BUILD)/bin/bench_crew_step --callgrind

clean:
	rm -rf $(BUILD)

# After a deliberate change of the demo's output: rewrite its golden transcript
# (tests/app/golden/demo.txt), then review the difference with git diff.
.PHONY: golden
golden: build
	cmake --build $(BUILD) --target golden
