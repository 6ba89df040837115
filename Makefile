# Two commands do everything: `make run` and `make test`.
BUILD      ?= build
JOBS       ?= $(shell nproc)
GENERATOR  := -G Ninja

.PHONY: all deps run test bench app clean lint format format-check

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
