# The two set-up commands of the README, and a few more for developers.
#   make run [FILE=path-or-URL]   install what is missing, build, start the player on the sample
#   make test                     install what is missing, build, run every test under Wine
#                                 (and where only the 64-bit build runs, compile the 32-bit tree
#                                 with its tests)
#   make build                    everything: program, tests, benchmark programs (and the 32-bit
#                                 program where only the 64-bit build runs)
#   make bench                    benchmarks (prints figures; not part of the tests)
#   make fuzz                     the parser fuzzers, for a bounded time
#   make torture                  damaged presentations through the engine and the player
#   make screenshots              pictures of the player playing, in full screen and along the main
#                                 road (build/screenshots; the road also into docs/screenshots)
#   make showcases                the toolkit's show programs `make test` leaves out: the bars host,
#                                 the theme, docking and tab showcases, the shadow show
.PHONY: run test build bench fuzz torture screenshots showcases clean

build:
	bash scripts/build.sh

run:
	bash scripts/run.sh $(FILE)

test:
	bash scripts/test.sh

bench:
	bash scripts/bench.sh

fuzz:
	bash scripts/fuzz.sh

torture:
	bash scripts/torture.sh

screenshots:
	bash scripts/screenshots.sh

showcases:
	bash scripts/build.sh --target toolkit_bars_host toolkit_theme_showcase \
		toolkit_docking_showcase toolkit_docking_themes_showcase toolkit_docking_manager_showcase \
		toolkit_tab_appearance_showcase toolkit_shadow_show

clean:
	rm -rf build/CMakeFiles build/build.ninja build/CMakeCache.txt build/bin build/tests
