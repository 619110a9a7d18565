# make run   — installs what is missing, builds, starts PLUVA
# make test  — installs what is missing, builds, runs every test
# make bench — builds and runs the benchmarks (FILAS=5000000 for the large facility;
#               BENCH_ARGS="--benchmark_filter=Saldo" to run some of them)
# make bench-crecimiento — the hot paths beside bare SQLite at 100k, 1M and 5M ledger rows,
#               with the growth of each routine (CRECIMIENTO="100000 1000000" for fewer sizes)
# make gallery — pictures of every window and of every report's first page, in ./gallery
BUILD ?= build
PACKAGES = cmake ninja-build g++ qt6-base-dev qt6-charts-dev libsqlite3-dev libxlsxwriter-dev \
           libsodium-dev libgtest-dev sqlite3 libbenchmark-dev libgl1-mesa-dev fonts-liberation \
           qt6-translations-l10n locales
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test bench bench-crecimiento samples gallery clean

setup:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cp -n samples/*.act $(BUILD)/src/app/ 2>/dev/null || true
	mkdir -p $(BUILD)/src/app/Ayuda && cp -u ayuda/*.htm $(BUILD)/src/app/Ayuda/
	$(BUILD)/src/app/pluva

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

FILAS ?= 1000000
BENCH_ARGS ?=

bench: build
	PLUVA_BENCH_MOVIMIENTOS=$(FILAS) $(BUILD)/bench/pluva_bench $(BENCH_ARGS)

CRECIMIENTO ?= 100000 1000000 5000000
FILTRO_CRECIMIENTO ?= Camino

bench-crecimiento: build
	rm -f $(BUILD)/bench/crecimiento.txt
	for n in $(CRECIMIENTO); do \
	  PLUVA_BENCH_MOVIMIENTOS=$$n PLUVA_BENCH_CRECIMIENTO=$(CURDIR)/$(BUILD)/bench/crecimiento.txt \
	    $(BUILD)/bench/pluva_bench --benchmark_filter='$(FILTRO_CRECIMIENTO)' $(BENCH_ARGS) || exit 1; \
	done

gallery: build
	rm -rf gallery
	mkdir -p gallery
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen PLUVA_GALERIA=$(CURDIR)/gallery ./tests/test_gallery --gtest_brief=1
	@echo "Pictures written to $(CURDIR)/gallery"

samples: build
	$(BUILD)/tools/muestras/pluva_muestras samples

clean:
	rm -rf $(BUILD)
