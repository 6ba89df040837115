# Two commands do everything: `make run` and `make test`.
BUILD      ?= build
JOBS       ?= $(shell nproc)
GENERATOR  := -G Ninja

.PHONY: all deps run test bench app clean lint format format-check fuzz fuzz-build fuzz-corpus

all: app

deps:
	@./scripts/ensure-deps.sh

$(BUILD)/run/build.ninja: | deps
	cmake -S . -B $(BUILD)/run $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

app: deps $(BUILD)/run/build.ninja
	cmake --build $(BUILD)/run -j $(JOBS) --target brisvale

run: app
	$(BUILD)/run/bin/brisvale

$(BUILD)/test/build.ninja: | deps
	cmake -S . -B $(BUILD)/test $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DZARTO_SANITIZE=ON

test: deps format-check $(BUILD)/test/build.ninja
	cmake --build $(BUILD)/test -j $(JOBS)
	cd $(BUILD)/test && ctest --output-on-failure --no-tests=error -j $(JOBS)

# Fuzzing: every harness in fuzz/ for FUZZ_SECONDS each (make -jN fuzz runs
# them side by side). Each starts from its saved corpus in fuzz/corpus/<name>
# and keeps what it finds in $(BUILD)/fuzz/corpus/<name>; crashes land in
# $(BUILD)/fuzz/findings/<name>, the run's output in $(BUILD)/fuzz/<name>.log.
FUZZ_SECONDS ?= 60
FUZZERS    := $(basename $(notdir $(wildcard fuzz/*Fuzz.cpp)))
# Inputs up to 512 bytes, but a whole package (a file, a clipboard entry)
# needs more, and so do the XML texts; a harness with a dictionary
# (fuzz/<name>.dict) gets it.
FUZZ_MAX_LEN = $(if $(filter ZrtOpenFuzz ClipboardCodecFuzz,$(1)),4096,$(if $(filter SettingsFuzz W3CXmlFuzz,$(1)),2048,512))
FUZZ_DICT    = $(if $(wildcard fuzz/$(1).dict),-dict=fuzz/$(1).dict)

$(BUILD)/fuzz/build.ninja: | deps
	cmake -S . -B $(BUILD)/fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DZARTO_FUZZ=ON -DZARTO_SANITIZE=ON -DZARTO_WERROR=OFF -DZARTO_TESTS=OFF -DZARTO_BENCH=OFF

fuzz-build: $(BUILD)/fuzz/build.ninja
	cmake --build $(BUILD)/fuzz -j $(JOBS) --target $(FUZZERS)

fuzz: $(addprefix fuzz-,$(FUZZERS))

fuzz-%: fuzz-build
	@mkdir -p $(BUILD)/fuzz/corpus/$* $(BUILD)/fuzz/findings/$*
	$(BUILD)/fuzz/bin/$* -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -max_len=$(call FUZZ_MAX_LEN,$*) \
	  $(call FUZZ_DICT,$*) -artifact_prefix=$(BUILD)/fuzz/findings/$*/ $(BUILD)/fuzz/corpus/$* fuzz/corpus/$* \
	  > $(BUILD)/fuzz/$*.log 2>&1 || { tail -40 $(BUILD)/fuzz/$*.log; exit 1; }
	@grep -E 'DONE|^Done|number_of_executed_units' $(BUILD)/fuzz/$*.log | sed 's/^/$*: /'

# Shrinks the saved corpus and what the runs found into the fewest inputs
# that keep their coverage, which then replace the saved corpus.
fuzz-corpus: $(addprefix fuzz-corpus-,$(FUZZERS))

fuzz-corpus-%: fuzz-build
	rm -rf $(BUILD)/fuzz/merged/$* && mkdir -p $(BUILD)/fuzz/merged/$* $(BUILD)/fuzz/corpus/$*
	$(BUILD)/fuzz/bin/$* -merge=1 -max_len=$(call FUZZ_MAX_LEN,$*) $(BUILD)/fuzz/merged/$* fuzz/corpus/$* \
	  $(BUILD)/fuzz/corpus/$* > $(BUILD)/fuzz/$*.merge.log 2>&1 || { tail -20 $(BUILD)/fuzz/$*.merge.log; exit 1; }
	rm -rf fuzz/corpus/$* && cp -r $(BUILD)/fuzz/merged/$* fuzz/corpus/$*
	@echo "$*: $$(ls fuzz/corpus/$* | wc -l) inputs, $$(cat fuzz/corpus/$*/* | wc -c) bytes"

$(BUILD)/bench/build.ninja: | deps
	cmake -S . -B $(BUILD)/bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release

bench: deps $(BUILD)/bench/build.ninja
	cmake --build $(BUILD)/bench -j $(JOBS) --target zarto_bench
	$(BUILD)/bench/bin/zarto_bench

format-check: deps
	@./scripts/check-format.sh

format: deps
	git ls-files 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp' | xargs clang-format -i

lint: deps $(BUILD)/test/build.ninja
	cmake --build $(BUILD)/test -j $(JOBS)
	./scripts/lint.sh $(BUILD)/test

clean:
	rm -rf $(BUILD)
