# make run          opens the wizard in a sandbox folder beside a stand-in installer
# make windows      builds the Windows program, build/windows/bin/TellwickEasySetup.exe; with
#                   SIGN_CERT=chain.pem SIGN_KEY=key.pem [SIGN_TIMESTAMP=url] also a signed copy in
#                   build/windows/signed/ (see README.md)
# make run-windows  opens the Windows program under Wine, in a sandbox beside the stand-in
# make check        builds and runs the core's tests alone, without sanitizers, windows, Wine or fuzzing:
#                   the quick loop while changing the code (build/check)
# make test         builds and runs every test lane (Linux with sanitizers, Windows under Wine),
#                   then fuzzes the settings file editors and the command line for FUZZ_SECONDS each
# make bench        times the wizard's start-up and memory against a bare window (N=7 runs)

# Each build folder is configured by its preset in CMakePresets.json; BUILD moves them all.
BUILD      ?= build
JOBS       ?= 2
CHECK      := $(BUILD)/check
LINUX_RUN  := $(BUILD)/linux
LINUX_TEST := $(BUILD)/linux-test
WINDOWS    := $(BUILD)/windows
FUZZ       := $(BUILD)/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := reg_file ini_file command_line
SANDBOX    := $(LINUX_RUN)/sandbox
WIN_SANDBOX := $(WINDOWS)/sandbox
# The Wine prefix of `make run-windows`, kept between runs: the first start takes a while.
WIN_PREFIX := $(WINDOWS)/run-prefix
# How long each stand-in program takes in `make run`, so the waiting window shows.
SIM_SLEEP_MS ?= 1500

BUILD_PACKAGES := cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libpng-dev libgl-dev fonts-liberation2 \
                  fonts-dejavu-extra libacl1-dev libsmbclient-dev
# fonts-wine: Windows' own faces in metric-compatible form, for the demo and the window tests.
WINDOWS_PACKAGES := cmake make g++-mingw-w64-x86-64-posix librsvg2-bin icoutils wine wine64 fonts-wine osslsigncode
TEST_PACKAGES  := $(BUILD_PACKAGES) $(WINDOWS_PACKAGES) libgtest-dev libgmock-dev googletest clang-format \
                  samba smbclient acl iproute2 poppler-utils xvfb x11-utils xdotool dbus at-spi2-core \
                  python3-gi gir1.2-atspi-2.0 clang libclang-rt-14-dev openssl
CHECK_PACKAGES := cmake make g++ pkg-config libacl1-dev libsmbclient-dev libgtest-dev libgmock-dev \
                  samba smbclient acl iproute2
BENCH_PACKAGES := $(BUILD_PACKAGES) python3 x11-utils xvfb samba smbclient iproute2
BENCH_WINDOWS_PACKAGES := cmake make python3 x11-utils xvfb g++-mingw-w64-x86-64-posix wine wine64
# Timed runs of each program; `make bench N=15` or BENCH_RUNS=15.
BENCH_RUNS ?= $(if $(N),$(N),7)

.PHONY: run check packages-check test bench bench-windows build-run test-linux test-windows fuzz check-format packages-run packages-test \
        packages-bench packages-bench-windows clean windows run-windows packages-windows

# ARGS: the wizard's command line, for an unattended set-up (see README.md).
ARGS ?=
SANDBOX_ENV = XDG_CONFIG_HOME=$(abspath $(SANDBOX))/config XDG_STATE_HOME=$(abspath $(SANDBOX))/state \
  TELLWICK_SAMBA_CONFIG=$(abspath $(SANDBOX))/samba/smb.conf TELLWICK_SIM_LOG=$(abspath $(SANDBOX))/product-sim.log \
  TELLWICK_SIM_SLEEP_MS=$(SIM_SLEEP_MS)

