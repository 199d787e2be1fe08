BUILD ?= build
SANITIZED_BUILD ?= build-sanitized
JOBS ?= $(shell nproc)

.PHONY: run test test-sanitized build setup clean

setup:
	@bash scripts/setup

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run $(BUILD)/zentrel

test: build test-sanitized
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer; the host is left out,
# as the unit tests do not use it, and the fuzz targets already run in the plain build.
test-sanitized: setup
	@cmake -S . -B $(SANITIZED_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTREL_SANITIZE=ON -DZENTREL_HOST=OFF >/dev/null
	@cmake --build $(SANITIZED_BUILD) -j $(JOBS) --target unit_tests
	@cd $(SANITIZED_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^fuzz$$'

clean:
	@rm -rf $(BUILD) $(SANITIZED_BUILD)
