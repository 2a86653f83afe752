# One test program for each folder of tests/, one CTest test for each scenario, and the benchmarks.

if(NOT TEST_LIBS_FOUND)
    return()
endif()

enable_testing()
include(GoogleTest)

function(tsr_support_objects target)
    tsr_objects(${target} ${ARGN})
    if(ARGN)
        target_include_directories(${target} PRIVATE tests)
    endif()
endfunction()

# The tests' own sources are compiled over the test framework's headers too, and with the flags of TSR_TEST_FLAGS after
# the others: the sanitizer build leaves them unoptimised, which halves their compile time, while the game that they
# drive, and the support that runs it frame by frame, stay optimised.
separate_arguments(test_flags UNIX_COMMAND "${TSR_TEST_FLAGS}")
tsr_precompile(precompiled_tests ${PROJECT_SOURCE_DIR}/cmake/precompiled_tests.h ${test_flags})

function(tsr_test_objects target)
    if(NOT ARGN)
        add_library(${target} INTERFACE)
        return()
    endif()
    add_library(${target} OBJECT EXCLUDE_FROM_ALL ${ARGN})
    target_include_directories(${target} PRIVATE tests)
    target_compile_options(${target} PRIVATE ${test_flags})
    tsr_use_precompiled_header(${target} precompiled_tests)
    tsr_unity_batches(${target})
endfunction()

