# The two entry points: `make play` starts the game, `make test` runs the whole suite.
# Both install the Debian packages they need first, and build only what they run.

# Extra cache settings for every configure, e.g. CMAKE_OPTIONS=-DMARBLE_DEBUG_INFO=lines (CI's).
CMAKE_OPTIONS ?=

.PHONY: play test test-sanitize test-tsan bench screenshots deps configure game build build-sanitize clean

# The game alone: the tests and benchmarks are built by the targets that run them.
play: game
	./build/marble play

test: configure
	cmake --build --preset default --target marble_test_suite
	ctest --preset default

test-sanitize: deps
	cmake --preset sanitize $(CMAKE_OPTIONS)
	cmake --build --preset sanitize --target marble_test_suite
	ctest --preset sanitize

# The tests that use threads, alone, under ThreadSanitizer.
test-tsan: deps
	cmake --preset tsan $(CMAKE_OPTIONS)
	cmake --build --preset tsan
	ctest --preset tsan

bench: configure
	cmake --build --preset default --target marble_bench
	./build/bench/marble_bench

# The pictures in docs/screenshots, drawn off-screen by the screenshot tests.
screenshots: configure
	cmake --build --preset default --target marble_tests
	MARBLE_SCREENSHOT_DIR=$(CURDIR)/docs/screenshots ./build/tests/marble_tests --gtest_filter='ScreenshotTest.*'

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset default $(CMAKE_OPTIONS)

game: configure
	cmake --build --preset default --target marble

# Everything of the default build: the game, the tests and the benchmarks.
build: configure
	cmake --build --preset default

build-sanitize: deps
	cmake --preset sanitize $(CMAKE_OPTIONS)
	cmake --build --preset sanitize

clean:
	rm -rf build build-sanitize build-tsan