run: packages-run build-run
	@tools/stage-sandbox $(LINUX_RUN)/bin $(SANDBOX)
	@if [ -z "$(ARGS)" ] && [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  tools/install-packages xvfb xauth; \
	  echo "No display: run 'make run' in a desktop session, or under a virtual one with 'xvfb-run make run'."; \
	  exit 1; fi
	@echo "Everything the demo does stays in $(SANDBOX): settings in config/, setup logs in state/tellwick/,"
	@echo "the data folder's share in samba/usershares/, and every program run in product-sim.log."
	cd $(SANDBOX) && $(SANDBOX_ENV) ./TellwickEasySetup $(ARGS)

# The Linux wizard against a bare Qt window, on the current display or a private Xvfb.
bench: packages-bench
	tools/bench/run --runs $(BENCH_RUNS) --jobs $(JOBS) --build $(BUILD)/bench

# The Windows wizard (build/windows, once it has its window) against a bare Win32 window, both under Wine.
bench-windows: packages-bench-windows
	tools/bench/run --windows --runs $(BENCH_RUNS) --jobs $(JOBS) --build $(BUILD)/bench-windows \
	  --windows-build $(WINDOWS)

windows: packages-windows
	cmake --preset windows -B $(WINDOWS)
	cmake --build $(WINDOWS) -j$(JOBS) --target TellwickEasySetup product_sim
	@# The signed copy apart: the built program stays as built, for the check of a second build.
	@if [ -n "$(SIGN_CERT)" ]; then mkdir -p $(WINDOWS)/signed && \
	  tools/sign-windows $(WINDOWS)/bin/TellwickEasySetup.exe $(WINDOWS)/signed/TellwickEasySetup.exe \
	    "$(SIGN_CERT)" "$(SIGN_KEY)" $(SIGN_TIMESTAMP) && \
	  echo "Signed: $(WINDOWS)/signed/TellwickEasySetup.exe"; fi

run-windows: windows
	@rm -rf $(WIN_SANDBOX) && mkdir -p $(WIN_SANDBOX)
	@cp $(WINDOWS)/bin/TellwickEasySetup.exe $(WIN_SANDBOX)/
	@cp $(WINDOWS)/bin/product-sim.exe $(WIN_SANDBOX)/TELLWICK4SETUP.EXE
	@if [ -z "$$DISPLAY" ]; then \
	  echo "No display: run 'make run-windows' in a desktop session, or under a virtual one with 'xvfb-run make run-windows'."; \
	  exit 1; fi
	@mkdir -p $(WIN_PREFIX)
	@echo "The stand-in logs every program run to $(WIN_SANDBOX)/product-sim.log."
	@# A demo starts from a computer that never saw the product.
	@WINEPREFIX=$(abspath $(WIN_PREFIX)) WINEDEBUG=-all wine reg delete 'HKCU\Software\Orvane' /f >/dev/null 2>&1 || true
	cd $(WIN_SANDBOX) && WINEPREFIX=$(abspath $(WIN_PREFIX)) WINEDEBUG=-all TELLWICK_SIM_SLEEP_MS=$(SIM_SLEEP_MS) \
	  wine ./TellwickEasySetup.exe

test: packages-test check-format test-linux test-windows fuzz

check: packages-check
	cmake --preset check -B $(CHECK)
	cmake --build $(CHECK) -j$(JOBS)
	ctest --test-dir $(CHECK) --output-on-failure --timeout 300 -j$(JOBS)

packages-run:
	@tools/install-packages $(BUILD_PACKAGES)

packages-windows:
	@tools/install-packages $(WINDOWS_PACKAGES)

packages-check:
	@tools/install-packages $(CHECK_PACKAGES)

packages-test:
	@tools/install-packages $(TEST_PACKAGES)

packages-bench:
	@tools/install-packages $(BENCH_PACKAGES)

packages-bench-windows:
	@tools/install-packages $(BENCH_WINDOWS_PACKAGES)

build-run:
	cmake --preset run -B $(LINUX_RUN)
	cmake --build $(LINUX_RUN) -j$(JOBS)

check-format:
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

test-linux:
	cmake --preset test -B $(LINUX_TEST)
	cmake --build $(LINUX_TEST) -j$(JOBS)
	ctest --test-dir $(LINUX_TEST) --output-on-failure --timeout 300 -j$(JOBS)

test-windows:
	cmake --preset windows -B $(WINDOWS)
	cmake --build $(WINDOWS) -j$(JOBS)
	tools/windows-lane $(WINDOWS)
	JOBS=$(JOBS) tools/check-windows-release $(WINDOWS)

# Each target starts from the seeds and kept findings in tests/fuzz/corpus and
# adds what it learns to a corpus in the build folder. A finding stops the run;
# keep its input in tests/fuzz/corpus/<target>/ once it is fixed.
fuzz:
	cmake --preset fuzz -B $(FUZZ)
	cmake --build $(FUZZ) -j$(JOBS) --target $(FUZZ_TARGETS:%=fuzz_%)
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ)/corpus/$$target $(FUZZ)/findings; \
	  echo "fuzz_$$target: $(FUZZ_SECONDS) s"; \
	  $(FUZZ)/bin/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(abspath $(FUZZ))/findings/$$target- \
	    $(FUZZ)/corpus/$$target tests/fuzz/corpus/$$target > $(FUZZ)/$$target.log 2>&1 \
	    || { tail -n 80 $(FUZZ)/$$target.log; exit 1; }; \
	  grep '^Done' $(FUZZ)/$$target.log; \
	done

clean:
	rm -rf $(BUILD)