file(GLOB_RECURSE engine_support_sources CONFIGURE_DEPENDS tests/support/engine/*.cpp)
file(GLOB_RECURSE game_support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
list(REMOVE_ITEM game_support_sources ${engine_support_sources})
tsr_support_objects(engine_support ${engine_support_sources})
tsr_support_objects(game_support ${game_support_sources})
tsr_test_objects(test_main tests/main.cpp)

# CTest runs each test program as shards, each a process that runs its tests one after another, each in a copy of
# itself made before any test has run, or of one that has loaded the kind of game the test starts from (tests/main.cpp);
# a failure names the test in the shard's output. The programs whose tests cost most have the most shards, so that a
# parallel run ends when they do; each shard loads each kind of game once, so more shards load more often. Each test is
# registered on its own too, by name, for a run of some of them (./test runs the shards, or those tests when it is
# given a filter).
set(test_shards alliance 4 app 3 battle 6 comics 6 content 3 devtools 3 menus 4 missions 5 rewards 3 save 3 store 4
    triggers 3)
set(default_test_shards 2)
# The shards are the longest runs: they start first, before the scenarios below, until CTest has timed them.
set(shard_cost 30)

# The game's test programs share one copy of the game, a shared library, where each would otherwise hold its own: the
# sanitizer build's folder takes 1.8 GB of disk instead of 4.6. The library's calls among its own functions stay inside
# it, so that the game keeps its optimised copies of the inline functions that the tests' unoptimised sources use too;
# its data, the statics of those inline functions among them, is still one for the whole program.
if(TSR_SHARED_GAME)
    add_library(tsr_game SHARED)
    target_link_libraries(tsr_game PRIVATE ${game_modules} PkgConfig::ENGINE_LIBS PkgConfig::SERVER_LIBS)
    target_link_options(tsr_game PRIVATE -Wl,-Bsymbolic-functions)
    set_target_properties(tsr_game PROPERTIES LINKER_LANGUAGE CXX)
    set(tested_game tsr_game)
else()
    set(tested_game ${game_modules})
endif()

tsr_folders(test_folders ${PROJECT_SOURCE_DIR}/tests)
# The fuzzing programs are built by cmake/fuzz.cmake, in their own preset.
list(REMOVE_ITEM test_folders support fuzz)
foreach(folder IN LISTS test_folders)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS tests/${folder}/*.cpp)
    if(NOT sources)
        continue()
    endif()

    # The two lowest layers are tested with nothing above them.
    if(folder STREQUAL "engine")
        set(subject tsr_engine)
    elseif(folder STREQUAL "core")
        set(subject tsr_engine tsr_core)
    else()
        set(subject ${tested_game} game_support)
    endif()

    tsr_test_objects(${folder}_test_objects ${sources})
    # The game's objects come first, so that the linker keeps their optimised copies of the inline functions that the
    # tests use too.
    tsr_program(${folder}_tests ${subject} engine_support ${folder}_test_objects test_main PkgConfig::TEST_LIBS)
    if(folder STREQUAL "engine")
        target_link_libraries(engine_tests PRIVATE PkgConfig::SOUND_LIBS)
    endif()
    gtest_discover_tests(${folder}_tests TEST_PREFIX ${folder}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES PROPERTIES TIMEOUT 900 LABELS single)
    list(FIND test_shards ${folder} shards)
    if(shards GREATER_EQUAL 0)
        math(EXPR shards "${shards} + 1")
        list(GET test_shards ${shards} shards)
    else()
        set(shards ${default_test_shards})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
        math(EXPR number "${shard} + 1")
        set(name ${folder}.shard_${number}_of_${shards})
        add_test(NAME ${name} COMMAND ${folder}_tests)
        set_tests_properties(${name} PROPERTIES TIMEOUT 900 LABELS shard COST ${shard_cost}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
    endforeach()
endforeach()

# A test's cost orders a parallel run until CTest has timed them: the scenarios and the programs that start the game
# several times take several seconds each where most tests take one, so they start first and the short ones fill in
# the end of the run.
set(scenario_cost 6)
set(launches_cost 15)

file(GLOB scenarios CONFIGURE_DEPENDS tests/scenarios/*.script)
foreach(scenario IN LISTS scenarios)
    cmake_path(GET scenario STEM LAST_ONLY name)
    add_test(NAME scenario.${name}
        COMMAND ${PROJECT_SOURCE_DIR}/tools/run_scenario.sh ${PROJECT_BINARY_DIR}/tessoran ${scenario})
    set_tests_properties(scenario.${name} PROPERTIES TIMEOUT 900 COST ${scenario_cost})
endforeach()

# The game started on data folders that a player has damaged.
add_test(NAME save.start_refusals
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/save/start_refusal_test.py ${PROJECT_BINARY_DIR}/tessoran)
set_tests_properties(save.start_refusals PROPERTIES TIMEOUT 900 COST ${launches_cost})

# The game, and its server alone, started on a played data folder whose server database has one damaged row: each goes
# on with what the database still holds, and warns.
add_test(NAME localserver.damaged_rows
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/localserver/damaged_rows_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(localserver.damaged_rows PROPERTIES TIMEOUT 900 COST ${launches_cost})

# The game, and its server alone, started on a played data folder whose server database is damaged whole or has lost
# the player's name: the player comes back under their id, name and wins.
add_test(NAME localserver.damaged_file
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/localserver/damaged_file_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(localserver.damaged_file PROPERTIES TIMEOUT 900 COST ${launches_cost})

# tessoran-server on a new data folder takes a new device's first save that names prizes and wins the server never gave,
# and offers, pays and counts none of them.
add_test(NAME localserver.forged_save
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/localserver/forged_save_test.py ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(localserver.forged_save PROPERTIES TIMEOUT 300)

# The game, on its own server and on tessoran-server, started on folders where a won war's prizes or a campaign's reward
# were granted, not yet fetched, and then damaged: each server rebuilds them from the war's content or the campaigns,
# and the game pays them.
add_test(NAME localserver.damaged_prizes
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/localserver/damaged_prizes_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(localserver.damaged_prizes PROPERTIES TIMEOUT 900 COST ${launches_cost})

# The game started on a save edited to hold a second copy of a prize: the prize window offers it once and pays it once.
add_test(NAME localserver.copied_prize
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/localserver/copied_prize_test.py ${PROJECT_BINARY_DIR}/tessoran)
set_tests_properties(localserver.copied_prize PROPERTIES TIMEOUT 300 COST ${launches_cost})

# The game started on a played data folder with one damaged key in its settings: refused, or made anew and played on.
add_test(NAME app.damaged_settings
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/app/startup/damaged_settings_test.py ${PROJECT_BINARY_DIR}/tessoran)
set_tests_properties(app.damaged_settings PROPERTIES TIMEOUT 900 COST ${launches_cost})

# The game started while its server holds a copy of the save that counts further and is refused or declined.
add_test(NAME save.start_cloud_copies
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/save/start_cloud_copy_test.py ${PROJECT_BINARY_DIR}/tessoran)
set_tests_properties(save.start_cloud_copies PROPERTIES TIMEOUT 900 COST ${launches_cost})

# Two games on one server, and an account moved from one to the other with its e-mail address, killed or restored from
# an older file: each holds the account's save, and the save that was on the device is kept aside.
add_test(NAME save.moving_saves
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/save/moving_save_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(save.moving_saves PROPERTIES TIMEOUT 1800 COST ${launches_cost})

# One device that puts back an older file of its own save again and again: each start goes on from the server's copy,
# told as one that has come further, never as one that another device played on.
add_test(NAME save.older_file
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/save/older_file_test.py ${PROJECT_BINARY_DIR}/tessoran)
set_tests_properties(save.older_file PROPERTIES TIMEOUT 900 COST ${launches_cost})

# Two devices of one account on one server at once, a purchase on one: the other's save, which does not go on from the
# account's, is refused and the device takes the account's copy; the purchase stays on the account, the spend does not.
add_test(NAME save.two_devices
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/save/two_devices_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(save.two_devices PROPERTIES TIMEOUT 900 COST ${launches_cost})
# B's screens of the account's copy taken, in the other layout and language.
foreach(variant IN ITEMS "landscape;--device;desktop" "fr;--language;fr-FR"
        "landscape_fr;--device;desktop;--language;fr-FR")
    list(POP_FRONT variant name)
    add_test(NAME save.two_devices_${name}
        COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/save/two_devices_test.py ${PROJECT_BINARY_DIR}/tessoran
            ${PROJECT_BINARY_DIR}/tessoran-server ${variant})
    set_tests_properties(save.two_devices_${name} PROPERTIES TIMEOUT 900 COST ${launches_cost})
endforeach()

# Two devices of one account on one server, a reward left on its card on one, by a kill or while it runs: the account's
# copy taken by the other pays it, and the first device goes on from that copy, so that it is paid once.
add_test(NAME save.reward_card_two_devices
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/save/reward_card_two_devices_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(save.reward_card_two_devices PROPERTIES TIMEOUT 900 COST ${launches_cost})

# Two games on one server found, find and join an alliance, talk in its chat, and promote and kick a member.
add_test(NAME alliance.two_players
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/alliance/two_players_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(alliance.two_players PROPERTIES TIMEOUT 900 COST ${launches_cost})

# A game whose calendar is months behind the server's, or years ahead, opens the war's map, the quests and the season
# pass: the war's clock, the quests' times and the season's end read what is left by the server's clock.
add_test(NAME app.server_clock
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/app/server_clock_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(app.server_clock PROPERTIES TIMEOUT 600 COST ${launches_cost})

# Two games on one server: one asks its alliance for team-ups, the other lends two heroes, who go on patrol and are
# called back; the team-ups reach the first game, and one of them fights in its battle.
add_test(NAME alliance.two_players_patrols
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/alliance/two_players_patrols_test.py ${PROJECT_BINARY_DIR}/tessoran
        ${PROJECT_BINARY_DIR}/tessoran-server)
set_tests_properties(alliance.two_players_patrols PROPERTIES TIMEOUT 900 COST ${launches_cost})

# The art that tools/art/ draws, drawn again into a folder of its own, is the art that the game ships.
add_test(NAME content.generated_art COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/content/generated_art_test.py)
set_tests_properties(content.generated_art PROPERTIES TIMEOUT 300)

# Every text key that the code names is in both language tables.
add_test(NAME content.text_keys COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/content/text_keys_test.py)

# The texts of abilities and missions name the tiles, foes, levels and prizes that the content has.
add_test(NAME content.texts_match_content COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/content/texts_match_content_test.py)

if(BENCH_LIBS_FOUND)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS benchmarks/*.cpp)
    tsr_test_objects(bench_objects ${sources})
    target_include_directories(bench_objects PRIVATE benchmarks)
    # The server's benchmarks speak to it as its clients do, with the HTTP library built as the server's is.
    target_link_libraries(bench_objects PRIVATE PkgConfig::SERVER_LIBS)
    tsr_program(tessoran-bench bench_objects engine_support game_support ${game_modules}
        PkgConfig::BENCH_LIBS PkgConfig::TEST_LIBS)
    set_target_properties(tessoran-bench PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
